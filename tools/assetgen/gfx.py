# Palette, colour maths, the shape rasteriser with top-left lighting, pixel fonts, sheets and BMP output.
import math
import os
import random

from PIL import Image, ImageDraw, ImageFont

import catalogue

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
FONT_FILE = os.path.join(ASSETS, "alpha", "retro.ttf")

# Every written asset: name (with backslashes) -> dict(kind, cell, frames, cols, origin)
REGISTRY = {}

# ---------------------------------------------------------------- palette
PAL = {
    "sand": (200, 158, 98),
    "sand_lt": (226, 190, 132),
    "sand_dk": (160, 118, 66),
    "ochre": (196, 128, 52),
    "rust": (150, 72, 38),
    "rust_dk": (96, 44, 26),
    "rock": (128, 112, 96),
    "rock_lt": (168, 152, 132),
    "rock_dk": (86, 74, 64),
    "steel": (138, 138, 132),
    "steel_lt": (186, 186, 176),
    "steel_dk": (84, 84, 82),
    "olive": (118, 112, 76),
    "tread": (58, 54, 50),
    "glass": (92, 150, 170),
    "glass_lt": (170, 220, 230),
    "concrete": (150, 146, 136),
    "concrete_dk": (112, 108, 100),
    "team": (176, 176, 176),
    "fire": (255, 220, 120),
    "fire_mid": (250, 150, 40),
    "fire_dk": (190, 70, 20),
    "smoke": (88, 82, 76),
    "smoke_lt": (140, 132, 122),
    "outline": (22, 18, 14),
    "shadow": (30, 26, 22),
    "ui_dark": (44, 36, 28),
    "ui_mid": (112, 88, 60),
    "ui_light": (196, 160, 108),
    "ui_hi": (240, 214, 160),
    "ui_text": (250, 226, 170),
    "spice": (206, 104, 40),
    "spice_lt": (238, 150, 70),
    "spice_dk": (150, 62, 26),
}

# House colours used only for previews and house emblems (the engine tints masks itself).
HOUSE_RGB = [(60, 90, 210), (200, 52, 40), (60, 170, 70), (170, 170, 170)]
HOUSE_NAMES = ["Valorne", "Draskar", "Qirell", "Observer"]


def clamp(v, lo=0, hi=255):
    return lo if v < lo else hi if v > hi else v


def scale(c, f):
    return tuple(int(clamp(round(ch * f))) for ch in c[:3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def visible(c):
    """A drawn colour must never be pure black (pure black is the transparent key)."""
    c = tuple(int(clamp(v)) for v in c[:3])
    return (8, 8, 8) if c == (0, 0, 0) else c


# ---------------------------------------------------------------- deterministic noise
def hash2(x, y, seed=0):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(x, y, cell, period, seed):
    """Smooth value noise on a lattice of `cell` pixels, periodic in `period` pixels."""
    n = max(1, period // cell)
    gx, gy = x / cell, y / cell
    ix, iy = int(math.floor(gx)), int(math.floor(gy))
    fx, fy = _smooth(gx - ix), _smooth(gy - iy)

    def v(i, j):
        return hash2(i % n, j % n, seed)

    a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx
    b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx
    return a + (b - a) * fy


def fbm(x, y, period=16, seed=0, octaves=((8, 0.5), (4, 0.3), (2, 0.2))):
    return sum(w * value_noise(x, y, c, period, seed + k * 17) for k, (c, w) in enumerate(octaves))


_WAVES = {}


def wave_noise(x, y, seed=0, period=16, terms=10, maxf=3):
    """Sum of plane waves with whole-number frequencies: smooth, varied and periodic in `period`."""
    key = (seed, terms, maxf)
    if key not in _WAVES:
        r = random.Random(seed * 7919 + 13)
        waves = []
        while len(waves) < terms:
            i, j = r.randint(-maxf, maxf), r.randint(0, maxf)
            if (i, j) == (0, 0) or (j == 0 and i < 0):
                continue
            amp = 1.0 / math.hypot(i, j)
            waves.append((i, j, r.random() * 2 * math.pi, amp))
        _WAVES[key] = (waves, sum(w[3] for w in waves))
    waves, total = _WAVES[key]
    s = sum(a * math.sin(2 * math.pi * (i * x + j * y) / period + ph) for i, j, ph, a in waves)
    return 0.5 + 0.5 * s / total * 1.8


# ---------------------------------------------------------------- shapes for the rasteriser
class Part:
    """A flat shape in model space with a colour, a height for lighting and an owner-colour flag."""

    def __init__(self, kind, geom, colour, height=1.0, team=False, thin=False, tex=None, dome=0.0, light=True):
        self.kind, self.geom, self.colour = kind, geom, colour
        self.height, self.team, self.thin, self.tex, self.dome, self.light = height, team, thin, tex, dome, light
        if kind == "poly":
            xs = [p[0] for p in geom]
            ys = [p[1] for p in geom]
            self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, u, v):
        k, g = self.kind, self.geom
        if k == "rect":
            u0, v0, u1, v1, r = g
            if not (u0 <= u <= u1 and v0 <= v <= v1):
                return False
            if r <= 0:
                return True
            du = max(u0 + r - u, 0, u - (u1 - r))
            dv = max(v0 + r - v, 0, v - (v1 - r))
            return du * du + dv * dv <= r * r
        if k == "ellipse":
            cu, cv, ru, rv = g
            return ((u - cu) / ru) ** 2 + ((v - cv) / rv) ** 2 <= 1.0
        if k == "line":
            u0, v0, u1, v1, w = g
            du, dv = u1 - u0, v1 - v0
            L2 = du * du + dv * dv or 1e-9
            t = clamp(((u - u0) * du + (v - v0) * dv) / L2, 0.0, 1.0)
            pu, pv = u0 + t * du - u, v0 + t * dv - v
            return pu * pu + pv * pv <= (w / 2.0) ** 2
        if k == "poly":
            x0, y0, x1, y1 = self.bbox
            if u < x0 or u > x1 or v < y0 or v > y1:
                return False
            inside = False
            pts = g
            j = len(pts) - 1
            for i in range(len(pts)):
                ui, vi = pts[i]
                uj, vj = pts[j]
                if (vi > v) != (vj > v) and u < (uj - ui) * (v - vi) / (vj - vi) + ui:
                    inside = not inside
                j = i
            return inside
        raise ValueError(k)

    def dome_at(self, u, v):
        if not self.dome:
            return 0.0
        if self.kind == "ellipse":
            cu, cv, ru, rv = self.geom
            r2 = ((u - cu) / ru) ** 2 + ((v - cv) / rv) ** 2
            return self.dome * max(0.0, 1.0 - r2)
        return 0.0


def rect(u0, v0, u1, v1, colour, r=0.0, **kw):
    return Part("rect", (u0, v0, u1, v1, r), colour, **kw)


def ellipse(cu, cv, ru, rv, colour, **kw):
    return Part("ellipse", (cu, cv, ru, rv), colour, **kw)


def circle(cu, cv, r, colour, **kw):
    return Part("ellipse", (cu, cv, r, r), colour, **kw)


def line(u0, v0, u1, v1, w, colour, **kw):
    return Part("line", (u0, v0, u1, v1, w), colour, **kw)


def poly(points, colour, **kw):
    return Part("poly", list(points), colour, **kw)


def mirror(parts):
    """Parts plus their mirror image across the model's long axis (v -> -v)."""
    out = list(parts)
    for p in parts:
        g = p.geom
        if p.kind == "rect":
            ng = (g[0], -g[3], g[2], -g[1], g[4])
        elif p.kind == "ellipse":
            ng = (g[0], -g[1], g[2], g[3])
        elif p.kind == "line":
            ng = (g[0], -g[1], g[2], -g[3], g[4])
        else:
            ng = [(a, -b) for a, b in g]
        q = Part(p.kind, ng, p.colour, p.height, p.team, p.thin, p.tex, p.dome, p.light)
        out.append(q)
    return out


# ---------------------------------------------------------------- rendering
class Layer:
    """An RGBA frame image plus helpers; alpha 0 is written out as the black transparent key."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w, h), (0, 0, 0, 0))

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.img.putpixel((x, y), visible(c) + (255,))

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.img.getpixel((x, y))
        return (0, 0, 0, 0)

    def opaque(self, x, y):
        return self.get(x, y)[3] > 0


def render(parts, w, h, angle=0.0, cx=None, cy=None, ss=3, outline=True, shadow=(1, 1),
           light=0.55, outline_colour=None, mask_level=215, scale_=1.0):
    """Rasterise model parts into a body layer and an owner-colour mask layer.

    Model space: u forward, v to the right of the forward direction; angle in degrees,
    counter-clockwise on screen (0 = facing right, 90 = facing up). Light comes from the top-left.
    """
    if cx is None:
        cx = w / 2.0
    if cy is None:
        cy = h / 2.0
    a = math.radians(angle)
    fx, fy = math.cos(a), -math.sin(a)
    sx, sy = math.sin(a), math.cos(a)
    n = len(parts)
    ids = [[-1] * w for _ in range(h)]
    hts = [[0.0] * w for _ in range(h)]
    uvs = [[None] * w for _ in range(h)]
    offs = [((i + 0.5) / ss) for i in range(ss)]
    total = ss * ss
    for py in range(h):
        for px in range(w):
            cover = [0] * n
            any_ = 0
            for oy in offs:
                for ox in offs:
                    dx, dy = (px + ox - cx) / scale_, (py + oy - cy) / scale_
                    u, v = dx * fx + dy * fy, dx * sx + dy * sy
                    for i in range(n - 1, -1, -1):
                        if parts[i].contains(u, v):
                            cover[i] += 1
                            any_ += 1
                            break
            if not any_:
                continue
            chosen = -1
            for i in range(n - 1, -1, -1):
                thr = 0.25 if parts[i].thin else 0.45
                if cover[i] >= thr * total:
                    chosen = i
                    break
            if chosen < 0 and any_ >= total * 0.5:
                chosen = max(range(n), key=lambda k: cover[k])
            if chosen < 0:
                continue
            dx, dy = (px + 0.5 - cx) / scale_, (py + 0.5 - cy) / scale_
            u, v = dx * fx + dy * fy, dx * sx + dy * sy
            ids[py][px] = chosen
            hts[py][px] = parts[chosen].height + parts[chosen].dome_at(u, v)
            uvs[py][px] = (u, v)

    body, mask = Layer(w, h), Layer(w, h)

    def H(x, y):
        if 0 <= x < w and 0 <= y < h:
            return hts[y][x]
        return 0.0

    for py in range(h):
        for px in range(w):
            i = ids[py][px]
            if i < 0:
                continue
            p = parts[i]
            gx = H(px + 1, py) - H(px - 1, py)
            gy = H(px, py + 1) - H(px, py - 1)
            b = 1.0 + light * clamp(gx + gy, -2.0, 2.0) / 2.0 if p.light else 1.0
            col = p.colour
            if p.tex:
                col = scale(col, p.tex(*uvs[py][px]))
            body.put(px, py, scale(col, b))
            if p.team:
                g = int(clamp(mask_level * (0.55 + 0.45 * b) * (sum(col) / 3.0 / 176.0) ** 0.25))
                mask.put(px, py, (g, g, g))
    if outline:
        oc = outline_colour or PAL["outline"]
        edge = []
        for py in range(h):
            for px in range(w):
                if ids[py][px] >= 0:
                    continue
                if any(0 <= px + ddx < w and 0 <= py + ddy < h and ids[py + ddy][px + ddx] >= 0
                       for ddx, ddy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    edge.append((px, py))
        for px, py in edge:
            body.put(px, py, oc)
    if shadow:
        sdx, sdy = shadow
        pts = []
        for py in range(h):
            for px in range(w):
                if not body.opaque(px, py) and body.opaque(px - sdx, py - sdy):
                    pts.append((px, py))
        for px, py in pts:
            body.put(px, py, PAL["shadow"])
    return body, mask


def silhouette(layer, colour):
    """A flat-colour copy of a layer's opaque pixels (shadows of aircraft)."""
    out = Layer(layer.w, layer.h)
    for y in range(layer.h):
        for x in range(layer.w):
            if layer.opaque(x, y):
                out.put(x, y, colour)
    return out


def paste(dst, src, ox=0, oy=0):
    """Copy the opaque pixels of src onto dst at an offset."""
    for y in range(src.h):
        for x in range(src.w):
            p = src.get(x, y)
            if p[3]:
                dst.put(x + ox, y + oy, p[:3])


def stamp(dst, src_img, ox, oy):
    dst.img.alpha_composite(src_img.convert("RGBA"), (ox, oy))


# ---------------------------------------------------------------- pixel fonts
_TINY = {
    "A": ["0110", "1001", "1111", "1001", "1001"], "B": ["1110", "1001", "1110", "1001", "1110"],
    "C": ["0111", "1000", "1000", "1000", "0111"], "D": ["1110", "1001", "1001", "1001", "1110"],
    "E": ["1111", "1000", "1110", "1000", "1111"], "F": ["1111", "1000", "1110", "1000", "1000"],
    "G": ["0111", "1000", "1011", "1001", "0111"], "H": ["1001", "1001", "1111", "1001", "1001"],
    "I": ["111", "010", "010", "010", "111"], "J": ["0011", "0001", "0001", "1001", "0110"],
    "K": ["1001", "1010", "1100", "1010", "1001"], "L": ["1000", "1000", "1000", "1000", "1111"],
    "M": ["10001", "11011", "10101", "10001", "10001"], "N": ["1001", "1101", "1011", "1001", "1001"],
    "O": ["0110", "1001", "1001", "1001", "0110"], "P": ["1110", "1001", "1110", "1000", "1000"],
    "Q": ["0110", "1001", "1001", "1010", "0101"], "R": ["1110", "1001", "1110", "1010", "1001"],
    "S": ["0111", "1000", "0110", "0001", "1110"], "T": ["11111", "00100", "00100", "00100", "00100"],
    "U": ["1001", "1001", "1001", "1001", "0110"], "V": ["1001", "1001", "1001", "0110", "0110"],
    "W": ["10001", "10001", "10101", "11011", "10001"], "X": ["1001", "1001", "0110", "1001", "1001"],
    "Y": ["10001", "01010", "00100", "00100", "00100"], "Z": ["1111", "0010", "0100", "1000", "1111"],
    "0": ["0110", "1011", "1101", "1001", "0110"], "1": ["010", "110", "010", "010", "111"],
    "2": ["1110", "0001", "0110", "1000", "1111"], "3": ["1110", "0001", "0110", "0001", "1110"],
    "4": ["1010", "1010", "1111", "0010", "0010"], "5": ["1111", "1000", "1110", "0001", "1110"],
    "6": ["0110", "1000", "1110", "1001", "0110"], "7": ["1111", "0001", "0010", "0100", "0100"],
    "8": ["0110", "1001", "0110", "1001", "0110"], "9": ["0110", "1001", "0111", "0001", "0110"],
    " ": ["00", "00", "00", "00", "00"], "-": ["000", "000", "111", "000", "000"],
    ".": ["0", "0", "0", "0", "1"], ":": ["0", "1", "0", "1", "0"], "!": ["1", "1", "1", "0", "1"],
    "%": ["1001", "0010", "0100", "1001", "0000"], "/": ["0001", "0010", "0100", "1000", "0000"],
    "+": ["000", "010", "111", "010", "000"], "?": ["1110", "0001", "0110", "0000", "0100"],
    "'": ["1", "1", "0", "0", "0"], ",": ["0", "0", "0", "1", "1"],
}


def tiny_width(text):
    return sum(len(_TINY[ch][0]) + 1 for ch in text.upper()) - 1 if text else 0


def tiny_text(layer, x, y, text, colour, shadow=None):
    """Draw text in the 5-pixel-high house font; returns the width."""
    cx = x
    for ch in text.upper():
        g = _TINY[ch]
        for r, row in enumerate(g):
            for c, bit in enumerate(row):
                if bit == "1":
                    if shadow:
                        layer.put(cx + c + 1, y + r + 1, shadow)
                    layer.put(cx + c, y + r, colour)
        cx += len(g[0]) + 1
    return cx - x - 1


def tiny_text_centered(layer, cx, cy, text, colour, shadow=None):
    w = tiny_width(text)
    return tiny_text(layer, int(round(cx - w / 2.0)), int(round(cy - 2.5)), text, colour, shadow)


_FONT_CACHE = {}


def retro_bitmap(text):
    """The game font's glyphs as a plain bitmap, one bit per font pixel.

    At 64 points the face draws every font pixel as a rounded dot on a grid 4 pixels wide and
    8 high; a run of n dots is 4n + 7 pixels long. Reading the middle row of each dot band and
    turning runs back into dots recovers the underlying pixel grid."""
    if text in _FONT_CACHE:
        return _FONT_CACHE[text]
    font = ImageFont.truetype(FONT_FILE, 64)
    x0, y0, x1, y1 = font.getbbox(text)
    w, h = x1 + 16, 88
    im = Image.new("1", (w, h), 0)
    d = ImageDraw.Draw(im)
    d.fontmode = "1"
    d.text((4, 0), text, font=font, fill=1)
    px = im.load()
    rows = h // 8
    out = Image.new("1", (w // 4 + 2, rows), 0)
    op = out.load()
    for k in range(rows):
        y = 8 * k + 4
        x = 0
        while x < w:
            if not px[x, y]:
                x += 1
                continue
            a = x
            while x < w and px[x, y]:
                x += 1
            n = max(1, int(round((x - a - 7) / 4.0)))
            first = int(math.floor((a + 5.5) / 4.0))
            for i in range(first, first + n):
                op[i, k] = 1
    box = out.getbbox()
    out = out.crop(box) if box else out
    _FONT_CACHE[text] = out
    return out


def retro_mask(text, size=16):
    """Text in the game font as a 1-bit mask: `size` 16 gives letters 8 pixels wide and twice
    as tall as the font's pixel grid (its native tall look); larger sizes scale that up."""
    bm = retro_bitmap(text)
    sy = max(1, size // 8)
    sx = max(1, size // 16)
    return bm.resize((bm.size[0] * sx, bm.size[1] * sy), Image.NEAREST)


def retro_text(layer, cx, cy, text, colour, size=16, outline=None, shadow=None, grad=None):
    """Centre retro-font text at (cx, cy); optional dark outline, drop shadow and vertical gradient."""
    m = retro_mask(text, size)
    w, h = m.size
    x0, y0 = int(round(cx - w / 2.0)), int(round(cy - h / 2.0))
    px = m.load()
    on = [(x, y) for y in range(h) for x in range(w) if px[x, y]]
    if shadow:
        for x, y in on:
            layer.put(x0 + x + 1, y0 + y + 1, shadow)
    if outline:
        for x, y in on:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                layer.put(x0 + x + dx, y0 + y + dy, outline)
    for x, y in on:
        c = colour if grad is None else mix(colour, grad, y / max(1, h - 1))
        layer.put(x0 + x, y0 + y, c)
    return w, h


# ---------------------------------------------------------------- sheets and files
def out_path(name):
    return os.path.join(ASSETS, *name.split("\\"))


def register(name, kind, origin, cell=None, frames=None, cols=None):
    REGISTRY[name] = dict(kind=kind, origin=origin, cell=cell, frames=frames, cols=cols)


def default_cols(cw, frames):
    if cw * frames <= 512:
        return frames
    return max(1, 512 // cw)


def save_sheet(name, layers, cw, ch, origin, cols=None, mode="24", palette=None):
    """Lay frames row by row from the top-left and write a Windows bitmap."""
    frames = len(layers)
    entry = catalogue.BY_NAME.get(name)
    if entry is not None:
        if entry.cell != (cw, ch) or entry.frames != frames:
            raise ValueError("%s: drew %d frames of %dx%d, the game expects %d of %dx%d"
                             % (name, frames, cw, ch, entry.frames, entry.cell[0], entry.cell[1]))
        cols = entry.cols
    cols = cols or default_cols(cw, frames)
    rows = (frames + cols - 1) // cols
    sheet = Image.new("RGB", (cw * cols, ch * rows), (0, 0, 0))
    for i, lay in enumerate(layers):
        im = lay.img if isinstance(lay, Layer) else lay
        if im.size != (cw, ch):
            raise ValueError("%s frame %d is %s, expected %dx%d" % (name, i, im.size, cw, ch))
        flat = Image.new("RGB", (cw, ch), (0, 0, 0))
        if im.mode == "RGBA":
            flat.paste(im.convert("RGB"), (0, 0), im.split()[3].point(lambda a: 255 if a else 0))
        else:
            flat.paste(im.convert("RGB"))
        sheet.paste(flat, ((i % cols) * cw, (i // cols) * ch))
    path = out_path(name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if mode == "8":
        sheet = to_palette(sheet, palette)
    sheet.save(path, format="BMP")
    register(name, "picture", origin, (cw, ch), frames, cols)
    return sheet


def save_single(name, layer, origin):
    im = layer.img if isinstance(layer, Layer) else layer
    return save_sheet(name, [layer], im.size[0], im.size[1], origin, cols=1)


def to_palette(rgb, palette=None):
    """Convert to an 8-bit paletted image; index 0 is always pure black (transparent)."""
    if palette is None:
        colours = sorted({c for c in rgb.getdata() if c != (0, 0, 0)})
        if len(colours) > 255:
            q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
            pal = q.getpalette()[:255 * 3]
            colours = sorted({tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)} - {(0, 0, 0)})
        palette = [(0, 0, 0)] + colours
    flat = []
    for c in palette:
        flat.extend(c)
    flat.extend([0] * (768 - len(flat)))
    index = {c: i for i, c in enumerate(palette)}
    out = Image.new("P", rgb.size)
    out.putpalette(flat)
    cache = {}
    data = []
    for c in rgb.getdata():
        if c in index:
            data.append(index[c])
            continue
        if c not in cache:
            cache[c] = 1 + min(range(len(palette) - 1),
                               key=lambda k: sum((c[j] - palette[k + 1][j]) ** 2 for j in range(3)))
            if c == (0, 0, 0):
                cache[c] = 0
        data.append(cache[c])
    out.putdata(data)
    return out


def rng(seed):
    return random.Random(seed)
