# Projectiles, impacts, explosions, smoke, gas, the sandworm strike and wrecks (the "explosions" folder).
import math

from gfx import (PAL, Layer, circle, ellipse, line, mix, poly, rect, render, rng, save_sheet, scale,
                 silhouette, clamp, hash2)

ORIGIN = "tools/assetgen/effects.py"

FIRE_RAMP = [(0.80, (255, 250, 220)), (0.62, (255, 226, 120)), (0.45, (250, 160, 50)),
             (0.30, (214, 90, 30)), (0.18, (140, 54, 26))]
GAS_RAMP = [(0.75, (220, 255, 200)), (0.55, (150, 230, 110)), (0.38, (96, 190, 90)),
            (0.22, (120, 90, 160)), (0.1, (80, 60, 110))]
PLASMA_RAMP = [(0.7, (230, 255, 250)), (0.5, (130, 250, 220)), (0.3, (60, 200, 180)), (0.15, (40, 120, 130))]


def heat_colour(h, ramp, smoke):
    for lim, c in ramp:
        if h >= lim:
            return c
    return smoke


def fireball(w, h, t, seed, size=1.0, ramp=FIRE_RAMP, smoke=True, puffs=9, rise=2.0, spread=1.0):
    """One frame of a blast at time t in 0..1: hot puffs swell, cool to smoke and break up."""
    r = rng(seed)
    cx, cy = w / 2.0, h / 2.0
    pts = []
    for i in range(puffs):
        a = r.random() * 2 * math.pi
        d = r.random() ** 0.7 * 0.38 * min(w, h) * size * spread
        pts.append((math.cos(a) * d, math.sin(a) * d, (0.2 + 0.16 * r.random()) * min(w, h) * size,
                    0.7 + 0.3 * r.random()))
    lay = Layer(w, h)
    grow = 0.45 + 0.75 * math.sqrt(t)
    for y in range(h):
        for x in range(w):
            best, heat = 0.0, 0.0
            for dx, dy, r0, h0 in pts:
                px = cx + dx * (0.4 + 0.9 * t)
                py = cy + dy * (0.4 + 0.9 * t) - rise * t
                rad = r0 * grow
                d = math.hypot(x + 0.5 - px, y + 0.5 - py) / rad
                if d < 1.0:
                    v = 1.0 - d
                    if v > best:
                        best = v
                    heat = max(heat, v * h0 * (1.0 - t) ** 1.3 * 1.25)
            if best <= 0:
                continue
            cut = 0.08 + 0.55 * t * t + 0.12 * hash2(x, y, seed)
            if best < cut:
                continue
            smoke_c = scale(PAL["smoke"], 0.7 + 0.6 * best) if smoke else None
            c = heat_colour(heat, ramp, smoke_c)
            if c is None:
                continue
            lay.put(x, y, c)
    return lay


def blast_frames(w, h, n, seed, **kw):
    return [fireball(w, h, (i + 0.5) / n, seed, **kw) for i in range(n)]


def glow_dot(size, core, mid, edge):
    lay = Layer(size, size)
    c = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
            if d < 0.45:
                lay.put(x, y, core)
            elif d < 0.8:
                lay.put(x, y, mid)
            elif d < 1.05:
                lay.put(x, y, edge)
    return lay


def missile(w, h, length, body, fin, flame=True, shadow_only=False):
    """A missile pointing right (the engine rotates projectiles to their heading)."""
    half = h / 2.0
    p = []
    if flame:
        p += [ellipse(-length / 2 - 1.0, 0, 2.0, half * 0.45, PAL["fire_mid"], height=1.0, light=False),
              ellipse(-length / 2 - 0.4, 0, 1.0, half * 0.3, PAL["fire"], height=1.2, light=False)]
    p += [poly([(-length / 2, -half * 0.45), (length / 2 - 2, -half * 0.45), (length / 2, 0),
                (length / 2 - 2, half * 0.45), (-length / 2, half * 0.45)], body, height=2.0)]
    p += [poly([(-length / 2, -half * 0.95), (-length / 2 + 3, -half * 0.4), (-length / 2 + 3, half * 0.4),
                (-length / 2, half * 0.95)], fin, height=2.2)]
    b, _ = render(p, w, h, outline=False, shadow=None, ss=4)
    if shadow_only:
        return silhouette(b, (24, 22, 20))
    return b


def sonic_ring():
    lay = Layer(16, 16)
    for y in range(16):
        for x in range(16):
            d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
            v = max(0.0, 1.0 - abs(d - 5.0) / 2.4) * 0.85 + max(0.0, 1.0 - d / 3.0) * 0.4
            if v > 0.12:
                g = int(clamp(60 + 195 * v))
                lay.put(x, y, (g, g, g))
    return lay


def flak_puff(k, shadow=False):
    r = rng(700 + k)
    lay = Layer(12, 12)
    pts = [(6 + r.uniform(-2, 2), 6 + r.uniform(-2, 2), r.uniform(2.0, 3.4)) for _ in range(4)]
    for y in range(12):
        for x in range(12):
            v = max(1.0 - math.hypot(x + 0.5 - px, y + 0.5 - py) / rr for px, py, rr in pts)
            if v > 0.1 + 0.15 * hash2(x, y, k):
                if shadow:
                    lay.put(x, y, (26, 24, 22))
                else:
                    lit = 1.0 if x + y < 11 else 0.8
                    lay.put(x, y, scale((70, 66, 62), (0.8 + 0.6 * v) * lit))
    return lay


def flakfire(facing):
    a = math.radians(45 * facing)
    p = [poly([(1, -1.2), (7.5, -3.2), (6.0, 0), (7.5, 3.2), (1, 1.2)], PAL["fire_mid"], height=1.0, light=False),
         poly([(1.5, -0.6), (6.0, -1.2), (5.0, 0), (6.0, 1.2), (1.5, 0.6)], PAL["fire"], height=1.2, light=False)]
    b, _ = render(p, 16, 16, angle=45 * facing, outline=False, shadow=None, ss=4)
    return b


def sandworm(t_index):
    """The worm's strike: sand heaves, the maw opens and snaps shut, sand falls back."""
    lay = Layer(24, 24)
    open_ = (0.25, 0.75, 1.0, 0.6, 0.15)[t_index]
    r = rng(500 + t_index)
    sand = [PAL["sand_lt"], PAL["sand"], PAL["sand_dk"], PAL["ochre"]]
    ring = 6.0 + 2.5 * t_index
    for y in range(24):
        for x in range(24):
            d = math.hypot(x + 0.5 - 12, y + 0.5 - 12)
            if d < 7.5 * open_:
                lay.put(x, y, (44, 24, 20) if d < 5.5 * open_ else (150, 96, 80))
            elif d < ring and r.random() < 0.75:
                c = sand[r.randrange(len(sand))]
                lit = -((x - 12) + (y - 12)) / (d + 0.1)
                lay.put(x, y, scale(c, 0.9 + 0.15 * lit))
            elif d < ring + 2.0 and r.random() < 0.3:
                lay.put(x, y, sand[r.randrange(len(sand))])
    if open_ > 0.4:  # teeth around the maw
        for k in range(10):
            a = k * 2 * math.pi / 10
            rr = 6.4 * open_
            x, y = 12 + math.cos(a) * rr, 12 + math.sin(a) * rr
            lay.put(int(x), int(y), (240, 230, 200))
    return lay


def spice_blow(t_index):
    cols = [PAL["spice_lt"], PAL["spice"], PAL["spice_dk"], PAL["sand"], PAL["sand_lt"]]
    lay = Layer(48, 48)
    r = rng(600 + t_index)
    t = (t_index + 0.5) / 5
    for k in range(520):
        a = r.random() * 2 * math.pi
        d = (r.random() ** 0.6) * (6 + 18 * t)
        x, y = 24 + math.cos(a) * d, 24 + math.sin(a) * d * 0.9 - 6 * t * (1 - t)
        if r.random() < 0.55 + 0.4 * (1 - t):
            lay.put(int(x), int(y), cols[r.randrange(len(cols))])
    core = fireball(48, 48, t, 601, size=0.55, ramp=[(0.6, (255, 220, 150)), (0.35, (240, 150, 60)),
                                                     (0.2, (200, 110, 50))], smoke=False)
    from gfx import paste
    paste(lay, core)
    return lay


def smoke_frames():
    frames = []
    for k in range(4):
        lay = Layer(16, 20)
        for i in range(5):
            phase = (i + k / 4.0) / 5.0
            cy = 17 - phase * 16
            cx = 8 + math.sin(phase * 5 + i) * 1.5
            rad = 1.5 + phase * 3.2
            for y in range(20):
                for x in range(16):
                    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                    if d < rad and hash2(x, y, 80 + i) > phase * 0.55:
                        g = 0.55 + 0.5 * (1 - d / rad) + 0.25 * (1 - phase)
                        lay.put(x, y, scale(PAL["smoke"], g))
        frames.append(lay)
    return frames


def body_picture():
    """A fallen soldier in light grey so the owner's colour tints it."""
    p = [ellipse(-0.2, 0, 2.6, 1.3, (200, 200, 200), height=1.0), circle(2.6, 0.2, 1.0, (230, 230, 230), height=1.4),
         line(-2.5, -0.8, -3.6, -1.8, 0.8, (180, 180, 180), height=1.0, thin=True),
         line(0.5, 1.0, 1.5, 2.6, 0.8, (180, 180, 180), height=1.0, thin=True)]
    b, _ = render(p, 8, 8, angle=20, ss=4, shadow=None)
    return b


def plane_wreck(kind):
    r = rng(800 + kind)
    dark = (70, 62, 54)
    if kind == 0:
        p = [rect(-6, -1.8, 5, 1.8, (110, 100, 86), r=1.2, height=1.2),
             poly([(-3, 1.5), (1, 1.5), (-1, 6), (-4, 6)], dark, height=1.0),
             poly([(-3, -1.5), (1, -1.5), (-2, -5), (-4, -5)], dark, height=1.0)]
    else:
        p = [poly([(-6, -1), (4, -1.5), (6, 0), (4, 1.5), (-6, 1)], (110, 100, 86), height=1.2),
             poly([(-1, 1.2), (2, 1.2), (0, 6), (-2, 6)], dark, height=1.0),
             poly([(-1, -1.2), (1, -1.2), (3, -4), (1, -4)], dark, height=1.0)]
    p += [circle(r.uniform(-2, 2), r.uniform(-1, 1), 1.6, (40, 34, 30), height=1.6)]
    b, _ = render(p, 16, 16, angle=15 + kind * 30, shadow=(1, 1))
    return b


def lvboom():
    return [fireball(24, 24, 0.2, 301, size=0.8, puffs=6), fireball(24, 24, 0.75, 301, size=0.8, puffs=6)]


def generate():
    save_sheet("explosions\\cannon.bmp", [glow_dot(4, (255, 250, 210), (240, 200, 110), (150, 110, 60))], 4, 4, ORIGIN)
    save_sheet("explosions\\machinegun.bmp", [glow_dot(4, (255, 255, 200), (250, 220, 90), (180, 120, 40))], 4, 4, ORIGIN)
    save_sheet("explosions\\plasma.bmp", [glow_dot(4, (230, 255, 250), (110, 240, 210), (40, 140, 140))], 4, 4, ORIGIN)
    save_sheet("explosions\\gunhit.bmp", blast_frames(16, 16, 3, 11, size=0.55, puffs=5, smoke=False), 16, 16, ORIGIN)
    save_sheet("explosions\\sonic.bmp", [sonic_ring()], 16, 16, ORIGIN)
    save_sheet("explosions\\plasmahit.bmp", blast_frames(16, 16, 2, 12, size=0.8, ramp=PLASMA_RAMP, smoke=False),
               16, 16, ORIGIN)
    save_sheet("explosions\\smallmissile.bmp", [missile(8, 4, 6, (210, 206, 196), (190, 70, 40))], 8, 4, ORIGIN)
    save_sheet("explosions\\smallmissilehit.bmp", [fireball(16, 16, 0.3, 13, size=0.7, puffs=6)], 16, 16, ORIGIN)
    save_sheet("explosions\\rocket.bmp", [missile(16, 8, 11, (220, 214, 200), (190, 70, 40))], 16, 8, ORIGIN)
    save_sheet("explosions\\rockethit.bmp", blast_frames(16, 16, 5, 14, size=0.85, puffs=7), 16, 16, ORIGIN)
    save_sheet("explosions\\flak.bmp", [flak_puff(0), flak_puff(1)], 12, 12, ORIGIN)
    save_sheet("explosions\\shadowflak.bmp", [flak_puff(0, True), flak_puff(1, True)], 12, 12, ORIGIN)
    save_sheet("explosions\\flakfire.bmp", [flakfire(f) for f in range(8)], 16, 16, ORIGIN)
    save_sheet("explosions\\deathhand.bmp", [missile(24, 8, 19, (236, 232, 222), (200, 60, 40))], 24, 8, ORIGIN)
    save_sheet("explosions\\shadowdeathhand.bmp", [missile(24, 8, 19, (0, 0, 0), (0, 0, 0), flame=False,
                                                           shadow_only=True)], 24, 8, ORIGIN)
    save_sheet("explosions\\mindgashit.bmp", blast_frames(24, 24, 5, 15, size=0.9, ramp=GAS_RAMP, smoke=False,
                                                          rise=0.5, spread=1.3), 24, 24, ORIGIN)
    save_sheet("explosions\\tankboom1.bmp", blast_frames(24, 24, 5, 16, size=0.8), 24, 24, ORIGIN)
    save_sheet("explosions\\tankboom2.bmp", blast_frames(24, 24, 5, 17, size=0.85, puffs=11), 24, 24, ORIGIN)
    save_sheet("explosions\\bigboom1.bmp", blast_frames(24, 24, 5, 18, size=1.0, puffs=12, rise=3.0), 24, 24, ORIGIN)
    save_sheet("explosions\\bigboom2.bmp", blast_frames(24, 24, 5, 19, size=1.05, puffs=14, spread=1.2), 24, 24, ORIGIN)
    save_sheet("explosions\\sandworm.bmp", [sandworm(i) for i in range(5)], 24, 24, ORIGIN)
    save_sheet("explosions\\particle.bmp", [_particle()], 8, 8, ORIGIN)
    save_sheet("explosions\\body.bmp", [body_picture()], 8, 8, ORIGIN)
    save_sheet("explosions\\planewreck.bmp", [plane_wreck(0), plane_wreck(1)], 16, 16, ORIGIN)
    save_sheet("explosions\\lvboom.bmp", lvboom(), 24, 24, ORIGIN)
    save_sheet("explosions\\blowboom.bmp", [spice_blow(i) for i in range(5)], 48, 48, ORIGIN)
    save_sheet("explosions\\damaged.bmp", smoke_frames(), 16, 20, ORIGIN)


def _particle():
    lay = Layer(8, 8)
    for y in range(8):
        for x in range(8):
            d = math.hypot(x + 0.5 - 4, y + 0.5 - 4)
            if d < 1.3:
                lay.put(x, y, (255, 255, 255))
            elif d < 2.1:
                lay.put(x, y, (170, 170, 170))
    return lay
