# Sidebar pictures: build pictures (from the finished unit and building sheets), upgrade pictures, house emblems, allies.
import math

from PIL import Image

import catalogue
import ui
from gfx import (PAL, HOUSE_RGB, Layer, circle, ellipse, line, mix, out_path, poly, rect, render, save_sheet,
                 scale, tiny_text_centered)

ORIGIN = "tools/assetgen/icons.py"

ICON_TINT = (214, 170, 84)  # owner-colour parts of build pictures show in the sidebar's bronze

# Build picture frame = class code; 45 is unused; 47..49 are the mercenary groups.
BUILDING_ART = {0: "constructionyard", 2: ("turret", "guardtower"), 3: "wallnewsingle", 4: "windtrap", 5: "refinery",
                6: "silo", 7: "outpost", 8: "tradingpost", 9: "lightfactory", 10: "barracks", 11: "wor",
                12: ("turret", "gunturret"), 13: "heavyfactory", 14: "hitechfactory", 15: "repairfacility",
                16: ("turret", "rocketturret"), 17: "qel", 18: "starport", 19: "palace"}
UNIT_ART = {20: "infantry", 21: "infantry*3", 22: "trooper", 23: "trooper*3", 24: "trike", 25: "raider",
            26: "quad", 27: "aatrike", 28: "mtp", 29: "tank", 30: "siegetank", 31: "rocketlauncher", 32: "harvester",
            33: "mcv", 34: "devastator", 35: "rocketlauncher", 36: "sonictank", 37: "carryall", 38: "ornithopter",
            39: "infantry", 40: "vorhask", 41: "vorhask*3", 42: "sandborninf", 43: "sandborninf*3", 44: "deathhand",
            46: "harvester"}
TURRETS = {27: "turretaa", 29: "turretsmall", 30: "turretlarge"}


def frame(name, k):
    e = catalogue.lookup(name)
    im = Image.open(out_path(name)).convert("RGB")
    cw, ch = e.cell
    x, y = (k % e.cols) * cw, (k // e.cols) * ch
    return keyed(im.crop((x, y, x + cw, y + ch)))


def keyed(im):
    rgba = im.convert("RGBA")
    px = rgba.load()
    for y in range(rgba.size[1]):
        for x in range(rgba.size[0]):
            if px[x, y][:3] == (0, 0, 0):
                px[x, y] = (0, 0, 0, 0)
    return rgba


def tint(mask, colour):
    px = mask.load()
    for y in range(mask.size[1]):
        for x in range(mask.size[0]):
            r, g, b, a = px[x, y]
            if a:
                px[x, y] = (r * colour[0] // 255, g * colour[1] // 255, b * colour[2] // 255, 255)
    return mask


def composed(folder, name, k, extras=()):
    """Body, tinted owner-colour layer and extra layers (turrets) of one frame."""
    body = frame("%s\\%s.bmp" % (folder, name), k)
    mname = "%s\\%s-m.bmp" % (folder, name)
    if mname in catalogue.BY_NAME:
        body.alpha_composite(tint(frame(mname, k), ICON_TINT))
    for ex_folder, ex, ek, mask in extras:
        ex_name = "%s\\%s.bmp" % (ex_folder, ex)
        if ex_name in catalogue.BY_NAME:
            layer = frame(ex_name, ek)
        else:  # a turret drawn entirely in the owner's colour has no body picture
            layer = Image.new("RGBA", catalogue.lookup("%s\\%s-m.bmp" % (ex_folder, ex)).cell, (0, 0, 0, 0))
        if layer.size != body.size:
            canvas = Image.new("RGBA", body.size, (0, 0, 0, 0))
            canvas.alpha_composite(layer, ((body.size[0] - layer.size[0]) // 2, (body.size[1] - layer.size[1]) // 2))
            layer = canvas
        body.alpha_composite(layer)
        if mask:
            m = tint(frame("%s\\%s-m.bmp" % (ex_folder, ex), ek), ICON_TINT)
            if m.size != body.size:
                canvas = Image.new("RGBA", body.size, (0, 0, 0, 0))
                canvas.alpha_composite(m, ((body.size[0] - m.size[0]) // 2, (body.size[1] - m.size[1]) // 2))
                m = canvas
            body.alpha_composite(m)
    return body


def backdrop(seed=0):
    lay = ui.new(32, 24)
    ui.gradient_fill(lay, 0, 0, 31, 23, (92, 76, 56), (50, 40, 30))
    ui.frame(lay, 0, 0, 31, 23, (150, 120, 84), (30, 24, 18))
    return lay


def place(lay, art, zoom=1.0, dx=0, dy=0):
    """Centre a picture in the 32 x 24 icon, scaled, clipped to the inner frame."""
    if zoom != 1.0:
        w, h = art.size
        nw, nh = max(1, int(round(w * zoom))), max(1, int(round(h * zoom)))
        art = art.resize((nw, nh), Image.NEAREST if zoom >= 1 else Image.LANCZOS)
        alpha = art.split()[3].point(lambda a: 255 if a > 110 else 0)
        art.putalpha(alpha)
    w, h = art.size
    ox, oy = (32 - w) // 2 + dx, (24 - h) // 2 + dy
    px = art.load()
    for y in range(h):
        for x in range(w):
            p = px[x, y]
            if p[3] and 1 <= ox + x <= 30 and 1 <= oy + y <= 22:
                lay.put(ox + x, oy + y, p[:3])


def build_picture(code):
    lay = backdrop(code)
    if code in BUILDING_ART:
        art = BUILDING_ART[code]
        if isinstance(art, tuple):
            base = composed("buildings", art[0], 0, [("buildings", art[1], 5, True)])
            place(lay, base, 1.3)
        else:
            w = catalogue.lookup("buildings\\%s.bmp" % art).cell
            img = composed("buildings", art, 0)
            zoom = min(30.0 / w[0], 22.0 / w[1], 1.3)
            place(lay, img, zoom)
    elif code == 1:
        slab = frame("allcells.bmp", 3)
        big = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
        for i in range(2):
            for j in range(2):
                big.alpha_composite(slab, (i * 16, j * 16))
        place(lay, big, 0.66)
    elif code in UNIT_ART:
        art = UNIT_ART[code]
        squad = art.endswith("*3")
        art = art.replace("*3", "")
        if squad:
            for dx, dy in ((-7, -2), (0, 3), (7, -2)):
                place(lay, model_icon(art, 2.0, 12, 12), 1.0, dx, dy)
        else:
            place(lay, model_icon(art, None, 30, 22, code=code), 1.0)
    elif code in (47, 48, 49):
        merc_group(lay, code - 46)
    return lay


SOLDIERS = {"infantry": "infantry", "trooper": "trooper", "vorhask": "vorhask", "sandborninf": "sandborn"}


def unit_model(art, code=None):
    """Model parts of a unit, with its turret on top where it has one."""
    import units
    if art in SOLDIERS:
        return units.m_soldier(SOLDIERS[art], 1)[0]
    if art == "carryall":
        return units.m_carryall(False)
    if art == "ornithopter":
        return units.m_ornithopter(0)
    parts = list(getattr(units, "m_" + art)())
    turret = {27: units.m_turretaa, 29: units.m_turretsmall, 30: units.m_turretlarge}.get(code)
    if turret:
        parts += turret()
    if code == 46:
        import buildings
        parts += [p for p in buildings.guardtower_head()]
    return parts


def model_icon(art, zoom, w, h, code=None):
    """Render a unit model straight into icon size, owner-colour parts in the sidebar bronze."""
    parts = unit_model(art, code)
    if zoom is None:
        reach = 0.0
        for p in parts:  # rough extent of the model to pick a scale that fills the icon
            g = p.geom
            pts = g if p.kind == "poly" else [(g[0], g[1]), (g[2], g[3])] if p.kind in ("rect", "line") else \
                [(g[0] - g[2], g[1] - g[3]), (g[0] + g[2], g[1] + g[3])]
            reach = max([reach] + [math.hypot(a, b) for a, b in pts])
        zoom = min(3.0, (h / 2.0 - 1) / max(reach, 1.0))
    angle = 0 if art in ("carryall", "ornithopter") else 215
    if art in ("carryall", "ornithopter"):
        angle = 30
    b, m = render(parts, w, h, angle=angle, scale_=zoom, shadow=(1, 1))
    img = b.img.copy()
    img.alpha_composite(tint(m.img.copy(), ICON_TINT))
    return img


def merc_group(lay, size):
    """Mercenary groups: more and heavier silhouettes, a black-and-red band."""
    for x in range(1, 31):
        for y in (19, 20):
            lay.put(x, y, (150, 30, 30) if x % 4 < 2 else (30, 24, 20))
    tank = model_icon("tank", 1.1, 16, 16, code=29)
    trike = model_icon("trike", 1.1, 16, 16)
    inf = model_icon("infantry", 2.0, 12, 12)
    if size == 1:
        for dx in (-8, 0, 8):
            place(lay, inf, 1.0, dx, -2)
    elif size == 2:
        place(lay, trike, 1.0, -8, -3)
        place(lay, trike, 1.0, 8, -3)
        place(lay, inf, 1.0, 0, -3)
    else:
        place(lay, tank, 1.0, -8, -3)
        place(lay, tank, 1.0, 8, -3)
        place(lay, trike, 1.0, 0, -4)


# ------------------------------------------------------------------ upgrades
def badge(lay, kind):
    """A small symbol in the lower right corner of an upgrade picture."""
    if kind == "plus":
        for i in range(-3, 4):
            lay.put(25 + i, 17, (120, 240, 110))
            lay.put(25, 17 + i, (120, 240, 110))
            lay.put(26 + i, 18, (20, 60, 20)) if i > -3 else None
    elif kind == "weapon":
        for i in range(7):
            lay.put(21 + i, 21 - i, (250, 90, 60))
            lay.put(22 + i, 21 - i, (170, 40, 30))
        for i in range(-2, 3):
            lay.put(23 + i, 19 + i, (230, 200, 120))
    elif kind == "armour":
        for y in range(13, 22):
            half = 4 if y < 18 else 4 - (y - 17)
            for x in range(25 - half, 26 + half):
                lay.put(x, y, (130, 170, 230) if x < 25 else (80, 110, 170))
    elif kind == "up":
        ui.arrow(lay, 25, 17, "up", 8, 8, colour=(120, 240, 110))
    elif kind == "bolt":
        for i, (x, y) in enumerate([(27, 12), (26, 13), (25, 14), (24, 15), (26, 15), (27, 15), (26, 16),
                                    (25, 17), (24, 18), (23, 19)]):
            lay.put(x, y, (255, 240, 120))
    elif kind == "wrench":
        for i in range(7):
            lay.put(21 + i, 21 - i, (200, 200, 190))
        for x, y in ((27, 13), (28, 14), (26, 13), (28, 15)):
            lay.put(x, y, (200, 200, 190))
    elif kind == "eye":
        for x in range(20, 30):
            lay.put(x, 17 - int(2.5 * math.sin((x - 20) / 9.0 * math.pi)), (240, 240, 220))
            lay.put(x, 17 + int(2.5 * math.sin((x - 20) / 9.0 * math.pi)), (240, 240, 220))
        lay.put(25, 17, (80, 160, 230))
        lay.put(24, 17, (80, 160, 230))
    elif kind == "drop":
        for y in range(12, 21):
            half = max(0, min(y - 12, 20 - y) // 2)
            for x in range(25 - half, 26 + half):
                lay.put(x, y, (100, 170, 240))
    elif kind == "coin":
        for y in range(12, 22):
            for x in range(20, 30):
                if math.hypot(x - 24.5, y - 16.5) < 4.6:
                    lay.put(x, y, (240, 200, 80) if x + y < 41 else (190, 140, 50))


UPGRADES = {  # code: (picture, badge)
    70: ("slab", "bolt"), 71: ("b:constructionyard", "wrench"), 72: ("b:windtrap", "up"), 73: ("u:infantry*3", "plus"),
    74: ("u:trooper*3", "plus"), 75: ("u:quad", "plus"), 76: ("u:mtp", "plus"), 77: ("u:mcv", "plus"),
    78: ("b:rocketturret", "plus"), 79: ("u:rocketlauncher", "plus"), 80: ("u:siegetank", "plus"),
    81: ("u:ornithopter", "plus"), 82: ("u:sonictank", "plus"), 83: ("u:devastator", "plus"),
    84: ("u:rocketlauncher", "plus"), 85: ("b:outpost", "eye"), 86: ("u:infantry", "drop"), 87: ("b:windtrap", "bolt"),
    88: ("u:harvester", "armour"), 89: ("u:infantry", "weapon"), 90: ("u:infantry", "armour"), 91: ("u:trike", "weapon"),
    92: ("u:trike", "armour"), 93: ("u:tank", "weapon"), 94: ("u:tank", "armour"), 95: ("u:ornithopter", "weapon"),
    96: ("u:ornithopter", "armour"), 97: ("b:gunturret", "weapon"), 98: ("b:gunturret", "armour"),
    99: ("merc", "coin"),
}

CODE_OF = {"constructionyard": 0, "windtrap": 4, "rocketturret": 16, "outpost": 7, "gunturret": 12}
UNIT_CODE = {"infantry*3": 21, "trooper*3": 23, "quad": 26, "mtp": 28, "mcv": 33, "rocketlauncher": 31,
             "siegetank": 30, "ornithopter": 38, "sonictank": 36, "devastator": 34, "infantry": 20,
             "harvester": 32, "trike": 24, "tank": 29}


def upgrade_picture(code):
    art, mark = UPGRADES[code]
    if art == "slab":
        lay = build_picture(1)
    elif art == "merc":
        lay = build_picture(49)
    elif art.startswith("b:"):
        lay = build_picture(CODE_OF[art[2:]])
    else:
        lay = build_picture(UNIT_CODE[art[2:]])
    for y in range(1, 23):  # a blue-steel wash tells research apart from production
        for x in (1, 30):
            lay.put(x, y, (110, 150, 200))
    for x in range(1, 31):
        lay.put(x, 1, (110, 150, 200))
        lay.put(x, 22, (110, 150, 200))
    badge(lay, mark)
    return lay


# ------------------------------------------------------------------ house emblems and allies
def emblem_parts(house, colour):
    dark = scale(colour, 0.55)
    light = mix(colour, (255, 255, 255), 0.35)
    gold = (226, 182, 86)
    shield = [(0, -25), (22, -19), (22, 2), (0, 25), (-22, 2), (-22, -19)]
    p = [poly(shield, scale(colour, 0.75), height=1.0),
         poly([(x * 0.82, y * 0.82 - 0.5) for x, y in shield], colour, height=1.6)]
    if house == 0:  # Valorne: a hawk with spread wings
        p += [poly([(0, -13), (5, -6), (18, -10), (10, 2), (4, 0), (3, 12), (0, 16), (-3, 12), (-4, 0),
                    (-10, 2), (-18, -10), (-5, -6)], light, height=2.6)]
        p += [circle(0, -9, 2.6, gold, height=3.0)]
    elif house == 1:  # Draskar: a horned skull
        p += [poly([(-6, -6), (-16, -16), (-12, -4)], gold, height=2.8), poly([(6, -6), (16, -16), (12, -4)], gold, height=2.8)]
        p += [ellipse(0, -1, 8, 9, light, height=2.6)]
        p += [circle(-3.2, -2, 2.0, dark, height=2.8), circle(3.2, -2, 2.0, dark, height=2.8)]
        p += [poly([(-4, 7), (4, 7), (3, 11), (-3, 11)], light, height=2.7)]
    elif house == 2:  # Qirell: a coiled serpent around an eye
        p += [Part_ring(0, 0, 12, 3.0, light)]
        p += [ellipse(0, 0, 7, 4.5, (240, 240, 210), height=2.8), circle(0, 0, 2.6, dark, height=3.0)]
        p += [poly([(10, -9), (16, -14), (14, -6)], light, height=2.8)]
    else:  # no house: a compass star
        p += [poly([(0, -16), (3, -3), (16, 0), (3, 3), (0, 16), (-3, 3), (-16, 0), (-3, -3)], light, height=2.6)]
        p += [circle(0, 0, 3, gold, height=3.0)]
    return p


class Part_ring:
    """A ring (annulus) shape for the rasteriser."""

    def __init__(self, cx, cy, r, w, colour):
        from gfx import Part
        self.base = Part("ellipse", (cx, cy, r, r), colour, height=2.6)
        self.cx, self.cy, self.r, self.w = cx, cy, r, w
        for k in ("kind", "geom", "colour", "height", "team", "thin", "tex", "dome", "light"):
            setattr(self, k, getattr(self.base, k))

    def contains(self, u, v):
        d = math.hypot(u - self.cx, v - self.cy)
        return self.r - self.w <= d <= self.r

    def dome_at(self, u, v):
        return 0.0


def emblem(house, w=55, h=56):
    colours = [(70, 100, 200), (180, 50, 40), (60, 150, 70), (150, 146, 136)]
    b, _ = render(emblem_parts(house, colours[house]), w, h, cx=w / 2.0, cy=h / 2.0, shadow=(2, 2),
                  scale_=min(w / 55.0, h / 56.0))
    return b


def ally(kind):
    lay = backdrop()
    if kind == "tavaris":  # a lesser house: a silver tower
        p = [rect(-3, -8, 3, 8, (200, 200, 210), height=2.0), poly([(-5, -8), (0, -13), (5, -8)], (160, 170, 200), height=2.4),
             rect(-6, 6, 6, 9, (140, 140, 150), height=1.6)]
    elif kind == "guild":  # the drift guild: a winged sail
        p = [poly([(-10, 4), (0, -9), (10, 4), (0, 1)], (150, 200, 220), height=2.0),
             circle(0, 5, 2.5, (230, 200, 120), height=2.4)]
    else:  # the sandborn: a crysknife over dunes
        p = [poly([(-12, 8), (-4, 3), (4, 6), (12, 2), (12, 9), (-12, 9)], PAL["sand"], height=1.4),
             poly([(-2, 2), (2, 2), (1, -9), (0, -11), (-1, -9)], (240, 236, 220), height=2.4),
             rect(-4, 2, 4, 4, (120, 80, 50), height=2.6)]
    b, _ = render(p, 32, 24, cx=16, cy=12, shadow=(1, 1))
    from gfx import paste
    paste(lay, b)
    return lay


def generate():
    save_sheet("pics\\pics.bmp", [build_picture(c) for c in range(50)], 32, 24, ORIGIN)
    save_sheet("pics\\upgrades.bmp", [upgrade_picture(70 + k) for k in range(30)], 32, 24, ORIGIN)
    save_sheet("pics\\emblems.bmp", [emblem(k) for k in range(4)], 55, 56, ORIGIN)
    for name in ("tavaris", "guild", "sandborn"):
        save_sheet("pics\\ally%s.bmp" % name, [ally(name)], 32, 24, ORIGIN)
