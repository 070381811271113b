# Review sheet: tiles every generated picture (frames on a grey checker, -m layers tinted over their bodies) into one PNG.
import os
import sys

from PIL import Image, ImageDraw

import catalogue
import gfx
from icons import keyed, tint

TINTS = [(60, 90, 230), (220, 50, 40), (60, 190, 70)]


def load_frames(name):
    e = catalogue.lookup(name)
    im = Image.open(gfx.out_path(name)).convert("RGB")
    cw, ch = e.cell
    out = []
    for i in range(e.frames):
        x, y = (i % e.cols) * cw, (i // e.cols) * ch
        out.append(im.crop((x, y, x + cw, y + ch)))
    return out


def tinted(mask, colour):
    """The owner-colour layer, transparent where black, in a house colour."""
    return tint(keyed(mask), colour)


def background(w, h, colour=(194, 152, 94)):
    bg = Image.new("RGBA", (w, h), colour + (255,))
    d = ImageDraw.Draw(bg)
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            if (x // 8 + y // 8) % 2:
                d.rectangle((x, y, x + 7, y + 7), fill=(184, 144, 88, 255))
    return bg


def strip(name, zoom, max_frames=64):
    frames = load_frames(name)[:max_frames]
    cw, ch = frames[0].size
    body_name = name.replace("-m.bmp", ".bmp")
    per_row = catalogue.lookup(name).cols
    rows = [frames[i:i + per_row] for i in range(0, len(frames), per_row)]
    is_mask = name.endswith("-m.bmp") and body_name in catalogue.BY_NAME
    if is_mask:
        bodies = load_frames(body_name)
        rows = []
        for t in TINTS:
            row = []
            for i, m in enumerate(frames):
                b = keyed(bodies[min(i, len(bodies) - 1)])
                b.alpha_composite(tinted(m, t))
                row.append(b)
            rows.append(row)
    cols = len(rows[0])
    out = background(cols * (cw + 2), len(rows) * (ch + 2))
    for r, row in enumerate(rows):
        for c, f in enumerate(row):
            out.alpha_composite(keyed(f) if f.mode != "RGBA" else f, (c * (cw + 2), r * (ch + 2)))
    return out.resize((out.size[0] * zoom, out.size[1] * zoom), Image.NEAREST)


def build(names, path, zoom=2, width=1600):
    tiles = []
    for n in names:
        try:
            tiles.append((n, strip(n, zoom)))
        except Exception as exc:  # a review sheet should show everything it can
            print("review: %s: %s" % (n, exc), file=sys.stderr)
    x = y = rowh = 0
    placed = []
    for n, t in tiles:
        w, h = t.size
        if x + w > width and x > 0:
            x, y, rowh = 0, y + rowh + 12, 0
        placed.append((n, t, x, y))
        x += w + 8
        rowh = max(rowh, h)
    sheet = Image.new("RGB", (width, y + rowh + 12), (40, 40, 48))
    d = ImageDraw.Draw(sheet)
    for n, t, px, py in placed:
        sheet.paste(t.convert("RGB"), (px, py + 10))
        d.text((px, py), n.split("\\")[-1], fill=(255, 255, 255))
    sheet.save(path)
    print(path, sheet.size)


if __name__ == "__main__":
    prefix = sys.argv[1] if len(sys.argv) > 1 else ""
    zoom = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    names = [e.name for e in catalogue.PICTURES if e.name.startswith(prefix)]
    build(names, "/tmp/review_%s.png" % (prefix.replace("\\", "_") or "all"), zoom)


def terrain_preview(path, w=48, h=32, zoom=2, seed=5):
    """A small map laid out with the tiling rules, to check that the tiles join."""
    import random
    import terrain
    r = random.Random(seed)
    cells = Image.open(gfx.out_path("allcells.bmp")).convert("RGB")
    spice = keyed(Image.open(gfx.out_path("spice.bmp")).convert("RGB"))
    ter = [[1] * (h + 2) for _ in range(w + 2)]
    for _ in range(10):  # blobs: rock plateaus, dunes, treacherous dunes
        kind = r.choice([3, 3, 3, 2, 2, 6])
        cx, cy, rad = r.randrange(w), r.randrange(h), r.uniform(2, 7)
        for x in range(w):
            for y in range(h):
                if (x - cx) ** 2 + (y - cy) ** 2 < rad * rad * r.uniform(0.6, 1.0):
                    ter[x + 1][y + 1] = kind
    for x in range(1, w + 1):
        for y in range(1, h + 1):
            if ter[x][y] == 3 and all(ter[x + a][y + b] in (3, 4) for a in (-1, 0, 1) for b in (-1, 0, 1)) \
                    and r.random() < 0.3:
                ter[x][y] = 4
            elif ter[x][y] == 1 and r.random() < 0.01:
                ter[x][y] = 5
    img = Image.new("RGB", (w * 16, h * 16))
    spice_cells = []
    for x in range(1, w + 1):
        for y in range(1, h + 1):
            t = ter[x][y]
            nb = [ter[x - 1][y], ter[x + 1][y], ter[x][y - 1], ter[x][y + 1]]
            if t == 3:
                f = terrain.ROCK_PATTERN[tuple(int(n in (3, 4)) for n in nb)]
            elif t in (4, 5):
                f = terrain.ROCK_PATTERN[tuple(int(n == t) for n in nb)] + (16 if t == 4 else 32)
            elif t in (2, 6):
                flags = tuple(int(n == 1) for n in nb)
                f = terrain.DUNE_PATTERN.get(flags, 16) + (64 if t == 6 else 0)
            else:
                f = 0
                if r.random() < 0.08:
                    spice_cells.append((x, y))
            sx, sy = (f % 16) * 16, (f // 16) * 16
            img.paste(cells.crop((sx, sy, sx + 16, sy + 16)), ((x - 1) * 16, (y - 1) * 16))
    rgba = img.convert("RGBA")
    for x, y in spice_cells:
        rgba.alpha_composite(spice, ((x - 1) * 16 - 8, (y - 1) * 16 - 8))
    rgba.convert("RGB").resize((w * 16 * zoom, h * 16 * zoom), Image.NEAREST).save(path)
    print(path)


def scene(path, zoom=2):
    """A mock battlefield at game scale: terrain, a base, units with turrets, effects, all tinted."""
    terrain_preview("/tmp/_scene_ground.png", w=30, h=20, zoom=1, seed=11)
    ground = Image.open("/tmp/_scene_ground.png").convert("RGBA")

    def put(name, frame, x, y, tint=None):
        f = keyed(load_frames(name)[frame])
        w, h = f.size
        ground.alpha_composite(f, (x - w // 2, y - h // 2))
        m = name.replace(".bmp", "-m.bmp")
        if tint and m in catalogue.BY_NAME:
            mf = tinted(load_frames(m)[min(frame, catalogue.lookup(m).frames - 1)], tint)
            mw, mh = mf.size
            ground.alpha_composite(mf, (x - mw // 2, y - mh // 2))

    blue, red = TINTS[0], TINTS[1]
    put("buildings\\constructionyard.bmp", 0, 72, 72, blue)
    put("buildings\\windtrap.bmp", 0, 120, 72, blue)
    put("buildings\\refinery.bmp", 0, 88, 120, blue)
    put("buildings\\heavyfactory.bmp", 0, 152, 120, blue)
    put("buildings\\starport.bmp", 0, 208, 72, blue)
    put("buildings\\palace.bmp", 0, 264, 72, blue)
    put("buildings\\silo.bmp", 0, 168, 168, blue)
    put("buildings\\qel.bmp", 0, 216, 168, blue)
    put("buildings\\outpost.bmp", 0, 264, 168, blue)
    put("buildings\\turret.bmp", 0, 40, 120)
    put("buildings\\guardtower.bmp", 0, 40, 120, blue)
    for i in range(4):
        put("buildings\\wallnewsingle.bmp", 0, 40, 136 + i * 16)
        put("buildings\\wallnewup.bmp", 0, 40, 136 + i * 16)
        put("buildings\\wallnewdown.bmp", 0, 40, 136 + i * 16)
    units = [("units\\tank.bmp", "units\\turretsmall.bmp"), ("units\\siegetank.bmp", "units\\turretlarge.bmp"),
             ("units\\trike.bmp", None), ("units\\quad.bmp", None), ("units\\aatrike.bmp", "units\\turretaa.bmp"),
             ("units\\rocketlauncher.bmp", None), ("units\\sonictank.bmp", None), ("units\\raider.bmp", None)]
    for i, (body, tur) in enumerate(units):
        for j, tint in enumerate((blue, red)):
            x, y = 320 + i * 20, 230 + j * 24 + (i % 2) * 4
            f = (i + j * 3) % 8
            put(body, f, x, y, tint)
            if tur:
                put(tur, (f + 1) % 8, x, y)
    for i, name in enumerate(("units\\harvester.bmp", "units\\mcv.bmp", "units\\devastator.bmp", "units\\deathhand.bmp",
                              "units\\mtp.bmp")):
        put(name, (5 + i) % 8, 330 + i * 36, 300, red if i % 2 else blue)
    put("units\\sandharvest.bmp", 5, 330, 300)
    for i, name in enumerate(("units\\infantry.bmp", "units\\trooper.bmp", "units\\vorhask.bmp", "units\\sandborninf.bmp")):
        for k in range(3):
            put(name, (i * 2 + k) % 8 + 8 * k, 60 + i * 22 + (k - 1) * 6, 250 + (k % 2) * 5, blue if i % 2 else red)
    put("units\\carryall.bmp", 1, 200, 250, blue)
    put("units\\ornithopter.bmp", 0, 250, 250, red)
    put("explosions\\bigboom1.bmp", 1, 400, 120)
    put("explosions\\tankboom2.bmp", 2, 430, 140)
    put("pics\\cratersand.bmp", 3, 380, 160)
    put("pics\\rubble.bmp", 4, 450, 100)
    put("explosions\\damaged.bmp", 1, 150, 100)
    ground.convert("RGB").resize((ground.size[0] * zoom, ground.size[1] * zoom), Image.NEAREST).save(path)
    print(path)
