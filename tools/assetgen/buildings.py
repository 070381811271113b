# Base buildings, walls, turrets and construction sites: shape models in picture pixels, lit from the top-left.
import math

from gfx import PAL, Layer, circle, ellipse, line, poly, rect, render, save_sheet, scale, hash2

ORIGIN = "tools/assetgen/buildings.py"

CONC = PAL["concrete"]
CONC_DK = PAL["concrete_dk"]
ROOF = (176, 160, 132)
ROOF_DK = (138, 124, 102)
WALL = (150, 134, 108)
METAL = PAL["steel"]
METAL_DK = PAL["steel_dk"]
TEAM = PAL["team"]
GLASS = PAL["glass"]
OCHRE = PAL["ochre"]
LIGHT = (250, 230, 150)


def slab_tex(u, v):
    """Concrete panels with seams every 8 pixels and a little grain."""
    seam = (int(u) % 8 == 0) or (int(v) % 8 == 0)
    return 0.86 if seam else 0.97 + 0.06 * hash2(int(u), int(v), 5)


def rib_tex(u, v):
    return 0.84 if int(u) % 3 == 0 else 1.0


def rib_tex_v(u, v):
    return 0.84 if int(v) % 3 == 0 else 1.0


def pad(x0, y0, x1, y1):
    return rect(x0, y0, x1, y1, CONC, height=0.4, tex=slab_tex)


def block(x0, y0, x1, y1, h, colour, face=2.0, team=False, tex=None, r=0.0):
    """A roofed block seen from above: roof plus its darker south face."""
    return [rect(x0, y1 - face, x1, y1, scale(colour, 0.62), height=h * 0.55, team=team, r=r),
            rect(x0, y0, x1, y1 - face, colour, height=h, team=team, tex=tex, r=r)]


def mast(x, y):
    return [circle(x, y + 3, 1.2, METAL_DK, height=3.0)]


def finish(parts, w, h, mask=True):
    body, m = render(parts, w, h, angle=0, cx=0, cy=0, shadow=(1, 1))
    return body, m


# ------------------------------------------------------------------ 2 x 2 buildings (32 x 32)
def constructionyard():
    p = [pad(1, 1, 30, 30)]
    p += block(3, 9, 22, 28, 3.0, ROOF, tex=rib_tex)
    p += block(18, 3, 29, 15, 2.6, WALL)
    p += [rect(5, 11, 20, 14, OCHRE, height=3.2)]
    p += block(23, 18, 29, 28, 1.6, (120, 104, 84))
    p += [rect(24, 19, 28, 22, (150, 120, 70), height=1.8), rect(24, 23, 28, 26, (150, 120, 70), height=1.8)]
    p += [circle(24, 8, 3.0, METAL_DK, height=4.0)]
    p += [line(24, 8, 6, 22, 2.0, (222, 176, 60), height=4.4)]
    p += [line(24, 8, 28, 4, 2.4, METAL, height=4.4)]
    p += [circle(6, 22, 1.2, METAL_DK, height=4.6)]
    p += mast(5, 6)
    return p


def lightfactory():
    p = [pad(1, 1, 30, 30)]
    p += block(3, 3, 29, 22, 3.0, ROOF, tex=rib_tex)
    p += [rect(6, 19, 26, 22, (70, 66, 60), height=1.4, tex=rib_tex_v)]
    p += [rect(4, 24, 28, 29, (136, 132, 124), height=0.6, tex=lambda u, v: 0.8 if (int(u) + int(v)) % 4 < 2 else 1.0)]
    p += [rect(5, 5, 12, 10, GLASS, height=3.2), rect(20, 5, 27, 10, GLASS, height=3.2)]
    p += mast(14, 6)
    return p


def barracks():
    p = [pad(1, 1, 30, 30)]
    for y0 in (3, 13):
        p += block(3, y0, 22, y0 + 9, 2.4, (150, 140, 100), tex=rib_tex)
    p += block(24, 3, 29, 20, 2.0, WALL)
    p += [rect(4, 23, 29, 29, (170, 140, 96), height=0.5)]
    for x in (6, 10, 14, 18):
        p += [circle(x, 26, 0.9, (90, 80, 60), height=1.0)]
    return p


def wor():
    p = [pad(1, 1, 30, 30)]
    p += block(2, 2, 29, 29, 3.0, (140, 120, 100), face=2)
    p += [rect(8, 8, 23, 21, (180, 150, 104), height=1.0)]
    p += [circle(15.5, 14.5, 3.5, (120, 100, 80), height=1.4)]
    for x, y in ((3, 3), (24, 3), (3, 22), (24, 22)):
        p += block(x, y, x + 5, y + 6, 4.0, (122, 104, 88))
    p += [line(10, 14.5, 21, 14.5, 1.0, (90, 80, 60), height=1.6)]
    p += mast(9, 17)
    return p


def windtrap(frame=0):
    p = [pad(1, 1, 30, 30)]
    p += block(3, 18, 14, 29, 2.2, WALL)
    p += [rect(5, 20, 12, 23, GLASS, height=2.4)]
    p += [circle(18, 13, 11.0, (110, 104, 96), height=2.0)]
    p += [circle(18, 13, 9.5, (150, 144, 132), height=2.6)]
    for k in range(6):
        a = math.radians(k * 60 + 15)
        p += [line(18, 13, 18 + 9 * math.cos(a), 13 + 9 * math.sin(a), 3.0, TEAM, height=3.2, team=True)]
    p += [circle(18, 13, 3.0, METAL_DK, height=3.8)]
    p += [circle(18, 13, 1.5, METAL, height=4.0)]
    p += mast(25, 21)
    return p


def silo():
    p = [pad(1, 1, 30, 30)]
    p += [rect(4, 14, 28, 17, METAL_DK, height=1.0), rect(14, 4, 17, 28, METAL_DK, height=1.0)]
    for x, y in ((9, 9), (22, 9), (9, 22), (22, 22)):
        p += [circle(x, y, 6.0, (176, 168, 150), height=2.4, dome=1.6)]
        p += [circle(x - 1, y - 1, 1.6, PAL["spice"], height=4.2)]
    return p


def outpost(frame):
    p = [pad(1, 1, 30, 30)]
    p += block(3, 12, 28, 29, 2.6, WALL)
    p += [rect(5, 14, 26, 17, GLASS, height=2.8)]
    p += block(10, 4, 21, 14, 2.0, METAL_DK)
    a = math.radians(frame * 90 + 20)
    cx, cy = 15.5, 8.5
    dx, dy = math.cos(a) * 7.5, math.sin(a) * 7.5
    nx, ny = -dy * 0.3, dx * 0.3
    p += [poly([(cx - dx - nx, cy - dy - ny), (cx + dx - nx, cy + dy - ny), (cx + dx + nx * 1.8, cy + dy + ny * 1.8),
                (cx - dx + nx * 1.8, cy - dy + ny * 1.8)], (210, 210, 200), height=5.0)]
    p += [circle(cx, cy, 1.4, METAL_DK, height=5.4)]
    return p


def qel():
    p = [pad(1, 1, 30, 30)]
    p += block(3, 3, 29, 29, 1.8, (120, 112, 120))
    p += [circle(16, 15, 10.0, (150, 144, 160), height=2.6)]
    p += [circle(16, 15, 8.0, TEAM, height=3.0, team=True)]
    p += [circle(16, 15, 6.0, (200, 196, 214), height=3.4, dome=1.8)]
    p += [circle(16, 15, 2.0, (150, 230, 240), height=5.4)]
    for x, y in ((5, 5), (27, 5), (5, 27), (27, 27)):
        p += [circle(x, y, 1.8, METAL_DK, height=3.0), circle(x, y, 0.8, (150, 230, 240), height=3.2)]
    return p


# ------------------------------------------------------------------ 3 x 2 buildings (48 x 32)
def heavyfactory():
    p = [pad(1, 1, 46, 30)]
    p += block(3, 3, 45, 22, 3.6, ROOF_DK, tex=rib_tex)
    p += [rect(8, 18, 38, 22, (66, 62, 56), height=1.6, tex=rib_tex_v)]
    p += [rect(6, 24, 40, 29, (136, 132, 124), height=0.6, tex=lambda u, v: 0.8 if (int(u) + int(v)) % 4 < 2 else 1.0)]
    p += [rect(3, 6, 45, 8, (222, 176, 60), height=4.0)]
    p += [rect(36, 4, 44, 12, METAL, height=4.2)]
    p += [rect(5, 10, 14, 15, GLASS, height=3.8)]
    p += mast(17, 6)
    return p


def hitechfactory():
    p = [pad(1, 1, 46, 30)]
    p += block(16, 3, 45, 27, 3.4, (170, 166, 160), tex=rib_tex)
    p += [ellipse(30.5, 13, 12, 8, (200, 198, 190), height=3.8, dome=1.2)]
    p += [rect(16, 22, 45, 27, (70, 66, 62), height=1.6)]
    p += [circle(8.5, 15, 7.0, (120, 116, 108), height=0.8)]
    p += [circle(8.5, 15, 5.0, (150, 146, 138), height=0.9)]
    p += [rect(7.5, 11, 9.5, 19, (230, 220, 120), height=1.0), rect(4.5, 14, 12.5, 16, (230, 220, 120), height=1.0)]
    p += mast(7, 22)
    return p


def refinery(frame=0):
    p = [pad(1, 1, 46, 30)]
    p += block(3, 3, 27, 26, 3.2, ROOF_DK)
    p += [circle(9, 10, 5.0, (178, 170, 150), height=3.8, dome=1.4), circle(21, 10, 5.0, (178, 170, 150), height=3.8, dome=1.4)]
    p += [rect(5, 17, 25, 21, TEAM, height=3.6, team=True,
               tex=lambda u, v: 0.7 if (int(u) - frame * 2) % 6 < 2 else 1.0)]
    p += [rect(29, 6, 45, 29, (112, 106, 96), height=0.7)]
    p += [rect(31, 8, 43, 27, (150, 120, 70), height=0.8, tex=lambda u, v: 0.85 if int(v) % 4 == 0 else 1.0)]
    p += [rect(26, 14, 31, 18, METAL_DK, height=2.0)]
    for y in (8, 26):
        p += [circle(44, y, 1.0, LIGHT, height=1.0)]
    return p


def repairfacility(frame):
    p = [pad(1, 1, 46, 30)]
    p += block(3, 3, 17, 28, 3.0, WALL)
    p += [rect(5, 5, 15, 10, GLASS, height=3.2)]
    p += [rect(19, 5, 45, 29, (96, 92, 86), height=0.8, tex=lambda u, v: 0.85 if (int(u) // 3 + int(v) // 3) % 2 else 1.0)]
    p += [rect(21, 7, 43, 27, (120, 114, 104), height=0.9)]
    p += [line(17, 9, 38, 9, 2.0, (222, 176, 60), height=3.6), line(17, 24, 38, 24, 2.0, (222, 176, 60), height=3.6)]
    p += [circle(38, 9, 1.6, METAL_DK, height=3.8), circle(38, 24, 1.6, METAL_DK, height=3.8)]
    lamp = (120, 240, 120) if frame else (80, 96, 80)
    p += [circle(10, 22, 2.0, lamp, height=3.4)]
    if frame:
        p += [circle(32, 17, 1.2, (255, 250, 200), height=2.0), circle(29, 14, 0.8, LIGHT, height=2.0),
              circle(34, 20, 0.8, LIGHT, height=2.0)]
    p += mast(19, 26)
    return p


# ------------------------------------------------------------------ 3 x 3 buildings (48 x 48)
def starport(frame=0):
    p = [pad(1, 1, 46, 46)]
    p += block(2, 2, 15, 16, 2.8, WALL)
    p += [rect(4, 4, 13, 8, GLASS, height=3.0)]
    p += [circle(26, 26, 18.0, (104, 100, 94), height=0.6)]
    p += [circle(26, 26, 16.0, (140, 136, 128), height=0.7, tex=slab_tex)]
    p += [circle(26, 26, 10.0, (200, 176, 80), height=0.8)]
    p += [circle(26, 26, 8.5, (140, 136, 128), height=0.85)]
    p += [rect(21, 20, 23, 32, (200, 176, 80), height=0.9), rect(29, 20, 31, 32, (200, 176, 80), height=0.9),
          rect(21, 25, 31, 27, (200, 176, 80), height=0.9)]
    for k in range(8):
        a = math.radians(k * 45)
        lit = (k - frame) % 4 == 0
        p += [circle(26 + 17 * math.cos(a), 26 + 17 * math.sin(a), 1.4, TEAM if lit else (110, 110, 104),
                     height=1.2, team=lit)]
    p += mast(6, 4)
    return p


def palace():
    p = [pad(1, 1, 46, 46)]
    p += block(4, 4, 44, 44, 2.6, (196, 176, 140))
    p += [rect(8, 8, 40, 40, (120, 150, 90), height=1.0)]
    p += [circle(24, 24, 13, (210, 196, 160), height=2.8)]
    p += [circle(24, 24, 10, (226, 212, 176), height=3.2, dome=3.5)]
    p += [circle(24, 24, 2.5, (236, 200, 90), height=7.0)]
    for x, y in ((7, 7), (41, 7), (7, 41), (41, 41)):
        p += [circle(x, y, 5.0, (176, 156, 122), height=3.6), circle(x, y, 3.0, (216, 190, 110), height=4.6, dome=1.2)]
    p += [rect(20, 38, 28, 46, (170, 150, 116), height=1.6)]
    p += mast(12, 10)
    return p


# ------------------------------------------------------------------ 1 x 1 pieces
def tradingpost():
    p = [pad(1, 1, 15, 15)]
    p += block(2, 4, 14, 14, 2.0, (160, 130, 90))
    p += [rect(2, 2, 14, 7, TEAM, height=2.8, team=True, tex=lambda u, v: 0.75 if int(u) % 4 < 2 else 1.0)]
    p += [circle(5, 11, 1.4, PAL["spice"], height=2.4), circle(10, 11, 1.4, (200, 190, 150), height=2.4)]
    return p


def turret_base():
    p = [rect(1, 1, 15, 15, (126, 118, 106), height=1.8, r=1.5, tex=slab_tex)]
    p += [circle(8, 8, 5.0, (90, 86, 80), height=1.2)]
    p += [circle(8, 8, 3.5, (70, 66, 62), height=1.0)]
    return p


def guardtower_head():
    from gfx import mirror
    return mirror([line(0, 1.1, 7.0, 1.1, 1.0, METAL_DK, height=3.4, thin=True)]) + [
        circle(-0.5, 0, 3.2, (170, 160, 136), height=3.0, team=True, dome=0.8),
        rect(-2.0, -1.0, 1.0, 1.0, METAL, height=3.6)]


def gunturret_head():
    return [line(0, 0, 7.6, 0, 1.6, TEAM, height=3.4, team=True, thin=True),
            rect(-3.6, -3.0, 2.8, 3.0, TEAM, r=1.2, height=3.0, team=True),
            rect(-2.8, -1.6, 0.0, 1.6, scale(TEAM, 1.1), r=0.6, height=3.6, team=True)]


def rocketturret_head():
    from gfx import mirror
    return mirror([rect(-3.0, 1.0, 4.6, 3.6, (130, 124, 112), height=3.0, r=0.6)]) + mirror([
        circle(4.2, 1.7, 0.6, (220, 90, 50), height=3.4), circle(4.2, 3.0, 0.6, (220, 90, 50), height=3.4)]) + [
        rect(-2.4, -1.0, 2.0, 1.0, TEAM, height=3.6, team=True)]


def wall_piece(kind, side, bad):
    """A wall block (single) or a join from the cell centre toward one side."""
    colour = (150, 142, 128) if not bad else (112, 104, 92)
    tex = slab_tex
    if kind == "single":
        return [rect(2, 2, 14, 14, colour, height=3.0, r=1.0, tex=tex)]
    x0, y0, x1, y1 = {"left": (0, 4, 8, 12), "right": (8, 4, 16, 12), "up": (4, 0, 12, 8), "down": (4, 8, 12, 16)}[side]
    if bad:
        broken = {"left": (0, 4, 5, 12), "right": (11, 4, 16, 12), "up": (4, 0, 12, 5), "down": (4, 11, 12, 16)}[side]
        x0, y0, x1, y1 = broken
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        return [rect(x0, y0, x1, y1, colour, height=2.0, tex=tex),
                circle(cx + 0.5, cy + 0.5, 1.5, (96, 90, 80), height=2.2)]
    return [rect(x0, y0, x1, y1, colour, height=3.0, tex=tex)]


def foundation(k):
    """Construction site cell: bare footing with rebar and scaffolding, twelve variants."""
    p = [rect(0.5, 0.5, 15.5, 15.5, (128, 122, 110), height=0.5, tex=slab_tex)]
    p += [rect(2, 2, 14, 14, (100, 96, 88), height=0.6)]
    for i in range(3):
        a = hash2(k, i, 31)
        b = hash2(k, i, 37)
        if (k + i) % 2:
            p += [line(2 + a * 3, 3 + i * 5, 14 - b * 3, 3 + i * 5, 0.8, (150, 90, 60), height=0.9, thin=True)]
        else:
            p += [line(3 + i * 5, 2 + a * 3, 3 + i * 5, 14 - b * 3, 0.8, (150, 90, 60), height=0.9, thin=True)]
    if k % 3 == 0:
        p += [rect(9, 9, 14, 14, (222, 176, 60), height=1.4)]
    if k % 4 == 1:
        p += [line(2, 13, 13, 2, 1.2, METAL, height=1.6)]
    if k % 5 == 2:
        p += [rect(3, 9, 7, 13, (160, 150, 130), height=1.3)]
    return p


# ------------------------------------------------------------------ writers
def single(name, model, w, h, with_mask=False):
    b, m = finish(model, w, h)
    save_sheet("buildings\\%s.bmp" % name, [b], w, h, ORIGIN)
    if with_mask:
        save_sheet("buildings\\%s-m.bmp" % name, [m], w, h, ORIGIN)


def turret_heads(name, head, body=True, mask=True):
    bodies, masks = [], []
    for f in range(8):
        b, m = render(head(), 16, 16, angle=45 * f, shadow=(1, 1))
        bodies.append(b)
        masks.append(m)
    if body:
        save_sheet("buildings\\%s.bmp" % name, bodies, 16, 16, ORIGIN)
    if mask:
        save_sheet("buildings\\%s-m.bmp" % name, masks, 16, 16, ORIGIN)


def generate():
    single("constructionyard", constructionyard(), 32, 32)
    single("lightfactory", lightfactory(), 32, 32)
    single("barracks", barracks(), 32, 32)
    single("wor", wor(), 32, 32)
    single("windtrap", windtrap(), 32, 32, with_mask=True)
    single("silo", silo(), 32, 32)
    single("qel", qel(), 32, 32, with_mask=True)
    save_sheet("buildings\\outpost.bmp", [finish(outpost(f), 32, 32)[0] for f in range(4)], 32, 32, ORIGIN)
    single("heavyfactory", heavyfactory(), 48, 32)
    single("hitechfactory", hitechfactory(), 48, 32)
    single("refinery", refinery(), 48, 32)
    save_sheet("buildings\\refinery-m.bmp", [finish(refinery(f), 48, 32)[1] for f in range(4)], 48, 32, ORIGIN)
    save_sheet("buildings\\repairfacility.bmp", [finish(repairfacility(f), 48, 32)[0] for f in range(2)], 48, 32, ORIGIN)
    single("starport", starport(), 48, 48)
    save_sheet("buildings\\starport-m.bmp", [finish(starport(f), 48, 48)[1] for f in range(4)], 48, 48, ORIGIN)
    single("palace", palace(), 48, 48)
    single("tradingpost", tradingpost(), 16, 16, with_mask=True)
    single("turret", turret_base(), 16, 16)
    turret_heads("guardtower", guardtower_head)
    turret_heads("gunturret", gunturret_head, body=False)
    turret_heads("rocketturret", rocketturret_head)
    single("wallnewsingle", wall_piece("single", None, False), 16, 16)
    for side in ("down", "up", "right", "left"):
        single("wallnew%s" % side, wall_piece("join", side, False), 16, 16)
        single("wallbad%s" % side, wall_piece("join", side, True), 16, 16)
    save_sheet("buildings\\foundation.bmp", [finish(foundation(k), 16, 16)[0] for k in range(12)], 16, 16, ORIGIN)
