# The three house themes, written out bar by bar: each has an introduction, a theme, a variation
# of it and an ending on a held chord. Beats are counted from 0; bar n starts at beat 4 * (n - 1).
import music_voices as v
from music_score import PHRYGIAN, Score, along_mode, degree, parse_line, pitch

# Vibrato and ensemble for the lead lines: a slowly swaying delayed copy under the dry note.
VIBRATO = ["chorus", "0.6", "0.9", "25", "0.6", "5", "0.3", "-s"]


# ---------------------------------------------------------------- Valorne
HALL = ["reverb", "55", "40", "90", "100", "20"]

# Brass voicings, low to high, in D with the mixolydian C and the borrowed flat sixth.
D, C, G, BM = "D3.A3.D4.F#4", "C3.G3.C4.E4", "B2.G3.D4.G4", "B2.F#3.D4.F#4"
ASUS, A, EM, BB = "A2.E3.D4.E4", "A2.E3.C#4.E4", "B2.G3.E4.G4", "Bb2.F3.D4.F4"


def valorne():
    """D major leaning to mixolydian (C natural) at a stately 80 beats a minute: brass choir, horn
    melody, harp, timpani and a march.

    Bars 1-4: the choir swells through D C G D under a horn call. Bars 5-12: the theme on one horn
    over harp arpeggios. Bars 13-20: the theme climbs an octave higher with a second horn in thirds
    and a snare march, then turns through the flat sixth and seventh (Bb C) home to a held D chord."""
    s = Score("valorne", tempo=80, beats=84, fade_beats=2, seed=0)
    lead = s.part("horn", v.HORN, pan=0.1, level=1.0, effects=VIBRATO + HALL)
    second = s.part("second horn", v.HORN, pan=-0.3, level=0.6, effects=VIBRATO + HALL)
    choir = [s.part("brass %d" % i, v.BRASS_PAD, pan=p, level=0.6, effects=HALL)
             for i, p in enumerate((-0.5, -0.2, 0.2, 0.5))]
    tuba = s.part("tuba", v.TUBA, level=0.3, effects=HALL)
    harps = [s.part("harp %d" % i, v.HARP, pan=p, level=0.9, effects=HALL) for i, p in enumerate((-0.35, 0.35))]
    timpani = s.part("timpani", v.TIMPANI, pan=-0.15, level=1.1, effects=HALL)
    snare = s.part("snare", v.SNARE, pan=0.25, level=1.2, effects=HALL)
    crash = s.part("cymbal", v.CYMBAL, pan=0.3, level=0.5, effects=HALL)
    swell = s.part("cymbal swell", v.CYMBAL_SWELL, pan=-0.3, level=0.4, effects=HALL)

    # introduction: a crescendo bar by bar, the horn calling from afar
    for bar, chord in enumerate((D, C, G, D)):
        s.chords(choir, 4 * bar, chord + ":4", 0.4 + 0.08 * bar)
    s.line(tuba, 0, "D2:4 C2:4 G1:4 D2:4", 0.55)
    s.line(lead, 8, "r:2 D4:.5 D4:.5 A4:1 D5:2 A4:1.5", 0.55)
    s.line(timpani, 0, "D2:4 D2:4 D2:3 A2:.5 A2:.5 D2:2", 0.65)
    s.hits(timpani, 14, ["oooxxxXX"], 0.25, 0.9, pitch("A2"))

    # theme
    s.hits(crash, 16, ["x"], 1, 0.6)
    s.chords(choir, 16, " ".join(c + ":4" for c in (D, G, C, D, BM, G)) + " %s:2 %s:2 %s:4" % (ASUS, A, D), 0.6)
    s.line(tuba, 16, "D2:4 G1:4 C2:4 D2:4 B1:4 G1:4 A1:4 D2:4", 0.65)
    s.line(lead, 16, "D4:1 A4:1.5 G4:.5 A4:1 B4:1.5 A4:.5 G4:1 D5:1 C5:1.5 E5:.5 D5:1 C5:1 A4:3 r:1 "
                     "D5:1.5 C#5:.5 B4:1 F#4:1 G4:1.5 A4:.5 B4:1 D5:1 E5:2 C#5:1 A4:1 D5:4", 0.8)
    harp_chords = [("A3.D4.F#4.A4", 4), ("B3.D4.G4.B4", 4), ("C4.E4.G4.C5", 4), ("A3.D4.F#4.A4", 4),
                   ("B3.D4.F#4.B4", 4), ("B3.D4.G4.B4", 4), ("A3.D4.E4.A4", 2), ("A3.C#4.E4.A4", 2),
                   ("A3.D4.F#4.A4", 4)]
    s.arpeggio(harps, 16, harp_chords, (0, 1, 2, 3, 2, 1, 0, 1), 0.5, 0.5, shift=12)
    s.line(timpani, 16, "D2:4 G2:4 C2:4 D2:3 A2:.5 A2:.5 D2:4 G2:4 A2:4 D2:3 A2:.5 A2:.5", 0.55)
    s.hits(snare, 32, ["x.......x...x.x."] * 4, 0.25, 0.35)

    # variation, and the cadence Bb C D
    s.hits(swell, 46, ["x"], 2, 0.8)
    s.hits(crash, 48, ["X"], 1, 0.9)
    s.chords(choir, 48, " ".join(c + ":4" for c in (D, G, C, G)) + " %s:2 %s:2 %s:4 %s:4 %s:6" % (EM, A, BB, C, D),
             0.72)
    s.line(tuba, 48, "D2:4 G1:4 C2:4 G1:4 E2:2 A1:2 Bb1:4 C2:4 D2:6", 0.75)
    s.line(lead, 48, "D5:1 A5:1.5 G5:.5 A5:1 B5:1.5 A5:.5 G5:1 D5:1 C5:1.5 E5:.5 G5:1 E5:1 D5:2 B4:1 D5:1 "
                     "G5:1.5 F#5:.5 E5:1 C#5:1 D5:2 F5:1 D5:1 G5:1.5 F5:.5 E5:1 C5:1 D5:6", 0.85)
    s.line(second, 48, "A4:1 F#5:1.5 E5:.5 F#5:1 G5:1.5 F#5:.5 D5:1 B4:1 G4:1.5 C5:.5 E5:1 C5:1 B4:2 G4:1 B4:1 "
                       "E5:1.5 D5:.5 C#5:1 A4:1 Bb4:2 D5:1 Bb4:1 E5:1.5 C5:.5 C5:1 G4:1 A4:6", 0.7)
    s.line(timpani, 48, "D2:2 D2:2 G2:2 G2:2 C2:2 C2:2 G2:2 G2:2 E2:2 A2:2 Bb1:2 Bb1:2 C2:2", 0.75)
    s.hits(timpani, 74, ["ooxxxXXX"], 0.25, 0.9, pitch("D2"))
    s.line(timpani, 76, "D2:8", 1.0)
    s.hits(snare, 48, ["X.xxX...X.xxX.x."] * 6 + ["X.xxX...XxxxXXXX"], 0.25, 0.55)
    s.hits(swell, 73, ["x"], 3, 0.8)
    s.hits(crash, 76, ["X"], 1, 1.0)
    s.arpeggio(harps, 76, [("D4.F#4.A4.D5.F#5.A5", 1.5)], (0, 1, 2, 3, 4, 5), 0.25, 0.6)
    return s


# ---------------------------------------------------------------- Draskar
FORGE = ["reverb", "40", "50", "80", "100", "10"]
E2, E3, E4 = pitch("E2"), pitch("E3"), pitch("E4")
# The grinding bass figure, as steps of E phrygian above the bar's root: the flat second bites.
OSTINATO = (0, 0, 7, 0, 1, 0, 2, 1)


def ostinato(s, part, beat, roots):
    """One bar of eighths per root (a step of the mode above E), the first of each half accented."""
    for root in roots:
        for i, step in enumerate(OSTINATO):
            part.add(beat + 0.5 * i, 0.35, degree(PHRYGIAN, E2, root + step), s.vel(0.9 if i % 4 == 0 else 0.72))
        beat += 4
    return beat


def draskar():
    """E phrygian at a driving 96 beats a minute: iron drums, a distorted bass figure, power chords
    and war horns.

    Bars 1-4: the big drums alone over a dark drone. Bars 5-8: the bass figure and the beat. Bars
    9-16: the horn theme, leaning on the flat second (F). Bars 17-22: the figure climbs to A and F,
    the horns go higher with a second horn a third below, the hats double. Bars 23-24: the band
    stops in unison strokes and ends F - E on a ringing chord."""
    s = Score("draskar", tempo=96, beats=100, fade_beats=3, seed=1)
    taiko = s.part("taiko", v.TAIKO, pan=-0.15, level=1.0, effects=FORGE)
    kick = s.part("kick", v.KICK, level=0.7, effects=FORGE)
    clank = s.part("clank", v.CLANK, pan=0.2, level=1.2, effects=FORGE)
    hat = s.part("hat", v.HAT, pan=0.35, level=0.6, effects=FORGE)
    anvil = s.part("anvil", v.ANVIL, pan=-0.35, level=0.6, effects=FORGE)
    bass = s.part("bass", v.GRIND_BASS, level=0.7, effects=FORGE)
    power = s.part("power chords", v.POWER_CHORD, level=0.45, effects=FORGE)
    lead = s.part("war horn", v.WAR_HORN, pan=0.05, level=0.85, effects=VIBRATO + FORGE)
    second = s.part("second horn", v.WAR_HORN, pan=-0.25, level=0.5, effects=VIBRATO + FORGE)
    drone = [s.part("drone %d" % i, v.DARK_PAD, pan=p, level=0.45, effects=FORGE) for i, p in enumerate((-0.3, 0.3))]

    s.line(drone[0], 0, "E2:64 A2:8 F2:8 E2:18", 0.7)
    s.line(drone[1], 0, "B2:64 E3:8 C3:8 B2:18", 0.6)

    # introduction: the drums gather
    s.hits(taiko, 0, ["X.......", "X...X...", "X..xX.x."], 0.5, 0.9)
    s.hits(taiko, 12, ["X..x..x.xoxoxxXX"], 0.25, 0.95)
    s.hits(anvil, 8, ["x"], 1, 0.6)

    # the beat and the bass figure, bars 5-22
    roots = [0] * 8 + [1, 1, 0, 0] + [3, 3, 1, 1, 0, 0]
    ostinato(s, bass, 16, roots)
    s.hits(kick, 16, ["X.....x.X.x....."] * 18, 0.25, 0.85)
    s.hits(clank, 16, ["....X.......X..." if bar % 4 != 3 else "....X.......XxXX" for bar in range(18)], 0.25, 0.8)
    s.hits(hat, 16, ["x.x.x.x.x.x.x.x."] * 12 + ["xoxoxoxoxoxoxoxo"] * 6, 0.25, 0.7)
    s.hits(taiko, 16, ["X..............." if bar % 4 != 3 else "X...........XxXX" for bar in range(18)], 0.25, 0.8)
    for beat in (16, 32, 48, 64, 72, 80):
        s.hits(anvil, beat, ["x"], 1, 0.7)
    s.line(power, 32, " ".join("%s:4" % n for n in
                               "E3 E3 E3 E3 F3 F3 E3 E3 A3 A3 F3 F3 E3 E3".split()), 0.7)

    # theme, then the variation with its second horn a third below in the mode
    s.line(lead, 32, "E4:3 F4:1 G4:1.5 F4:.5 E4:1 D4:1 E4:2 B3:2 C4:1.5 D4:.5 E4:2 "
                     "F4:2 A4:1 G4:1 F4:1.5 E4:.5 F4:1 C4:1 E4:1 G4:1 F4:1 D4:1 E4:4", 0.8)
    variation, _ = parse_line("A4:2 C5:1 B4:1 A4:1.5 G4:.5 F4:1 E4:1 F4:2 A4:1 C5:1 C5:1.5 B4:.5 A4:1 G4:1 "
                              "F4:2 E4:1 D4:1 E4:4", 64)
    s.notes(lead, variation, 0.85)
    s.notes(second, [(b, n, along_mode(PHRYGIAN, E4, m, -2)) for b, n, m in variation], 0.65)

    # ending: unison strokes, then F - E
    for part, midi in ((bass, E2), (power, E3), (lead, E4)):
        s.hits(part, 88, ["X..X..X."], 0.5, 0.95, midi)
    s.hits(taiko, 88, ["X..X..X."], 0.5, 1.0)
    s.hits(kick, 88, ["X..X..X."], 0.5, 0.9)
    s.line(bass, 92, "F2:1 E2:3", 1.0)
    s.line(power, 92, "F3:1 E3:4", 0.95)
    s.line(lead, 92, "F4:1 E4:4", 0.9)
    s.line(second, 92, "C4:1 B3:4", 0.7)
    s.hits(taiko, 92, ["XX"], 1, 1.0)
    s.hits(kick, 92, ["XX"], 1, 1.0)
    s.hits(anvil, 93, ["X"], 1, 0.9)
    return s


# ---------------------------------------------------------------- Qirell
OASIS = ["reverb", "75", "30", "100", "100", "30"]
QANUN_CHORDS = {"D": "D3.A3.D4.F#4.A4", "Eb": "Eb3.Bb3.Eb4.G4.Bb4", "Cm": "C3.G3.C4.Eb4.G4",
                "Gm": "G2.D3.G3.Bb3.D4", "Eb7": "Eb3.Bb3.Db4.G4.Bb4"}
THEME_CHORDS = "D Eb D Cm Gm Eb D D".split()
QIRELL_THEME = ("D5:1.5 C5:.5 Bb4:.5 A4:.5 Bb4:1 G4:1.5 F#4:.5 G4:.5 Bb4:.5 G4:1 F#4:1.5 Eb4:.5 D4:2 "
                "Eb4:1 G4:1 C5:1.5 Bb4:.5 D5:1.5 Eb5:.5 D5:1 Bb4:1 Bb4:1 G4:1 Eb5:1 D5:.5 C5:.5 "
                "Bb4:.5 A4:.5 G4:.5 F#4:.5 Eb4:1 F#4:1 D4:4")
MAQSUM = ("X.......x.......", "..x...x.....x...")  # doum and tek of the hand drum's pattern


def tremolo(events, step=0.25):
    """Notes of a beat or longer picked again every `step` beats, as a plucked string sustains."""
    out = []
    for beat, beats, midi in events:
        if beats < 1:
            out.append((beat, beats, midi))
        else:
            out += [(beat + i * step, step, midi) for i in range(int(round(beats / step)))]
    return out


def qirell():
    """D hijaz (D Eb F# G A Bb C, with C# leading home at the close) at 104 beats a minute: a reed
    flute over a drone, plucked qanun arpeggios, an oud and hand drums in the maqsum rhythm.

    Bars 1-4: wind and drone, the flute alone, the drum stirring. Bars 5-12: the flute theme over
    qanun arpeggios (D Eb D Cm Gm Eb D). Bars 13-20: the oud takes the theme an octave down with
    tremolo picking, the flute holds a counter line, finger cymbals join. Bars 21-24: the theme's
    head returns and the cadence Eb - Eb7 - D ends on a strummed chord."""
    s = Score("qirell", tempo=104, beats=100, fade_beats=4, seed=2)
    drone = [s.part("drone %d" % i, v.DRONE, pan=p, level=lv, effects=OASIS)
             for i, (p, lv) in enumerate(((-0.3, 0.45), (0.3, 0.35)))]
    wind = s.part("wind", v.WIND, level=1.0, effects=OASIS)
    ney = s.part("ney", v.NEY, pan=0.1, level=1.0, effects=VIBRATO + OASIS)
    breath = s.part("breath", v.BREATH, pan=0.1, level=1.0, effects=OASIS)
    qanun = [s.part("qanun %d" % i, v.QANUN, pan=p, level=0.9, effects=OASIS) for i, p in enumerate((-0.4, 0.4))]
    oud = s.part("oud", v.OUD, pan=-0.15, level=1.4, effects=OASIS)
    doum = s.part("doum", v.DOUM, level=1.0, effects=OASIS)
    tek = s.part("tek", v.TEK, pan=0.2, level=2.0, effects=OASIS)
    ka = s.part("ka", v.KA, pan=-0.2, level=1.6, effects=OASIS)
    zill = s.part("zill", v.ZILL, pan=0.4, level=0.4, effects=OASIS)

    def flute(beat, text, vel):
        s.line(ney, beat, text, vel)
        return s.line(breath, beat, text, vel)

    s.line(drone[0], 0, "D3:94", 0.7)
    s.line(drone[1], 0, "A3:94", 0.6)
    s.hits(wind, 0, ["x"], 12, 0.9)
    s.hits(wind, 84, ["x"], 10, 0.7)

    # introduction
    flute(0, "r:2 A4:2 Bb4:1 A4:.5 G4:.5 F#4:2 Eb4:1.5 F#4:.5 G4:1 A4:1 A4:3", 0.6)
    s.hits(doum, 8, ["x.......x.......", MAQSUM[0]], 0.25, 0.5)
    s.hits(tek, 12, [MAQSUM[1]], 0.25, 0.4)

    # theme
    flute(16, QIRELL_THEME, 0.8)
    s.arpeggio(qanun, 16, [(QANUN_CHORDS[c], 4) for c in THEME_CHORDS], (0, 1, 2, 3, 4, 3, 2, 1), 0.5, 0.55)
    s.hits(doum, 16, [MAQSUM[0]] * 16, 0.25, 0.8)
    s.hits(tek, 16, [MAQSUM[1]] * 7 + ["..x...x.....xxxx"], 0.25, 0.7)

    # variation: the oud sings the theme, the flute answers in long notes
    theme, _ = parse_line(QIRELL_THEME, 48)
    s.notes(oud, tremolo(theme), 0.75, shift=-12, accent=0.15)
    flute(48, "A4:4 Bb4:4 A4:2 F#4:2 G4:4 Bb4:2 D5:2 Eb5:2 Bb4:2 A4:4 F#4:2 A4:2", 0.55)
    s.arpeggio(qanun, 48, [(QANUN_CHORDS[c], 4) for c in THEME_CHORDS], (0, 1, 2, 3, 4, 3, 2, 1), 0.5, 0.4,
               shift=12)
    s.hits(tek, 48, [MAQSUM[1]] * 7 + ["..x...x.....xxxx"], 0.25, 0.75)
    s.hits(ka, 48, ["...o.o.o.o...o.o"] * 8, 0.25, 0.7)
    s.hits(zill, 48, ["x......."] * 4, 1, 0.7)

    # ending: the theme's head, Eb - Eb7 - D, a strummed chord
    flute(80, "D5:1.5 C5:.5 Bb4:.5 A4:.5 Bb4:1 G4:1.5 F#4:.5 G4:.5 Bb4:.5 G4:1 "
              "Bb4:1 G4:.5 F#4:.5 Eb4:1 C#4:1 D4:6", 0.75)
    s.arpeggio(qanun, 80, [(QANUN_CHORDS[c], 4) for c in ("D", "Eb")] + [(QANUN_CHORDS["Eb"], 2),
                                                                        (QANUN_CHORDS["Eb7"], 2)],
               (0, 1, 2, 3, 4, 3, 2, 1), 0.5, 0.5)
    s.arpeggio(qanun, 92, [("D3.A3.D4.F#4.A4.D5", 1.5)], (0, 1, 2, 3, 4, 5), 0.25, 0.7)
    s.line(oud, 80, "D3:2 A2:2 Eb3:2 Bb2:2 Eb3:2 C#3:2 D3:4", 0.7)
    s.hits(doum, 80, [MAQSUM[0]] * 3 + ["X"], 0.25, 0.75)
    s.hits(tek, 80, [MAQSUM[1]] * 2 + ["..x...x.x.x.xxxx"], 0.25, 0.65)
    s.hits(zill, 80, ["x"], 1, 0.6)
    s.hits(zill, 92, ["X"], 1, 0.9)
    return s


THEMES = [valorne, draskar, qirell]  # in house order
