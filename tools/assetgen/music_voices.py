# The instruments of the house themes: each voice is a sox recipe for one note, made of weighted
# generator layers, the effects that shape them and an envelope, held or struck.


class Voice:
    """`layers(f)` gives [(weight, sox synth generator)] for a note of frequency f (None for a drum),
    `effects(f)` the sox effects after them. A held voice sounds for the written length plus its
    release; a swelling voice rises over the whole written length; a struck voice rings for `decay`
    seconds whatever is written, fading with the sox fade `shape`: "l" falls 100 dB over the decay,
    as a drum dies away, "t" is a straight line for strings that die away by themselves."""

    def __init__(self, name, layers, effects=lambda f: [], attack=0.005, release=0.1, decay=None, shape="l",
                 swell=False):
        self.name, self.layers, self.effects = name, layers, effects
        self.attack, self.release, self.decay, self.shape, self.swell = attack, release, decay, shape, swell


def hz(f):
    return "%.2f" % f


def sweep(start, end):
    """An exponential glide, as drums fall in pitch when struck."""
    return "%s/%s" % (hz(start), hz(end))


def lowpass(*cutoffs):
    out = []
    for c in cutoffs:
        out += ["lowpass", hz(min(c, 9000.0))]
    return out


# ---------------------------------------------------------------- Valorne: brass, harp, timpani and snare
HORN = Voice("horn", lambda f: [(1.0, ["sawtooth", hz(f)]), (1.0, ["sawtooth", hz(f * 1.004)]),
                                (0.5, ["square", hz(f * 0.998)])],
             lambda f: lowpass(4.5 * f, 6 * f) + ["bass", "+2"], attack=0.07, release=0.3)
BRASS_PAD = Voice("brass_pad", lambda f: [(1.0, ["sawtooth", hz(f)]), (1.0, ["sawtooth", hz(f * 1.006)]),
                                          (0.6, ["triangle", hz(f * 0.996)])],
                  lambda f: lowpass(min(3.2 * f, 1600), min(3.2 * f, 1600)), attack=0.4, release=0.7)
TUBA = Voice("tuba", lambda f: [(1.0, ["square", hz(f)]), (1.0, ["sine", hz(f)])],
             lambda f: lowpass(320, 400), attack=0.08, release=0.35)
HARP = Voice("harp", lambda f: [(1.0, ["pluck", hz(f)])], lambda f: lowpass(3500), decay=1.6, shape="t")
TIMPANI = Voice("timpani", lambda f: [(1.0, ["sine", sweep(f * 1.04, f)]), (0.4, ["sine", sweep(f * 1.54, f * 1.5)]),
                                      (0.35, ["brownnoise"])],
                lambda f: lowpass(1200), attack=0.002, decay=3.0)
SNARE = Voice("snare", lambda f: [(1.0, ["whitenoise"]), (0.6, ["sine", sweep(220, 160)])],
              lambda f: ["highpass", "250", "lowpass", "6500"], attack=0.001, decay=0.35)
CYMBAL = Voice("cymbal", lambda f: [(1.0, ["whitenoise"]), (0.2, ["square", "5250"])],
               lambda f: ["highpass", "3500", "lowpass", "10000"], attack=0.002, decay=3.5)
CYMBAL_SWELL = Voice("cymbal_swell", CYMBAL.layers, CYMBAL.effects, release=0.05, swell=True)

# ---------------------------------------------------------------- Draskar: distorted bass, power chords, iron drums
GRIND_BASS = Voice("grind_bass", lambda f: [(1.0, ["sawtooth", hz(f)]), (1.0, ["square", hz(f * 1.003)]),
                                            (0.8, ["sine", hz(f / 2)])],
                   lambda f: ["overdrive", "16", "10"] + lowpass(1100, 1600), attack=0.004, release=0.05)
POWER_CHORD = Voice("power_chord", lambda f: [(1.0, ["sawtooth", hz(f)]), (0.8, ["sawtooth", hz(f * 1.4983)]),
                                              (0.6, ["sawtooth", hz(f * 2.003)])],
                    lambda f: ["overdrive", "12", "14"] + lowpass(2200), attack=0.015, release=0.35)
WAR_HORN = Voice("war_horn", lambda f: [(1.0, ["sawtooth", hz(f)]), (0.9, ["sawtooth", hz(f / 2)]),
                                        (0.5, ["square", hz(f * 1.002)])],
                 lambda f: ["overdrive", "3"] + lowpass(min(5 * f, 2600)), attack=0.05, release=0.3)
DARK_PAD = Voice("dark_pad", lambda f: [(1.0, ["sawtooth", hz(f)]), (1.0, ["sawtooth", hz(f * 1.007)])],
                 lambda f: lowpass(500, 600), attack=1.5, release=1.8)
TAIKO = Voice("taiko", lambda f: [(1.0, ["sine", sweep(95, 42)]), (0.5, ["brownnoise"])],
              lambda f: lowpass(500) + ["overdrive", "6"], attack=0.002, decay=2.0)
KICK = Voice("kick", lambda f: [(1.0, ["sine", sweep(150, 45)])], lambda f: ["overdrive", "4"] + lowpass(2000),
             attack=0.001, decay=0.32)
CLANK = Voice("clank", lambda f: [(1.0, ["whitenoise"]), (0.5, ["square", "207"]), (0.4, ["sine", "541"])],
              lambda f: ["bandpass", "1800", "0.9q", "overdrive", "8"], attack=0.001, decay=0.4)
ANVIL = Voice("anvil", lambda f: [(1.0, ["sine", "712"]), (0.7, ["sine", "1931"]), (0.5, ["sine", "3533"]),
                                  (0.3, ["whitenoise"])],
              lambda f: ["highpass", "500"], attack=0.001, decay=2.5)
HAT = Voice("hat", lambda f: [(1.0, ["whitenoise"])], lambda f: ["highpass", "7500"], attack=0.001, decay=0.1)

# ---------------------------------------------------------------- Qirell: reed flute, plucked strings, hand drums
NEY = Voice("ney", lambda f: [(1.0, ["sine", hz(f)]), (0.35, ["triangle", hz(f * 2.002)]), (0.15, ["sine", hz(f * 3)])],
            lambda f: lowpass(4 * f), attack=0.15, release=0.4)
BREATH = Voice("breath", lambda f: [(1.0, ["pinknoise"])], lambda f: ["bandpass", hz(2 * f), "1.2q", "highpass", "500"],
               attack=0.1, release=0.3)
OUD = Voice("oud", lambda f: [(1.0, ["pluck", hz(f)]), (1.0, ["pluck", hz(f * 1.005)])],
            lambda f: lowpass(2600) + ["bass", "+3"], decay=1.2, shape="t")
QANUN = Voice("qanun", lambda f: [(1.0, ["pluck", hz(f)])], lambda f: ["highpass", "150"], decay=1.2, shape="t")
DRONE = Voice("drone", lambda f: [(1.0, ["sine", hz(f)]), (0.6, ["triangle", hz(f * 1.002)]),
                                  (0.3, ["sine", hz(f * 2)])],
              lambda f: ["tremolo", "0.2", "30"] + lowpass(1200), attack=3.0, release=3.0)
WIND = Voice("wind", lambda f: [(1.0, ["pinknoise"])], lambda f: ["bandpass", "900", "0.6q", "tremolo", "0.15", "70"],
             attack=4.0, release=4.0)
DOUM = Voice("doum", lambda f: [(1.0, ["sine", sweep(150, 70)]), (0.3, ["brownnoise"])], lambda f: lowpass(600),
             attack=0.002, decay=0.8)
TEK = Voice("tek", lambda f: [(1.0, ["whitenoise"]), (0.6, ["sine", "820"])], lambda f: ["bandpass", "3200", "1.2q"],
            attack=0.001, decay=0.18)
KA = Voice("ka", lambda f: [(1.0, ["whitenoise"])], lambda f: ["bandpass", "2200", "1.5q"], attack=0.001, decay=0.12)
ZILL = Voice("zill", lambda f: [(1.0, ["sine", "3120"]), (0.8, ["sine", "4410"]), (0.6, ["sine", "5930"])],
             lambda f: ["highpass", "2500"], attack=0.001, decay=3.0)
