# Ground units, foot soldiers, turrets, aircraft and the frigate: models built from shapes, rendered per facing.
import math

from gfx import (PAL, Layer, circle, ellipse, line, mirror, poly, rect, render, save_sheet,
                 silhouette, scale, mix, to_palette, rng)

ORIGIN = "tools/assetgen/units.py"

KHAKI = (178, 150, 100)
KHAKI_DK = (130, 108, 72)
HULL = (150, 136, 104)
METAL = PAL["steel"]
METAL_DK = PAL["steel_dk"]
TREAD = PAL["tread"]
TEAM = PAL["team"]
GLASS = PAL["glass"]


def tread_tex(u, v):
    return 0.7 if int(math.floor(u * 1.0)) % 2 else 1.1


def rib_tex(u, v):
    return 0.85 if int(math.floor(u * 0.7)) % 2 else 1.0


def tracks(length, inner, outer, h=1.0):
    """A pair of tracks running along the model's long axis."""
    return mirror([rect(-length, inner, length, outer, TREAD, r=0.8, height=h, tex=tread_tex)])


def wheel(u, v, ru=1.6, rv=0.9):
    return ellipse(u, v, ru, rv, TREAD, height=1.2)


# ------------------------------------------------------------------ vehicle models (u forward)
def m_trike():
    p = [wheel(5.0, 0.0, 1.6, 1.0)]
    p += mirror([wheel(-3.8, 3.4)])
    p += [line(-4, 0, 4.5, 0, 2.2, METAL_DK, height=1.5)]
    p += [line(-3.8, -3.4, -3.8, 3.4, 1.0, METAL_DK, height=1.4, thin=True)]
    p += [poly([(-2.5, -2.2), (2.5, -1.6), (4.2, 0), (2.5, 1.6), (-2.5, 2.2)], TEAM, height=2.2, team=True)]
    p += [ellipse(-1.2, 0, 1.6, 1.2, KHAKI, height=3.0, dome=0.6)]
    p += [circle(0.6, 0, 0.9, (220, 196, 150), height=3.4)]
    return p


def m_raider():
    p = [wheel(5.2, 0.0, 1.6, 1.0)]
    p += mirror([wheel(-4.0, 3.6)])
    p += mirror([rect(-3.5, 2.0, 1.5, 3.2, METAL_DK, height=2.0)])
    p += mirror([line(-2.5, 2.6, 2.8, 2.6, 1.0, (200, 80, 50), height=2.4, thin=True)])
    p += [poly([(-4.5, -1.8), (1.5, -1.8), (5.5, 0), (1.5, 1.8), (-4.5, 1.8)], TEAM, height=2.2, team=True)]
    p += [ellipse(-1.8, 0, 1.5, 1.1, KHAKI, height=3.0, dome=0.6)]
    p += [circle(0.2, 0, 0.8, GLASS, height=3.2)]
    return p


def m_aatrike():
    p = [wheel(5.0, 0.0, 1.6, 1.0)]
    p += mirror([wheel(-4.0, 3.6)])
    p += [rect(-5, -2.4, 4.2, 2.4, KHAKI, r=1.0, height=1.8)]
    p += mirror([rect(-4.5, 1.2, 3.5, 2.4, TEAM, height=2.0, team=True)])
    # The turret covers the middle: the owner's colour shows on the tail and
    # on the fenders over the rear wheels, which stick out beside it.
    p += [rect(-5.4, -2.6, -2.8, 2.6, TEAM, r=0.6, height=2.0, team=True)]
    p += mirror([rect(-5.4, 2.4, -2.4, 4.6, TEAM, r=0.5, height=2.4, team=True)])
    p += [circle(-0.8, 0, 1.8, METAL_DK, height=2.2)]
    return p


def m_quad():
    p = mirror([wheel(4.0, 4.4, 1.7, 1.1), wheel(-4.0, 4.4, 1.7, 1.1)])
    p += [rect(-5.5, -3.4, 5.5, 3.4, KHAKI, r=1.2, height=1.6)]
    p += [rect(-4.5, -2.4, 1.0, 2.4, TEAM, r=0.6, height=2.2, team=True)]
    p += [rect(1.5, -2.2, 4.2, 2.2, GLASS, r=0.8, height=2.6)]
    p += mirror([line(3.5, 1.2, 7.0, 1.2, 0.9, METAL_DK, height=2.4, thin=True)])
    return p


def m_tank():
    p = tracks(6.2, 3.4, 6.0)
    p += [rect(-5.6, -3.8, 5.4, 3.8, HULL, r=1.0, height=1.6)]
    p += mirror([rect(-4.6, 1.9, 3.4, 3.8, TEAM, height=1.9, team=True)])
    p += [rect(-5.6, -2.2, -3.6, 2.2, METAL_DK, height=1.7, tex=lambda u, v: 0.7 if int(v * 1.5) % 2 else 1.0)]
    p += [poly([(3.4, -3.0), (5.6, -2.0), (5.6, 2.0), (3.4, 3.0)], (196, 182, 144), height=1.9)]
    return p


def m_siegetank():
    p = tracks(7.0, 4.0, 7.2)
    p += [rect(-6.6, -4.6, 6.4, 4.6, KHAKI_DK, r=1.2, height=1.6)]
    p += [rect(-6.6, -3.6, -3.8, 3.6, TEAM, height=2.0, team=True)]
    p += mirror([rect(-2.0, 3.6, 4.5, 4.6, TEAM, height=1.8, team=True)])
    p += [rect(3.8, -3.4, 6.4, 3.4, HULL, height=1.9)]
    return p


def m_rocketlauncher():
    p = mirror([wheel(4.4, 4.4, 1.5, 1.0), wheel(0.0, 4.4, 1.5, 1.0), wheel(-4.4, 4.4, 1.5, 1.0)])
    p += [rect(-6.2, -3.6, 6.0, 3.6, KHAKI, r=1.0, height=1.5)]
    p += [rect(3.0, -3.2, 6.0, 3.2, TEAM, r=0.8, height=2.0, team=True)]
    p += [rect(-5.6, -3.0, 2.4, 3.0, METAL_DK, r=0.4, height=2.6)]
    for iu in (-4.2, -1.8):
        for iv in (-1.8, 0.0, 1.8):
            p.append(circle(iu + 1.0, iv, 0.7, (214, 90, 52), height=2.8))
    return p


def m_sonictank():
    p = tracks(6.0, 3.6, 6.2)
    p += [rect(-5.8, -3.8, 3.6, 3.8, HULL, r=1.2, height=1.6)]
    p += [rect(-5.8, -2.8, -2.8, 2.8, TEAM, height=2.0, team=True)]
    p += [poly([(-1.5, -2.2), (5.5, -3.8), (6.8, 0), (5.5, 3.8), (-1.5, 2.2)], (120, 124, 130), height=2.2)]
    p += [ellipse(4.4, 0, 1.6, 3.0, (70, 96, 120), height=2.6)]
    p += [ellipse(4.6, 0, 0.8, 1.6, (150, 210, 230), height=2.8)]
    p += [circle(-1.5, 0, 1.8, TEAM, height=2.6, team=True, dome=0.8)]
    return p


def m_mcv():
    p = mirror([rect(-12, 6.0, 12, 9.0, TREAD, r=1.0, height=1.0, tex=tread_tex)])
    p += [rect(-12.5, -6.8, 8.0, 6.8, KHAKI_DK, r=1.2, height=1.8)]
    p += [rect(6.5, -6.0, 13.0, 6.0, KHAKI, r=2.0, height=2.6)]
    p += [rect(10.0, -4.6, 12.4, 4.6, GLASS, r=0.6, height=3.0)]
    p += [rect(-11.5, -5.8, 5.0, 5.8, TEAM, r=0.8, height=2.3, team=True)]
    p += [rect(-9.5, -3.8, 3.0, 3.8, (160, 152, 136), height=3.2, tex=rib_tex)]
    p += [line(-8, 0, 4, 0, 1.6, (214, 170, 60), height=3.8)]
    p += [circle(-8.5, 0, 2.0, METAL_DK, height=3.6)]
    return p


def m_mtp():
    p = mirror([wheel(u, 6.8, 2.0, 1.3) for u in (-7.5, -2.0, 3.5, 8.5)])
    p += [rect(-10.5, -6.0, 10.5, 6.0, HULL, r=2.0, height=1.8)]
    p += [poly([(6.0, -6.0), (12.5, -3.5), (12.5, 3.5), (6.0, 6.0)], KHAKI, height=2.2)]
    p += [rect(-9.5, -4.6, 4.5, 4.6, TEAM, r=1.0, height=2.4, team=True)]
    p += [rect(-8.0, -2.6, -2.0, 2.6, METAL_DK, r=0.6, height=2.8)]
    p += [circle(1.8, 0, 2.2, METAL, height=3.0, dome=0.8)]
    p += [line(1.8, 0, 7.5, 0, 1.2, METAL_DK, height=3.2, thin=True)]
    p += [rect(8.0, -2.5, 10.5, 2.5, GLASS, r=0.6, height=2.6)]
    return p


def m_devastator():
    p = mirror([rect(-11.5, 6.5, 11.5, 12.0, TREAD, r=1.5, height=1.2, tex=tread_tex)])
    p += [rect(-11.0, -8.0, 9.0, 8.0, (112, 100, 88), r=2.5, height=2.0)]
    p += mirror([rect(-10.0, 4.0, 6.0, 8.0, TEAM, r=1.0, height=2.3, team=True)])
    p += [rect(-10.0, -3.0, -6.0, 3.0, TEAM, r=0.8, height=2.3, team=True)]
    p += [circle(-1.0, 0, 5.0, (128, 116, 104), height=3.0, dome=1.0)]
    p += mirror([line(1.0, 2.6, 13.5, 2.6, 2.2, METAL_DK, height=3.4)])
    p += mirror([circle(13.2, 2.6, 1.1, (120, 230, 200), height=3.6)])
    p += [circle(-1.0, 0, 2.0, (110, 230, 210), height=3.8)]
    return p


def m_deathhand():
    p = mirror([wheel(u, 6.6, 2.0, 1.3) for u in (-9.0, -4.0, 5.0, 10.0)])
    p += [rect(-12.0, -5.6, 12.0, 5.6, KHAKI_DK, r=1.5, height=1.6)]
    p += [rect(7.5, -5.2, 12.5, 5.2, KHAKI, r=1.8, height=2.4)]
    p += [rect(9.8, -3.8, 11.8, 3.8, GLASS, height=2.8)]
    p += mirror([rect(-11.5, 3.0, 6.0, 5.4, TEAM, height=2.0, team=True)])
    p += [rect(-11.0, -2.6, 6.5, 2.6, METAL_DK, height=2.4)]
    p += [poly([(-12.0, -1.4), (3.5, -1.4), (7.0, 0.0), (3.5, 1.4), (-12.0, 1.4)], (226, 222, 210), height=3.4)]
    p += [poly([(-12.5, -3.2), (-8.5, -1.2), (-8.5, 1.2), (-12.5, 3.2)], (200, 60, 40), height=3.6)]
    p += [rect(1.0, -1.4, 3.0, 1.4, (200, 60, 40), height=3.5)]
    return p


def m_harvester():
    p = mirror([rect(-11.0, 5.2, 6.5, 9.2, TREAD, r=1.2, height=1.0, tex=tread_tex)])
    p += [rect(-11.5, -6.0, 7.0, 6.0, KHAKI, r=1.5, height=1.8)]
    p += [rect(-10.5, -5.0, 1.0, 5.0, TEAM, r=1.0, height=2.2, team=True)]
    p += [rect(-9.0, -3.4, -0.5, 3.4, (150, 84, 40), r=0.6, height=1.6,
               tex=lambda u, v: 0.85 + 0.3 * ((int(u * 2 + v * 3) % 3) == 0))]
    p += [rect(2.0, 1.0, 6.5, 5.6, (196, 176, 136), r=1.0, height=2.8)]
    p += [rect(4.5, 1.8, 6.1, 4.8, GLASS, height=3.0)]
    # the scoop: a wide steel intake across the front with a dark mouth and teeth
    p += [rect(6.5, -9.6, 9.8, 9.6, METAL, r=0.8, height=2.0)]
    p += [rect(9.0, -8.6, 11.6, 8.6, (46, 40, 34), height=1.2)]
    p += [rect(11.2, -9.0, 12.4, 9.0, METAL_DK, height=1.4,
               tex=lambda u, v: 0.55 if int(math.floor(v * 0.7)) % 2 else 1.35)]
    for q in p:  # centre the machine on its cell so the scoop fits when it faces up or down
        q.geom = shift_u(q, -0.45)
    return p


def shift_u(part, du):
    g = part.geom
    if part.kind == "rect":
        return (g[0] + du, g[1], g[2] + du, g[3], g[4])
    if part.kind == "ellipse":
        return (g[0] + du, g[1], g[2], g[3])
    if part.kind == "line":
        return (g[0] + du, g[1], g[2] + du, g[3], g[4])
    return [(a + du, b) for a, b in g]


def m_carryall(loaded):
    p = []
    if loaded:
        p += [rect(-5.5, -4.2, 5.5, 4.2, KHAKI_DK, r=1.0, height=0.6)]
        p += mirror([rect(-5.0, 3.0, 5.0, 4.6, TREAD, height=0.6, tex=tread_tex)])
    p += mirror([poly([(-3.0, 2.0), (2.0, 2.0), (-1.0, 11.0), (-5.0, 11.0)], (160, 150, 130), height=1.6)])
    p += mirror([rect(-4.8, 8.0, -1.4, 11.0, TEAM, height=1.8, team=True)])
    p += [rect(-10.5, -2.0, 9.0, 2.0, (176, 166, 144), r=1.8, height=2.4)]
    p += [rect(-10.5, -1.2, -4.0, 1.2, TEAM, height=2.6, team=True)]
    p += mirror([rect(-11.0, 1.5, -8.5, 4.5, (150, 140, 120), height=2.0)])
    p += [ellipse(6.5, 0, 2.0, 1.3, GLASS, height=2.8)]
    p += mirror([circle(-1.0, 3.2, 1.4, METAL_DK, height=2.2)])
    if loaded:
        p += mirror([rect(-5.5, 2.0, -4.0, 4.8, METAL_DK, height=2.0)])
    return p


def m_ornithopter(flap):
    span = (11.0, 8.0, 4.5)[flap]
    p = mirror([poly([(-1.0, 1.5), (3.0, 1.5), (0.5, span), (-3.0, span)], (172, 162, 140), height=2.0,
                     tex=lambda u, v: 0.88 if int(v * 1.2) % 2 else 1.0)])
    p += mirror([rect(-2.5, span - 2.5, 0.5, span - 0.5, TEAM, height=2.2, team=True)])
    p += [poly([(-10.5, -1.0), (7.5, -1.8), (10.5, 0), (7.5, 1.8), (-10.5, 1.0)], (150, 140, 118), height=2.6)]
    p += [rect(-5.0, -1.2, 2.0, 1.2, TEAM, height=2.8, team=True)]
    p += mirror([poly([(-10.5, 0.5), (-8.0, 0.5), (-10.0, 3.5), (-11.5, 3.5)], (150, 140, 118), height=2.4)])
    p += [ellipse(6.2, 0, 1.8, 1.1, GLASS, height=3.0)]
    return p


def m_frigate():
    p = mirror([poly([(-6, 4), (6, 4), (2, 14), (-9, 14)], (140, 132, 120), height=1.8)])
    p += mirror([rect(-8, 10.5, -2, 13.5, (210, 120, 50), height=2.0)])
    p += [poly([(-14, -4.5), (8, -5), (14.5, 0), (8, 5), (-14, 4.5)], (176, 168, 152), height=2.6)]
    p += [rect(-12, -3, 4, 3, (120, 114, 104), height=3.0, tex=rib_tex)]
    p += [ellipse(10, 0, 2.5, 2.0, GLASS, height=3.2)]
    p += mirror([circle(-15, 2.5, 1.6, (250, 200, 120), height=2.0)])
    return p


# ------------------------------------------------------------------ turrets (u forward)
def m_turretsmall():
    return [line(1.5, 0, 7.4, 0, 1.3, METAL_DK, height=3.2, thin=True),
            poly([(-3.4, -2.2), (-1.6, -3.0), (2.0, -2.6), (3.2, -1.0), (3.2, 1.0), (2.0, 2.6), (-1.6, 3.0),
                  (-3.4, 2.2)], HULL, height=3.0),
            rect(2.2, -1.0, 3.6, 1.0, METAL, height=3.3),
            circle(-1.2, -0.9, 0.9, KHAKI_DK, height=3.5)]


def m_turretlarge():
    return mirror([line(0, 1.3, 10.5, 1.3, 1.3, METAL_DK, height=3.2, thin=True)]) + [
        rect(-4.5, -3.8, 3.6, 3.8, KHAKI_DK, r=1.4, height=3.0),
        rect(-3.6, -2.4, 0.0, 2.4, HULL, r=0.8, height=3.5),
        circle(-2.0, 0.0, 1.0, METAL_DK, height=3.8)]


def m_turretaa():
    return mirror([line(-0.5, 1.0, 6.5, 1.0, 0.9, METAL_DK, height=3.2, thin=True)]) + [
        circle(-0.8, 0, 2.4, (150, 146, 130), height=3.0, dome=0.6),
        rect(-2.0, -1.2, 0.5, 1.2, METAL, height=3.4)]


# ------------------------------------------------------------------ foot soldiers (u forward)
def m_soldier(kind, step):
    swing = (0.0, 1.1, 0.0, -1.1)[step]
    uniform = {"infantry": (150, 132, 90), "trooper": (110, 104, 84),
               "vorhask": (80, 78, 84), "sandborn": (170, 132, 90)}[kind]
    p = [ellipse(swing, -0.9, 0.9, 0.6, (70, 60, 48), height=1.0),
         ellipse(-swing, 0.9, 0.9, 0.6, (70, 60, 48), height=1.0)]
    if kind == "trooper":
        p += [ellipse(-0.8, 0, 1.0, 1.4, (100, 92, 70), height=1.8)]
    p += [ellipse(0, 0, 1.1, 1.7, PAL["team"], height=2.0, team=True)]
    if kind == "trooper":
        p += [line(-1.5, -1.0, 3.4, -1.0, 1.0, METAL_DK, height=2.6, thin=True)]
    elif kind == "vorhask":
        p += [line(-0.5, 1.1, 3.4, 1.1, 1.0, (60, 60, 66), height=2.6, thin=True)]
    else:
        p += [line(0.0, 1.0, 3.2, 1.0, 0.7, METAL_DK, height=2.6, thin=True)]
    head = {"infantry": (200, 170, 120), "trooper": (120, 110, 86), "vorhask": (60, 58, 64), "sandborn": (150, 110, 70)}[kind]
    p += [circle(0.2, 0, 0.8, head, height=3.0)]
    return p, uniform


def soldier_frames(kind):
    bodies, masks = [], []
    for step in range(4):
        for f in range(8):
            parts, uniform = m_soldier(kind, step)
            # the torso is owner-coloured; outline and shadow keep the 8x8 figure readable
            b, m = render(parts, 8, 8, angle=45 * f, ss=4, shadow=(1, 1))
            bodies.append(b)
            masks.append(m)
    return bodies, masks


# ------------------------------------------------------------------ sheet writers
def facing_sheets(name, model, cw, ch, with_mask=True, shadow=(1, 1), cx=None, cy=None):
    bodies, masks = [], []
    for f in range(8):
        b, m = render(model(), cw, ch, angle=45 * f, shadow=shadow, cx=cx, cy=cy)
        bodies.append(b)
        masks.append(m)
    save_sheet("units\\%s.bmp" % name, bodies, cw, ch, ORIGIN)
    if with_mask:
        save_sheet("units\\%s-m.bmp" % name, masks, cw, ch, ORIGIN)
    return bodies, masks


def sandharvest_frames():
    """Sand thrown up by the scoop: facing + 8 x churn step (3 steps), drawn over the harvester."""
    frames = []
    sand = [PAL["sand_lt"], PAL["sand"], PAL["sand_dk"], (236, 206, 150), PAL["spice"], PAL["spice_lt"]]
    for step in range(3):
        for f in range(8):
            lay = Layer(40, 26)
            r = rng(1000 + step * 8 + f)
            a = math.radians(45 * f)
            fx, fy = math.cos(a), -math.sin(a)
            sx, sy = math.sin(a), math.cos(a)
            for k in range(120):
                if r.random() < 0.6:  # churned sand boiling up in front of the mouth
                    u = 10.5 + r.random() * (2.5 + step * 0.8)
                    v = (r.random() * 2 - 1) * (9.0 + step)
                else:  # and thrown out to both sides of the scoop
                    u = 7.5 + r.random() * 4.5
                    v = (1 if r.random() < 0.5 else -1) * (9.5 + r.random() * (2.5 + step * 1.2))
                x = 20 + u * fx + v * sx
                y = 13 + u * fy + v * sy
                xi, yi = int(math.floor(x)), int(math.floor(y))
                c = sand[r.randrange(len(sand))]
                lay.put(xi, yi, c)
                if r.random() < 0.35:
                    lay.put(xi + 1, yi, scale(c, 0.85))
            frames.append(lay)
    return frames


def aircraft_sheets(name, frames_models, shadow_name, cw=24, ch=24):
    bodies, masks, shadows = [], [], []
    for model in frames_models:
        b, m = render(model, cw, ch, angle=0, shadow=None)
        bodies.append(b)
        masks.append(m)
        shadows.append(silhouette(b, (26, 24, 22)))
    save_sheet("units\\%s.bmp" % name, bodies, cw, ch, ORIGIN)
    save_sheet("units\\%s-m.bmp" % name, masks, cw, ch, ORIGIN)
    save_sheet("units\\%s.bmp" % shadow_name, shadows, cw, ch, ORIGIN)


def turret_sheet(name, model, cw, ch, cy=None):
    bodies = []
    for f in range(8):
        b, _ = render(model(), cw, ch, angle=45 * f, shadow=(1, 1), cy=cy)
        bodies.append(b)
    save_sheet("units\\%s.bmp" % name, bodies, cw, ch, ORIGIN)


def generate():
    for name, model in (("trike", m_trike), ("raider", m_raider), ("aatrike", m_aatrike), ("quad", m_quad),
                        ("tank", m_tank), ("siegetank", m_siegetank), ("rocketlauncher", m_rocketlauncher),
                        ("sonictank", m_sonictank)):
        facing_sheets(name, model, 16, 16)
    for name, model in (("mcv", m_mcv), ("mtp", m_mtp), ("devastator", m_devastator), ("deathhand", m_deathhand)):
        facing_sheets(name, model, 32, 32, shadow=(2, 2))
    facing_sheets("harvester", m_harvester, 40, 26, shadow=(2, 2))
    save_sheet("units\\sandharvest.bmp", sandharvest_frames(), 40, 26, ORIGIN, cols=8, mode="8")

    turret_sheet("turretsmall", m_turretsmall, 16, 16)
    turret_sheet("turretlarge", m_turretlarge, 24, 23, cy=11.5)
    turret_sheet("turretaa", m_turretaa, 16, 16)

    for name, kind in (("infantry", "infantry"), ("trooper", "trooper"), ("vorhask", "vorhask"),
                       ("sandborninf", "sandborn")):
        bodies, masks = soldier_frames(kind)
        save_sheet("units\\%s.bmp" % name, bodies, 8, 8, ORIGIN, cols=8)
        save_sheet("units\\%s-m.bmp" % name, masks, 8, 8, ORIGIN, cols=8)

    aircraft_sheets("carryall", [m_carryall(False), m_carryall(True)], "shadowcarryall")
    aircraft_sheets("ornithopter", [m_ornithopter(i) for i in range(3)], "shadowornithopter")
    b, _ = render(m_frigate(), 32, 32, shadow=None)
    save_sheet("units\\frigate.bmp", [b], 32, 32, ORIGIN)
