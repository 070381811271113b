# Title, planet, main-menu entries, options screen, lobby backdrops, house pictures and the map prompt ("system" folder).
import math

import icons
import ui
from gfx import (PAL, Layer, clamp, hash2, mix, retro_mask, retro_text, rng, save_sheet, scale, tiny_text,
                 tiny_text_centered, wave_noise)

ORIGIN = "tools/assetgen/menus.py"


def save(name, layers, w, h):
    save_sheet("system\\%s.bmp" % name, layers if isinstance(layers, list) else [layers], w, h, ORIGIN)


def title():
    """The game's name in the game font, each font pixel a bevelled block: gold to rust, dark rim."""
    from gfx import retro_bitmap
    lay = Layer(295, 59)
    bm = retro_bitmap("ORKWM")
    bw, bh = bm.size
    k = min(280 // bw, 52 // bh)
    ox, oy = (295 - bw * k) // 2, (59 - bh * k) // 2
    px = bm.load()
    on = {(x, y) for y in range(bh) for x in range(bw) if px[x, y]}
    for x, y in on:  # dark rim around the letters
        for dx in range(-2, k + 2):
            for dy in range(-2, k + 2):
                lay.put(ox + x * k + dx, oy + y * k + dy, (40, 22, 12))
    for x, y in on:
        for dx in range(k):
            for dy in range(k):
                t = (y * k + dy) / float(bh * k)
                c = mix((255, 230, 150), (180, 72, 24), t)
                top = dy == 0 and (x, y - 1) not in on
                left = dx == 0 and (x - 1, y) not in on
                bottom = dy == k - 1 and (x, y + 1) not in on
                right = dx == k - 1 and (x + 1, y) not in on
                if top or left:
                    c = mix(c, (255, 252, 230), 0.65)
                elif bottom or right:
                    c = scale(c, 0.55)
                lay.put(ox + x * k + dx, oy + y * k + dy, c)
    return lay


def planet():
    """A desert world lit from the top-left, with a thin atmosphere, two moons and stars (not masked)."""
    lay = Layer(320, 240)
    r = rng(42)
    for y in range(240):
        for x in range(320):
            lay.put(x, y, (4, 4, 10))
    for _ in range(260):
        x, y = r.randrange(320), r.randrange(240)
        b = r.randrange(60, 230)
        lay.put(x, y, (b, b, min(255, b + 20)))
    cx, cy, R = 172, 128, 92
    for y in range(240):
        for x in range(320):
            dx, dy = (x + 0.5 - cx) / R, (y + 0.5 - cy) / R
            d2 = dx * dx + dy * dy
            if d2 <= 1.0:
                z = math.sqrt(1 - d2)
                light = clamp(-0.55 * dx - 0.55 * dy + 0.62 * z, 0.0, 1.0)
                lon = math.atan2(dx, z)
                band = wave_noise(lon * 40 / math.pi, dy * 30, 7, period=64, terms=12, maxf=6)
                dust = wave_noise(lon * 64 / math.pi, dy * 64, 9, period=64, terms=10, maxf=8)
                base = mix((214, 160, 96), (150, 84, 44), band)
                if dust > 0.72:
                    base = mix(base, (110, 92, 80), 0.5)
                c = scale(base, 0.08 + 1.05 * light)
                lay.put(x, y, c)
            elif d2 <= 1.05:
                k = (1.05 - d2) / 0.05
                edge = clamp(-0.6 * dx - 0.6 * dy, 0.0, 1.0)
                lay.put(x, y, mix((4, 4, 10), (230, 170, 110), k * edge * 0.8))
    for mx, my, mr, col in ((52, 48, 14, (170, 160, 150)), (280, 200, 8, (150, 130, 120))):
        for y in range(my - mr, my + mr + 1):
            for x in range(mx - mr, mx + mr + 1):
                dx, dy = (x + 0.5 - mx) / mr, (y + 0.5 - my) / mr
                d2 = dx * dx + dy * dy
                if d2 <= 1:
                    z = math.sqrt(1 - d2)
                    lay.put(x, y, scale(col, 0.1 + clamp(-0.6 * dx - 0.6 * dy + 0.6 * z, 0, 1)))
    return lay


def menu_entry(text, w, h):
    frames = []
    for lit in (False, True):
        lay = Layer(w, h)
        if lit:
            for x in range(2, w - 2):
                lay.put(x, h - 1, (250, 190, 80))
        retro_text(lay, w / 2.0, h / 2.0 - (1 if h > 17 else 0), text,
                   (255, 244, 200) if lit else (224, 176, 100), size=16, outline=(40, 24, 12),
                   grad=(250, 160, 60) if lit else (170, 100, 44))
        frames.append(lay)
    return frames


def options_screen():
    lay = ui.new(212, 211)
    ui.panel(lay, 0, 0, 211, 210, seed=21)
    cx, cy = 106, 105  # the picture is drawn centred; positions below match the options screen's hit areas
    ui.big_label(lay, cx, 16, "OPTIONS")
    ui.label(lay, 14, 42, "NAME")
    ui.inset(lay, 14, 49, 198, 63)
    ui.label(lay, 14, cy - 29, "SOUND VOLUME")
    ui.bar_slot(lay, cx - 9, cy - 35, cx + 96, cy - 17)
    ui.label(lay, 14, cy - 4, "MUSIC VOLUME")
    ui.bar_slot(lay, cx - 9, cy - 10, cx + 96, cy + 8)
    ui.label(lay, cx + 10 - ui_width("VERBOSE"), cy + 18, "VERBOSE")
    ui.check_box(lay, cx + 14, cy + 11, 17, False)
    ui.label(lay, cx - 22 - ui_width("SHIFT-ADD"), cy + 41, "SHIFT-ADD")
    ui.check_box(lay, cx - 18, cy + 34, 17, False)
    ui.label(lay, cx - 27 - ui_width("AUTO-ORDER"), cy + 65, "AUTO-ORDER")
    ui.check_box(lay, cx - 23, cy + 58, 17, False)
    ui.button(lay, cx + 52, cy + 52, cx + 87, cy + 72, "OK")
    return lay


def lobby_backdrop(kind):
    """A 640 x 480 lobby screen: slot list, game options, chat area and buttons at the lobby's hit areas."""
    lay = ui.new(640, 480)
    ui.panel(lay, 0, 0, 639, 479, seed=31)
    cx, cy = 320, 240

    def box(x0, y0, x1, y1):
        ui.inset(lay, cx + x0, cy + y0, cx + x1, cy + y1)

    if kind == "chatroom":
        ui.big_label(lay, cx + 110, cy + 190, "LOBBY")
        box(-310, -232, 20, -40)  # player slots
        ui.label(lay, cx - 304, cy - 228 - 10 + 8, "PLAYERS", ui.GOLD)
        rows = [("MAP SIZE", 47, -229, 205, -207), ("VICTORY", 47, -196, 259, -174), ("UNIT CAP", 44, -163, 90, -141),
                ("CREDITS", 73, -130, 143, -108), ("TECH LEVEL", 57, -98, 103, -76)]
        for text, x0, y0, x1, y1 in rows:
            ui.label(lay, cx + x0 - 5 - ui_width(text), cy + (y0 + y1) // 2 - 2, text)
            box(x0, y0, x1, y1)
        ui.label(lay, cx + 220, cy - 121, "START UNITS")
        ui.check_box(lay, cx + 280, cy - 128, 18, False)
        ui.label(lay, cx + 220, cy - 91, "DEEP DESERT")
        ui.check_box(lay, cx + 280, cy - 98, 18, False)
        ui.label(lay, cx + 39, cy - 36, "HOUSE", ui.GOLD)
        for i, x0 in enumerate((39, 72, 105, 138)):
            ui.button(lay, cx + x0, cy - 25, cx + x0 + 29, cy - 3, "")
            small = small_house(i, 18)
            for y in range(18):
                for x in range(18):
                    p = small.get(x, y)
                    if p[3]:
                        lay.put(cx + x0 + 6 + x, cy - 23 + y, p[:3])
        ui.label(lay, cx + 180, cy - 36, "COLOUR", ui.GOLD)
        for i, col in enumerate(((200, 60, 50), (60, 180, 70), (60, 90, 210))):
            ui.inset(lay, cx + 180, cy - 26 + i * 8, cx + 300, cy - 20 + i * 8, colour=scale(col, 0.5))
        for y, text in ((50, "RANDOM MAP"), (70, "LOAD MAP"), (106, "MAP MAKER")):
            ui.label(lay, cx + 226, cy + y - 2, text)
            ui.check_box(lay, cx + 296, cy + y - 8, 17, False)
        box(-310, -30, 20, 230)  # chat and messages
        ui.label(lay, cx - 304, cy - 26, "MESSAGES", ui.GOLD)
        ui.inset(lay, cx - 306, cy + 212, cx + 16, cy + 226, colour=(52, 44, 34))
    else:
        ui.big_label(lay, cx, 14, "JOIN A NETWORK GAME")
        box(-300, -210, 300, 60)
        ui.label(lay, cx - 294, cy - 206, "GAMES ON THE SERVER LIST", ui.GOLD)
        for i in range(12):
            y = cy - 192 + i * 20
            for x in range(cx - 296, cx + 297):
                lay.put(x, y, (52, 44, 34))
        ui.label(lay, cx - 300, cy + 80, "HOST ADDRESS")
        ui.inset(lay, cx - 220, cy + 74, cx + 120, cy + 90, colour=(52, 44, 34))
        box(-300, 100, 190, 230)
        ui.label(lay, cx - 294, cy + 104, "MESSAGES", ui.GOLD)
    return lay


def ui_width(text):
    from gfx import tiny_width
    return tiny_width(text)


def small_house(house, size=32):
    """Small house emblem for the lobby, drawn from the same emblem models."""
    return icons.emblem(house, size, size)


def house_picture(house, w, h):
    colours = [(60, 84, 170), (160, 46, 36), (52, 130, 62)]
    names = ["VALORNE", "DRASKAR", "QIRELL"]
    lay = ui.new(w, h)
    ui.panel(lay, 0, 0, w - 1, h - 1, base=scale(colours[house], 0.8), rivets=False, seed=40 + house)
    em = icons.emblem(house, 40, 41)
    for y in range(41):
        for x in range(40):
            p = em.get(x, y)
            if p[3]:
                lay.put((w - 40) // 2 + x, 3 + y, p[:3])
    tiny_text_centered(lay, w / 2.0, h - 9, names[house], (255, 240, 200), shadow=ui.EDGE)
    return lay


def launch_button(lit):
    lay = ui.new(108, 26)
    base = (150, 118, 74) if not lit else (200, 150, 60)
    ui.fill(lay, 0, 0, 107, 25, base, grain=0.08, seed=5)
    ui.frame(lay, 0, 0, 107, 25, ui.EDGE, ui.EDGE)
    ui.frame(lay, 1, 1, 106, 24, scale(base, 1.4), scale(base, 0.6))
    retro_text(lay, 54, 13, "LAUNCH", (255, 244, 200) if lit else ui.TEXT, size=16, outline=ui.EDGE)
    return lay


def back_button():
    lay = ui.new(108, 26)
    base = (150, 118, 74)
    ui.fill(lay, 0, 0, 107, 25, base, grain=0.08, seed=6)
    ui.frame(lay, 0, 0, 107, 25, ui.EDGE, ui.EDGE)
    ui.frame(lay, 1, 1, 106, 24, scale(base, 1.4), scale(base, 0.6))
    retro_text(lay, 54, 13, "BACK", ui.TEXT, size=16, outline=ui.EDGE)
    return lay


def ball():
    lay = Layer(16, 16)
    for y in range(16):
        for x in range(16):
            dx, dy = (x + 0.5 - 8) / 6.0, (y + 0.5 - 8) / 6.0
            d2 = dx * dx + dy * dy
            if d2 <= 1:
                z = math.sqrt(1 - d2)
                l = clamp(-0.5 * dx - 0.5 * dy + 0.7 * z, 0, 1)
                lay.put(x, y, scale((90, 220, 90), 0.25 + 0.95 * l))
            elif d2 <= 1.35:
                lay.put(x, y, (20, 40, 20))
    return lay


def lock():
    lay = Layer(16, 16)
    for y in range(7, 15):
        for x in range(3, 13):
            edge = x in (3, 12) or y in (7, 14)
            lay.put(x, y, (60, 44, 20) if edge else mix((240, 200, 90), (170, 120, 40), (y - 7) / 7.0))
    for a in range(0, 181, 10):
        t = math.radians(a)
        for rr in (3.5, 4.3):
            lay.put(int(round(8 + rr * math.cos(t) - 0.5)), int(round(7 - rr * math.sin(t))), (170, 170, 170))
    lay.put(7, 10, (40, 30, 20))
    lay.put(8, 10, (40, 30, 20))
    lay.put(7, 11, (40, 30, 20))
    return lay


def mapload():
    lay = ui.new(212, 61)
    ui.panel(lay, 0, 0, 211, 60, seed=51)
    ui.label(lay, 10, 9, "LOAD MAP - TYPE ITS NAME, THEN ENTER", ui.GOLD)
    ui.inset(lay, 14, 26, 198, 44, colour=(40, 34, 26))
    return lay


def generate():
    save("titlekwm", title(), 295, 59)
    save("bigplan", planet(), 320, 240)
    save("menuskirmish", menu_entry("SKIRMISH", 86, 16), 86, 16)
    save("menunetwork", menu_entry("NETWORK", 84, 16), 84, 16)
    save("menuoptions", menu_entry("OPTIONS", 74, 21), 74, 21)
    save("menuexit", menu_entry("EXIT GAME", 102, 16), 102, 16)
    save("options", options_screen(), 212, 211)
    for i, name in enumerate(("valorne", "draskar", "qirell", "observer")):
        save("small" + name, small_house(i), 32, 32)
    save("chatroom", lobby_backdrop("chatroom"), 640, 480)
    save("join", lobby_backdrop("join"), 640, 480)
    save("launch", [launch_button(False), launch_button(True)], 108, 26)
    save("back", back_button(), 108, 26)
    save("housevalorne", house_picture(0, 83, 63), 83, 63)
    save("housedraskar", house_picture(1, 82, 63), 82, 63)
    save("houseqirell", house_picture(2, 83, 63), 83, 63)
    save("ball", ball(), 16, 16)
    save("lock", lock(), 16, 16)
    save("mapload", mapload(), 212, 61)
