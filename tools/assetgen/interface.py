# In-game interface pictures: top bar, sidebar, panels, buttons, cursors, markers, flags and small status icons.
import math

import ui
from gfx import (PAL, Layer, circle, clamp, ellipse, hash2, line, mix, poly, rect, render, save_sheet, scale,
                 tiny_text, tiny_text_centered, tiny_width)

ORIGIN = "tools/assetgen/interface.py"


def save(name, layers, w, h):
    save_sheet("pics\\%s.bmp" % name, layers if isinstance(layers, list) else [layers], w, h, ORIGIN)


# ------------------------------------------------------------------ top bar and sidebar
def menubarleft():
    lay = ui.new(360, 64)
    ui.panel(lay, 0, 0, 359, 63, rivets=False, seed=11)
    ui.button(lay, 21, 1, 91, 16, "ADVISOR")
    ui.button(lay, 108, 1, 178, 16, "OPTIONS")
    ui.inset(lay, 244, 2, 320, 16)
    ui.inset(lay, 4, 19, 358, 62)  # notice window: a clear pixel round the game's clip (7, 22)-(355, 59)
    for x in (266, 291):
        lay.put(x, 7, ui.GOLD)
        lay.put(x, 11, ui.GOLD)
    return lay


def menubar_trim(w, h, side):
    """Owner-colour trim of a top-bar cap (drawn centred over it): a stripe under the buttons and
    small tabs at the ends."""
    lay = Layer(w, h)
    xs = range(162, 318) if side == "left" else range(6, 200)
    top = 17 if side == "left" else 18  # the left stripe stays above the notice window
    for x in xs:
        lay.put(x, top, (210, 210, 210))
        lay.put(x, top + 1, (150, 150, 150))
    if side == "right":
        for x in range(4, 56):
            lay.put(x, 61, (210, 210, 210))
            lay.put(x, 62, (150, 150, 150))
    return lay


def menubarcenter():
    lay = ui.new(200, 64)
    ui.panel(lay, 0, 0, 199, 63, rivets=False, seed=12)
    for y in range(0, 64):  # the seams of a tiled bar should not show: drop the side rims
        lay.put(0, y, scale(ui.BASE, 1.0))
        lay.put(199, y, scale(ui.BASE, 1.0))
        lay.put(1, y, scale(ui.BASE, 1.05))
        lay.put(198, y, scale(ui.BASE, 0.95))
    for x in range(10, 190, 20):
        ui.rivet(lay, x, 8)
        ui.rivet(lay, x, 54)
    for x in range(4, 196):
        lay.put(x, 30, scale(ui.BASE, 0.7))
        lay.put(x, 31, scale(ui.BASE, 1.3))
    return lay


def menubarright():
    lay = ui.new(320, 64)
    ui.panel(lay, 0, 0, 319, 63, rivets=False, seed=13)
    ui.inset(lay, 256, 2, 317, 14)  # credits odometer
    ui.label(lay, 220, 6, "CREDITS", ui.TEXT_DIM)
    ui.inset(lay, 76, 31, 112, 61)  # pointer cell readout, clear of its digits
    ui.label(lay, 62, 37, "X", ui.TEXT_DIM)
    ui.label(lay, 62, 53, "Y", ui.TEXT_DIM)
    ui.inset(lay, 205, 38, 236, 61)  # worm warning
    ui.inset(lay, 253, 39, 287, 61)  # demolish
    ui.inset(lay, 288, 36, 318, 61)  # retreat flag
    return lay


def sidebar():
    lay = ui.new(133, 416)
    ui.panel(lay, 0, 0, 132, 415, rivets=True, seed=14)
    # The panel ends under the repair and cancel buttons; the menu well holds
    # seven rows of icons and starts above the mode sign and the hot-key page.
    ui.inset(lay, 3, 2, 129, 86)       # selected building / group panel and statistics
    ui.inset(lay, 3, 88, 129, 286)     # build menu and the hot-key or spending page
    ui.inset(lay, 1, 288, 131, 415)    # minimap well
    return lay


def sidebar_trim():
    lay = Layer(133, 416)
    for y in range(6, 410):
        for x in (1, 131):
            lay.put(x, y, (190, 190, 190))
    for x in range(6, 127):
        lay.put(x, 87, (200, 200, 200))
    return lay


def sidebarbg():
    lay = ui.new(133, 200)
    ui.panel(lay, 0, 0, 132, 199, rivets=False, seed=15)
    for x in range(0, 133):  # tiles stack vertically without seams
        lay.put(x, 0, scale(ui.BASE, 1.0))
        lay.put(x, 199, scale(ui.BASE, 1.0))
    for y in range(10, 200, 40):
        ui.rivet(lay, 6, y)
        ui.rivet(lay, 125, y)
    ui.inset(lay, 14, 8, 118, 190, colour=scale(ui.BASE, 0.55))
    return lay


def tipbox():
    lay = ui.new(131, 112)
    ui.panel(lay, 0, 0, 130, 111, seed=16)
    ui.inset(lay, 4, 7, 126, 100, colour=(54, 46, 34))  # a clear pixel above the first tip line
    ui.label(lay, 46, 1, "ADVISOR", ui.GOLD)
    return lay


def options_panel():
    lay = ui.new(243, 64)
    ui.panel(lay, 0, 0, 242, 63, seed=17)
    ui.label(lay, 104, 11, "SOUND")
    ui.bar_slot(lay, 140, 6, 242 - 1, 21)
    ui.label(lay, 104, 29, "MUSIC")
    ui.bar_slot(lay, 140, 24, 242 - 1, 39)
    ui.check_box(lay, 24, 35, 7, False)  # the leave-game box: screen x 38..44, y 35..41
    ui.label(lay, 36, 36, "LEAVE GAME")
    ui.label(lay, 124, 47, "VERBOSE")
    ui.check_box(lay, 161, 43, 14, False)
    ui.button(lay, 200, 42, 240, 58, "CLOSE")
    ui.label(lay, 8, 8, "OPTIONS", ui.GOLD)
    return lay


def ventai():
    lay = ui.new(356, 64)
    ui.panel(lay, 0, 0, 355, 63, seed=18)
    ui.inset(lay, 4, 4, 290, 59, colour=(54, 46, 34))
    ui.button(lay, 298, 36, 344, 54, "CLOSE")
    ui.label(lay, 298, 10, "ADVISOR", ui.GOLD)
    ui.label(lay, 298, 20, "CELL INFO", ui.TEXT_DIM)
    return lay


def bar_frame(w, h):
    lay = ui.new(w, h)
    ui.panel(lay, 0, 0, w - 1, h - 1, rivets=False, seed=19)
    ui.inset(lay, 2, 3, w - 3, h - 4, colour=(26, 22, 18))
    return lay


# ------------------------------------------------------------------ buttons
ORDER_BUTTONS = ["move", "attack", "deploy", "patrol", "protect", "guard", "stop", "retreat", "harvest", "return",
                 "launch", "repair", "airlift"]


def big_button(lines, icon):
    lay = ui.new(58, 48)
    ui.button(lay, 0, 0, 57, 47, "")
    icon(lay)
    for i, t in enumerate(lines):
        tiny_text_centered(lay, 29, 32 + i * 7, t, ui.TEXT, shadow=ui.EDGE)
    return lay


def icon_arrow_up(lay):
    ui.arrow(lay, 29, 15, "up", 14, 14)


def icon_hands(lay):
    for dx in (-5, 5):
        for y in range(10, 20):
            for x in range(29 + dx - 3, 29 + dx + 4):
                lay.put(x, y, (214, 178, 120) if (x + y) % 5 else (170, 130, 80))
    for x in range(22, 37):
        lay.put(x, 14, ui.EDGE)


def icon_rocket(lay):
    for y in range(6, 24):
        w = 2 if y > 8 else 1
        for x in range(29 - w, 30 + w):
            lay.put(x, y, (230, 226, 214))
    for x in range(25, 34):
        lay.put(x, 21, (200, 60, 40))
    for y in range(24, 27):
        lay.put(29, y, PAL["fire_mid"])


def flag_icon(lay, lit, ox=0, oy=0):
    pole = (90, 80, 70)
    for y in range(4 + oy, 21 + oy):
        lay.put(11 + ox, y, pole)
    for y in range(0, 7):
        for x in range(0, 11):
            wave = int(1.2 * math.sin(x * 0.7 + (1.5 if lit else 0)))
            lay.put(12 + ox + x, 4 + oy + y + wave, (250, 230, 90) if lit else (220, 190, 90))


def icon_button(draw, lit):
    lay = ui.new(32, 24)
    ui.button(lay, 0, 0, 31, 23, "", lit=lit)
    draw(lay, lit)
    return lay


def draw_flag(lay, lit):
    flag_icon(lay, lit, ox=1, oy=1)


def draw_demolish(lay, lit):
    for i in range(12):
        lay.put(8 + i, 18 - i, (120, 110, 96))
        lay.put(9 + i, 18 - i, (160, 150, 130))
    for y in range(4, 11):
        for x in range(17, 26):
            lay.put(x, y, (200, 190, 170) if lit else (170, 160, 140))
    for x in range(4, 28, 3):
        lay.put(x, 20, (240, 200, 60) if lit else (200, 160, 60))


def draw_harvies(lay, lit):
    body = (214, 190, 130) if lit else (180, 160, 110)
    for y in range(7, 17):
        for x in range(6, 22):
            lay.put(x, y, body)
    for x in range(6, 22, 2):
        lay.put(x, 17, ui.EDGE)
        lay.put(x, 6, ui.EDGE)
    for y in range(5, 19):
        for x in range(22, 26):
            lay.put(x, y, (140, 140, 130))
    for y in range(9, 14):
        for x in range(8, 17):
            lay.put(x, y, PAL["spice"])


def blip(k):
    lay = Layer(32, 32)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            for ring in range(3):
                r = (k * 2.2 + ring * 5.0) % 15
                if abs(d - r) < 0.8:
                    v = 1.0 - r / 15.0
                    lay.put(x, y, (int(120 + 130 * v), int(200 * v + 40), int(60 * v + 20)))
    for y in range(14, 18):
        for x in range(14, 18):
            lay.put(x, y, (250, 220, 140))
    return lay


def unitretreat(k):
    lay = ui.new(32, 24)
    ui.inset(lay, 0, 0, 31, 23)
    text = ["OFF", "25%", "50%", "75%", "FLAG"][k]
    fill = [0, 0.25, 0.5, 0.75, 1.0][k]
    for x in range(3, 3 + int(26 * fill)):
        for y in range(17, 21):
            lay.put(x, y, (220, 160, 60) if k < 4 else (230, 210, 90))
    tiny_text_centered(lay, 16, 9, text, ui.TEXT, shadow=ui.EDGE)
    return lay


def formation(on):
    lay = ui.new(24, 24)
    ui.button(lay, 0, 0, 23, 23, "", lit=on)
    for cx, cy in ((12, 7), (7, 15), (17, 15), (12, 15)):
        for y in range(cy - 1, cy + 2):
            for x in range(cx - 1, cx + 2):
                lay.put(x, y, (255, 240, 190) if on else (210, 190, 150))
    return lay


def button_switch(on):
    lay = ui.new(16, 16)
    ui.check_box(lay, 1, 1, 14, on)
    return lay


# ------------------------------------------------------------------ markers and cursors
def selected(k):
    """Selection brackets closing in on the 16 x 16 square around a point."""
    lay = Layer(16, 16)
    off = max(0, 6 - k) * 0 + 0
    inset = (12 - k) * 0.5 if k < 12 else 0
    i = int(round(inset * 0.55))
    c = (255, 255, 255) if k % 2 == 0 else (230, 230, 200)
    lo, hi = i, 15 - i
    for d in range(0, 4):
        for (x, y) in ((lo + d, lo), (lo, lo + d), (hi - d, lo), (hi, lo + d),
                       (lo + d, hi), (lo, hi - d), (hi - d, hi), (hi, hi - d)):
            lay.put(x, y, c)
    return lay


def carots(k):
    lay = Layer(7, 10)
    colour = (236, 206, 150) if k == 0 else (150, 140, 128)
    for row in (1, 5):
        for i in range(4):
            x0 = 3 - i if i < 4 else 0
            lay.put(3 - i, row + i, colour)
            lay.put(3 + i, row + i, colour)
    return lay


def centroid():
    lay = Layer(15, 11)
    c = (250, 230, 140)
    for x in range(15):
        if abs(x - 7) > 2:
            lay.put(x, 5, c)
    for y in range(11):
        if abs(y - 5) > 2:
            lay.put(7, y, c)
    lay.put(7, 5, (255, 255, 255))
    return lay


def picdestination():
    lay = ui.new(32, 24)
    ui.inset(lay, 0, 0, 31, 23)
    for y in range(24):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 14)
            if abs(d - 5.5) < 0.8 or abs(d - 2.5) < 0.7:
                lay.put(x, y, (220, 60, 40))
    flag_icon(lay, True, ox=5, oy=-2)
    return lay


def cursornormal():
    """Pointer arrow whose tip sits on the picture centre (the game draws pictures centred)."""
    lay = Layer(24, 32)
    tip_x, tip_y = 12, 16
    shape = ["X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X", "X....XXXX",
             "X..X.X", "X.X X.X", "XX  X.X", "X    X.X", "      XX"]
    for r, row in enumerate(shape):
        for c, ch in enumerate(row):
            if ch == "X":
                lay.put(tip_x + c, tip_y + r, (30, 22, 14))
            elif ch == ".":
                lay.put(tip_x + c, tip_y + r, mix((255, 236, 180), (214, 160, 70), r / 12.0))
    return lay


def cursoractive():
    lay = Layer(16, 16)
    for y in range(16):
        for x in range(16):
            d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
            if abs(d - 5.5) < 0.75:
                lay.put(x, y, (255, 255, 255))
    for i in (1, 2, 3, 12, 13, 14):
        lay.put(i, 8, (255, 255, 255))
        lay.put(8, i, (255, 255, 255))
    lay.put(8, 8, (255, 255, 255))
    return lay


def cursorcancel():
    lay = Layer(16, 16)
    for y in range(16):
        for x in range(16):
            d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
            u, v = x + 0.5 - 8, y + 0.5 - 8
            if abs(d - 6) < 1.0 or (d < 6 and abs(u - v) < 1.0):
                lay.put(x, y, (230, 40, 30))
            elif abs(d - 6) < 1.8:
                lay.put(x, y, (80, 16, 12))
    return lay


def flag(k):
    """A waving pennant in light grey so the owner's colour tints it."""
    lay = Layer(8, 8)
    for y in range(8):
        lay.put(1, y, (110, 100, 90))
    for x in range(2, 8):
        wave = math.sin(x * 1.1 - k * math.pi / 2) * 0.9
        for y in range(1, 5):
            yy = int(round(y + wave * (x - 1) / 6.0))
            g = 235 if (x + k) % 3 else 190
            lay.put(x, yy, (g, g, g))
    return lay


def mixer(k, frames, colour):
    """A small dial that fills clockwise as a cooldown runs."""
    lay = Layer(8, 8)
    fill = k / float(frames - 1)
    for y in range(8):
        for x in range(8):
            u, v = x + 0.5 - 4, y + 0.5 - 4
            d = math.hypot(u, v)
            if d > 3.8:
                continue
            a = (math.atan2(u, -v) / (2 * math.pi)) % 1.0
            if d > 3.0:
                lay.put(x, y, (40, 34, 28))
            elif a <= fill and fill > 0:
                lay.put(x, y, colour)
            else:
                lay.put(x, y, (70, 62, 52))
    return lay


def scroll_arrow(direction, w, h):
    lay = Layer(w, h)
    ui.arrow(lay, w / 2.0, h / 2.0, direction, (w if direction in ("left", "right") else h) - 4,
             (h if direction in ("left", "right") else w) - 4)
    return lay


def text_picture(text, w, h):
    lay = Layer(w, h)
    tw = tiny_width(text)
    tiny_text(lay, (w - tw) // 2, (h - 5) // 2, text, ui.GOLD, shadow=ui.EDGE)
    return lay


def generate():
    save("menubarleft", menubarleft(), 360, 64)
    save("menubarcenter", menubarcenter(), 200, 64)
    save("menubarright", menubarright(), 320, 64)
    save("menubarleft-m", menubar_trim(320, 64, "left"), 320, 64)
    save("menubarright-m", menubar_trim(320, 64, "right"), 320, 64)
    save("sidebar-old", sidebar(), 133, 416)
    save("sidebar-m-old", sidebar_trim(), 133, 416)
    save("sidebarbg", sidebarbg(), 133, 200)
    save("tipbox", tipbox(), 131, 112)
    save("options", options_panel(), 243, 64)
    save("ventai", ventai(), 356, 64)
    save("healthbar", bar_frame(52, 24), 52, 24)
    save("spicebar", bar_frame(50, 22), 50, 22)
    # The cancel and order buttons stand in the sidebar's right column, whose
    # centre is 30 pixels from the screen edge: drawn 46 wide in their 58-wide
    # cells (the rest masked), they stay inside the sidebar's wells.
    cancel = ui.new(58, 24)
    ui.button(cancel, 6, 0, 51, 23, "CANCEL")
    save("buttoncancelqueue", cancel, 58, 24)
    for name in ORDER_BUTTONS:
        lay = ui.new(58, 12)
        ui.button(lay, 6, 0, 51, 11, name.upper())
        save("button" + name, lay, 58, 12)
    save("buttonupgrade", big_button(["RESEARCH"], icon_arrow_up), 58, 48)
    save("buttonally", big_button(["FORM", "ALLIANCE"], icon_hands), 58, 48)
    save("buttonbuildandlaunch", big_button(["BUILD AND", "LAUNCH"], icon_rocket), 58, 48)
    save("buttonswitch", [button_switch(False), button_switch(True)], 16, 16)
    save("retreatflag", [icon_button(draw_flag, False), icon_button(draw_flag, True)], 32, 24)
    save("demolish", [icon_button(draw_demolish, False), icon_button(draw_demolish, True)], 32, 24)
    save("harvies", [icon_button(draw_harvies, False), icon_button(draw_harvies, True)], 32, 24)
    save("blip", [blip(k) for k in range(6)], 32, 32)
    save("unitretreat", [unitretreat(k) for k in range(5)], 32, 24)
    save("formation", [formation(False), formation(True)], 24, 24)
    save("selected", [selected(k) for k in range(13)], 16, 16)
    save("carots", [carots(0), carots(1)], 7, 10)
    save("centroid", centroid(), 15, 11)
    save("picdestination", picdestination(), 32, 24)
    save("cursornormal", cursornormal(), 24, 32)
    save("cursoractive", cursoractive(), 16, 16)
    save("cursorcancel", cursorcancel(), 16, 16)
    save("scrollright", scroll_arrow("right", 18, 22), 18, 22)
    save("scrollleft", scroll_arrow("left", 18, 22), 18, 22)
    save("scrolldown", scroll_arrow("down", 22, 18), 22, 18)
    save("scrollup-old", scroll_arrow("up", 22, 18), 22, 18)
    for name, text, w, h in (("textbuildit", "BUILD IT", 47, 8), ("textplaceit", "PLACE IT", 46, 8),
                             ("textorder", "ORDER", 32, 8), ("textupgrade", "UPGRADE", 40, 8),
                             ("textalliance", "ALLIANCE", 43, 6), ("texthire", "HIRE", 24, 8)):
        save(name, text_picture(text, w, h), w, h)
    save("flag", [flag(k) for k in range(4)], 8, 8)
    save("mixer", [mixer(k, 10, (170, 166, 156)) for k in range(10)], 8, 8)
    save("spicemixer", [mixer(k, 11, PAL["spice"]) for k in range(11)], 8, 8)
