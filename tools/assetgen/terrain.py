# Terrain tile sheet (seamless sand, dunes, rock, crag, treacherous dunes and their edges), spice, fog and ground marks.
import math

from gfx import (PAL, wave_noise, Layer, clamp, fbm, hash2, mix, rect, circle, ellipse, line, poly, render, rng,
                 save_sheet, scale)

ORIGIN = "tools/assetgen/terrain.py"

T = 16  # tile size; every texture below is periodic in T so any tile meets any neighbour

# Which sides of a tile open onto the surrounding ground, per frame.  Sides are W, E, N, S.
# Rock and crag frames come from the neighbour match pattern (a match is the same ground, so the
# open sides are the unmatched ones); dune frames list the sides that touch plain sand.
ROCK_PATTERN = {  # W E N S match flags -> frame
    (0, 0, 0, 0): 47, (0, 0, 0, 1): 41, (0, 0, 1, 0): 43, (0, 0, 1, 1): 45, (0, 1, 0, 0): 44,
    (0, 1, 0, 1): 40, (0, 1, 1, 0): 38, (0, 1, 1, 1): 39, (1, 0, 0, 0): 42, (1, 0, 0, 1): 34,
    (1, 0, 1, 0): 36, (1, 0, 1, 1): 35, (1, 1, 0, 0): 46, (1, 1, 0, 1): 33, (1, 1, 1, 0): 37,
    (1, 1, 1, 1): 32,
}
DUNE_PATTERN = {  # W E N S sand flags -> frame
    (0, 0, 0, 0): 16, (0, 0, 0, 1): 21, (0, 0, 1, 0): 17, (0, 0, 1, 1): 30, (0, 1, 0, 0): 19,
    (0, 1, 0, 1): 20, (0, 1, 1, 0): 18, (1, 0, 0, 0): 23, (1, 0, 0, 1): 22, (1, 0, 1, 0): 24,
}


def frame_layout():
    """frame -> (inner ground, outer ground, open sides tuple W E N S)."""
    lay = {}
    for flags, f in ROCK_PATTERN.items():
        open_ = tuple(1 - k for k in flags)
        lay[f] = ("rock", "sand", open_)
        lay[f + 16] = ("crag", "rock", open_)
        lay[f + 32] = ("crag", "sand", open_)
    for flags, f in DUNE_PATTERN.items():
        lay[f] = ("dunes", "sand", flags)
        lay[f + 64] = ("treach", "sand", flags)
    return lay


# ---------------------------------------------------------------- ground textures (colour at x, y)
SAND = PAL["sand"]


def sand(x, y):
    n = fbm(x, y, T, 11)
    c = scale(SAND, 0.9 + 0.2 * n)
    g = hash2(x % T, y % T, 3)
    if g > 0.94:
        c = scale(c, 1.1)
    elif g < 0.05:
        c = scale(c, 0.9)
    return c


def _wave(x, y, a, b, seed, warp):
    ph = 2 * math.pi * (a * x + b * y) / T + warp * (wave_noise(x, y, seed, terms=6, maxf=2) - 0.5)
    return math.sin(ph) + 0.35 * math.sin(2 * ph + 1.3)


def _relief(height, x, y):
    """Slope of a height field toward the top-left light."""
    return height(x, y) - height(x + 1, y + 1)


def dunes(x, y):
    base = mix(SAND, PAL["ochre"], 0.2)

    def hf(px, py):
        return _wave(px, py, 1, 1, 21, 1.6)
    lit = _relief(hf, x, y)
    n = fbm(x, y, T, 23)
    return scale(base, 0.95 + 0.08 * n + 0.16 * lit)


def treach(x, y):
    base = mix(PAL["ochre"], PAL["rust"], 0.28)

    def hf(px, py):
        return _wave(px, py, 2, 1, 31, 1.4)
    lit = _relief(hf, x, y)
    n = fbm(x, y, T, 33)
    return scale(base, 0.9 + 0.1 * n + 0.22 * lit)


def rock(x, y):
    n = wave_noise(x, y, 41, terms=12, maxf=4)

    def hf(px, py):
        return 1.6 * wave_noise(px, py, 45, terms=12, maxf=3)
    lit = _relief(hf, x, y)
    m = wave_noise(x, y, 43, terms=8, maxf=3)
    c = scale(PAL["rock"], 0.84 + 0.2 * n + 0.5 * lit + 0.05 * hash2(x, y, 47))
    if abs(m - 0.5) < 0.04:
        c = scale(c, 0.74)
    return c


_CRAG_PTS = [(2.5, 3.0), (9.5, 1.5), (14.0, 7.0), (6.0, 8.5), (11.0, 12.5), (2.0, 13.0), (15.0, 14.5)]


def crag(x, y):
    """Jumbled boulders: nearest of a few wrapped seed points, each a lit dome."""
    best, second, bp = 99.0, 99.0, None
    for px, py in _CRAG_PTS:
        dx = (x + 0.5 - px + T / 2) % T - T / 2
        dy = (y + 0.5 - py + T / 2) % T - T / 2
        d = math.hypot(dx, dy)
        if d < best:
            best, second, bp = d, best, (dx, dy)
        elif d < second:
            second = d
    if second - best < 0.7:
        return scale((62, 52, 44), 0.9 + 0.2 * hash2(x, y, 53))
    dx, dy = bp
    lit = -(dx + dy) / (best + 0.6)
    shade = 0.95 + 0.38 * lit + 0.08 * fbm(x, y, T, 51)
    if lit > 0.8 and best > 1.0:
        shade += 0.12
    return scale((130, 112, 94), shade)


GROUND = {"sand": sand, "dunes": dunes, "treach": treach, "rock": rock, "crag": crag}


def edge_distance(x, y, open_, r=2.0):
    """Soft minimum of the distances to the open sides (rounds the corners), and the nearest side."""
    W, E, N, S = open_
    cx, cy = x + 0.5, y + 0.5
    best, side, acc = 99.0, None, 0.0
    for flag, dist, name in ((W, cx, "W"), (E, T - cx, "E"), (N, cy, "N"), (S, T - cy, "S")):
        if flag:
            acc += math.exp(-dist / r)
            if dist < best:
                best, side = dist, name
    if not acc:
        return 99.0, None
    return -r * math.log(acc), side


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def tile(inner, outer, open_):
    """One 16 x 16 tile: `inner` ground with its edges blending into `outer` on the open sides."""
    img = Layer(T, T)
    fin, fout = GROUND[inner], GROUND[outer]
    soft = inner in ("dunes", "treach")
    for y in range(T):
        for x in range(T):
            d, side = edge_distance(x, y, open_)
            thr = (3.2 if inner == "crag" else 4.6) + (3.0 if inner == "crag" else 4.0) * (wave_noise(x, y, 61, terms=10, maxf=3) - 0.5) * 2
            k = d - thr
            if soft:
                t = clamp((k + 2.0) / 4.0, 0.0, 1.0)
                c = fin(x, y) if t * 16 > BAYER[y % 4][x % 4] + 0.5 else fout(x, y)
                if -0.5 < k < 0.8 and side in ("S", "E"):
                    c = scale(c, 0.9)
            elif k > 0:
                c = fin(x, y)
                if k < 1.3:  # the rim of a plateau: lit toward the light, dark away from it
                    c = scale(c, 1.18 if side in ("N", "W") else 0.7)
            else:
                c = fout(x, y)
                if k > -2.2 and side in ("S", "E"):  # shadow thrown onto the ground below
                    c = scale(c, 0.78 if k > -1.2 else 0.88)
            img.put(x, y, c)
    return img


def plain(ground):
    return tile(ground, ground, (0, 0, 0, 0))


def slab():
    img = Layer(T, T)
    for y in range(T):
        for x in range(T):
            c = scale(PAL["concrete"], 0.95 + 0.08 * hash2(x, y, 71))
            if x == 0 or y == 0:
                c = scale(c, 1.15)
            elif x == T - 1 or y == T - 1:
                c = scale(c, 0.7)
            elif (x == 8 or y == 8) and 1 < x < 15 and 1 < y < 15:
                c = scale(c, 0.86)
            img.put(x, y, c)
    return img


def mound(variant):
    """A small sand mound over a buried spice mass; black around it is transparent."""
    parts = [ellipse(8, 9, 6.0 - variant, 4.8 - variant * 0.6, SAND, height=1.0, dome=2.0),
             circle(7.5 + variant, 8.5, 1.2, PAL["spice_dk"], height=2.2)]
    if variant == 0:
        parts.append(line(5, 10, 10, 7, 0.8, PAL["sand_dk"], height=2.4, thin=True))
    b, _ = render(parts, T, T, cx=0, cy=0, outline=False, shadow=(1, 1))
    return b


def allcells():
    lay = frame_layout()
    frames = []
    for f in range(112):
        if f in lay:
            frames.append(tile(*lay[f]))
        elif f == 3:
            frames.append(slab())
        elif f in (1, 2):
            frames.append(mound(f - 1))
        elif f in (16, 25, 26, 27, 28, 29, 31):
            frames.append(plain("dunes"))
        elif f in (32,):
            frames.append(plain("rock"))
        elif f in (48,):
            frames.append(tile("crag", "rock", (0, 0, 0, 0)))
        elif f in (64,):
            frames.append(tile("crag", "sand", (0, 0, 0, 0)))
        elif 80 <= f < 96:
            frames.append(plain("treach"))
        else:
            frames.append(plain("sand"))
    return frames


# ---------------------------------------------------------------- spice and fog
def spice_blob(seed, density, colours):
    img = Layer(32, 32)
    r = rng(seed)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            p = density * clamp(1.25 - d / 13.0, 0.0, 1.0)
            if r.random() < p:
                img.put(x, y, colours[r.randrange(len(colours))])
    return img


def fog_disc():
    img = Layer(32, 32)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            t = clamp((d - 8.0) / 8.0, 0.0, 1.0)
            v = int(2 + 253 * t * t * (3 - 2 * t))
            img.put(x, y, (v, v, v))
    return img


# ---------------------------------------------------------------- ground marks
def crater(rockground, big, variant):
    r = rng(900 + rockground * 10 + big * 2 + variant)
    img = Layer(16, 16)
    rad = (3.2 + variant * 0.6) if not big else (5.6 + variant * 0.7)
    cx, cy = 8 + (variant - 0.5), 8 + (0.5 - variant) * 0.5
    base = PAL["rock_dk"] if rockground else PAL["sand_dk"]
    for y in range(16):
        for x in range(16):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy) + (r.random() - 0.5) * 1.2
            if d < rad * 0.75:
                img.put(x, y, scale((60, 50, 42), 0.8 + 0.3 * r.random()))
            elif d < rad:
                lit = -(dx + dy) / (d + 0.1)
                img.put(x, y, scale(base, 0.75 - 0.25 * lit))
            elif d < rad + 1.5 and r.random() < 0.55:
                img.put(x, y, scale(base, 0.9 + 0.2 * r.random()))
    return img


def rubble(k):
    r = rng(1300 + k)
    parts = []
    cols = [PAL["concrete"], PAL["concrete_dk"], PAL["rock_dk"], (120, 100, 80), PAL["steel_dk"], PAL["rust"]]
    parts.append(ellipse(8, 8, 6.5, 5.5, (96, 88, 78), height=0.4))
    for i in range(6 + k % 5):
        x, y = 2 + r.random() * 12, 2 + r.random() * 12
        s = 1.0 + r.random() * 2.2
        a = r.random() * math.pi
        pts = [(x + s * math.cos(a + j * 2.1), y + s * math.sin(a + j * 2.1)) for j in range(3)]
        parts.append(poly(pts, cols[r.randrange(len(cols))], height=1.0 + r.random()))
    if k % 3 == 0:
        parts.append(line(2 + r.random() * 4, 3 + r.random() * 10, 10 + r.random() * 4, 3 + r.random() * 10,
                          0.9, PAL["steel_dk"], height=2.0, thin=True))
    b, _ = render(parts, 16, 16, cx=0, cy=0, outline=False, shadow=(1, 1))
    return b


def tracks(facing):
    img = Layer(16, 16)
    a = math.radians(45 * facing)
    fx, fy = math.cos(a), -math.sin(a)
    sx, sy = math.sin(a), math.cos(a)
    for y in range(16):
        for x in range(16):
            dx, dy = x + 0.5 - 8, y + 0.5 - 8
            u, v = dx * fx + dy * fy, dx * sx + dy * sy
            if 2.6 <= abs(v) <= 4.6 and int(math.floor(u + 16)) % 2 == 0:
                img.put(x, y, scale(PAL["sand_dk"], 0.82))
    return img


def generate():
    save_sheet("allcells.bmp", allcells(), 16, 16, ORIGIN, mode="8")
    save_sheet("spice.bmp", [spice_blob(7, 0.55, [PAL["spice"], PAL["spice_lt"], PAL["ochre"], PAL["spice_dk"]])],
               32, 32, ORIGIN)
    save_sheet("hspice.bmp", [spice_blob(8, 0.8, [PAL["spice_dk"], PAL["rust"], PAL["rust_dk"], PAL["spice"]])],
               32, 32, ORIGIN)
    save_sheet("black.bmp", [fog_disc()], 32, 32, ORIGIN)
    save_sheet("pics\\cratersand.bmp", [crater(0, b, v) for b in (0, 1) for v in (0, 1)], 16, 16, ORIGIN)
    save_sheet("pics\\craterrock.bmp", [crater(1, b, v) for b in (0, 1) for v in (0, 1)], 16, 16, ORIGIN)
    save_sheet("pics\\rubble.bmp", [rubble(k) for k in range(20)], 16, 16, ORIGIN)
    save_sheet("pics\\tracks.bmp", [tracks(f) for f in range(8)], 16, 16, ORIGIN)
