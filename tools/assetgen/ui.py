# Interface drawing kit: bevelled bronze panels, recessed windows, buttons, arrows, check boxes and labels.
import math

from gfx import (PAL, Layer, clamp, hash2, mix, retro_text, scale, tiny_text, tiny_text_centered, tiny_width)

BASE = (116, 92, 62)
LIGHT = (196, 162, 110)
HILITE = (236, 210, 156)
DARK = (58, 44, 30)
EDGE = (26, 20, 14)
WELL = (34, 28, 22)
TEXT = PAL["ui_text"]
TEXT_DIM = (186, 160, 118)
GOLD = (232, 184, 84)


def new(w, h):
    return Layer(w, h)


def fill(lay, x0, y0, x1, y1, colour, grain=0.0, seed=0):
    for y in range(max(0, y0), min(lay.h, y1 + 1)):
        for x in range(max(0, x0), min(lay.w, x1 + 1)):
            c = colour
            if grain:
                c = scale(colour, 1.0 + grain * (hash2(x, y, seed) - 0.5) + grain * 0.5 * math.sin(y * 0.9 + x * 0.05))
            lay.put(x, y, c)


def frame(lay, x0, y0, x1, y1, light, dark):
    for x in range(x0, x1 + 1):
        lay.put(x, y0, light)
        lay.put(x, y1, dark)
    for y in range(y0, y1 + 1):
        lay.put(x0, y, light)
        lay.put(x1, y, dark)


def panel(lay, x0, y0, x1, y1, base=BASE, rivets=True, seed=1):
    """A raised metal plate: dark rim, lit top-left bevel, shaded bottom-right bevel, brushed grain."""
    fill(lay, x0, y0, x1, y1, base, grain=0.12, seed=seed)
    frame(lay, x0, y0, x1, y1, EDGE, EDGE)
    frame(lay, x0 + 1, y0 + 1, x1 - 1, y1 - 1, scale(base, 1.45), scale(base, 0.55))
    frame(lay, x0 + 2, y0 + 2, x1 - 2, y1 - 2, scale(base, 1.18), scale(base, 0.78))
    if rivets and x1 - x0 > 20 and y1 - y0 > 14:
        for rx, ry in ((x0 + 4, y0 + 4), (x1 - 4, y0 + 4), (x0 + 4, y1 - 4), (x1 - 4, y1 - 4)):
            rivet(lay, rx, ry, base)


def rivet(lay, x, y, base=BASE):
    lay.put(x, y, scale(base, 1.6))
    lay.put(x + 1, y, scale(base, 0.9))
    lay.put(x, y + 1, scale(base, 0.9))
    lay.put(x + 1, y + 1, scale(base, 0.45))


def inset(lay, x0, y0, x1, y1, colour=WELL):
    """A recessed window: shaded top-left lip, lit bottom-right lip, dark floor."""
    fill(lay, x0, y0, x1, y1, colour, grain=0.06, seed=7)
    frame(lay, x0, y0, x1, y1, EDGE, scale(BASE, 1.5))
    frame(lay, x0 + 1, y0 + 1, x1 - 1, y1 - 1, scale(colour, 0.7), scale(colour, 1.25))


def button(lay, x0, y0, x1, y1, label, lit=False, base=None, text=None):
    base = base or ((150, 118, 74) if not lit else (196, 150, 70))
    fill(lay, x0, y0, x1, y1, base, grain=0.08, seed=3)
    frame(lay, x0, y0, x1, y1, EDGE, EDGE)
    frame(lay, x0 + 1, y0 + 1, x1 - 1, y1 - 1, scale(base, 1.4), scale(base, 0.6))
    if label:
        colour = text or ((255, 246, 210) if lit else TEXT)
        tiny_text_centered(lay, (x0 + x1 + 1) / 2.0, (y0 + y1 + 1) / 2.0, label, colour, shadow=scale(base, 0.45))


def label(lay, x, y, text, colour=TEXT, shadow=EDGE):
    return tiny_text(lay, x, y, text, colour, shadow)


def big_label(lay, cx, cy, text, colour=GOLD, grad=(196, 110, 40)):
    return retro_text(lay, cx, cy, text, colour, size=16, outline=EDGE, grad=grad)


def arrow(lay, cx, cy, direction, length, width, colour=GOLD):
    """A solid arrowhead pointing right, left, up or down, outlined dark."""
    pts = []
    for y in range(lay.h):
        for x in range(lay.w):
            u, v = x + 0.5 - cx, y + 0.5 - cy
            if direction == "left":
                u = -u
            elif direction == "up":
                u, v = -v, u
            elif direction == "down":
                u, v = v, u
            # triangle from u = -length/2 (base) to +length/2 (tip)
            t = (u + length / 2.0) / length
            if 0 <= t <= 1 and abs(v) <= (1 - t) * width / 2.0:
                pts.append((x, y, t, v))
    inside = {(x, y) for x, y, _, _ in pts}
    for x, y in inside:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if (x + dx, y + dy) not in inside:
                lay.put(x + dx, y + dy, EDGE)
    for x, y, t, v in pts:
        lay.put(x, y, scale(colour, 1.15 - 0.35 * t + (0.12 if v < 0 else -0.08)))


def check_box(lay, x0, y0, size, on):
    inset(lay, x0, y0, x0 + size - 1, y0 + size - 1)
    if on:
        k = (size - 6) / 8.0
        tick = [(0, 4), (1, 5), (2, 6), (3, 5), (4, 4), (5, 3), (6, 2), (7, 1)]
        for dx, dy in tick:
            x, y = x0 + 3 + int(dx * k), y0 + 2 + int(dy * k)
            lay.put(x, y, (250, 220, 120))
            lay.put(x, y + 1, (200, 150, 60))


def bar_slot(lay, x0, y0, x1, y1):
    inset(lay, x0, y0, x1, y1, colour=(26, 22, 18))
    for x in range(x0 + 2, x1 - 1, 10):
        lay.put(x, y1 - 2, (70, 60, 48))


def gradient_fill(lay, x0, y0, x1, y1, top, bottom):
    for y in range(y0, y1 + 1):
        c = mix(top, bottom, (y - y0) / max(1, y1 - y0))
        for x in range(x0, x1 + 1):
            lay.put(x, y, c)
