# Sound effects: weapons, explosions, ambience and interface blips synthesised with sox; acknowledgements and screams spoken.
from audio import Work, concat, finish_ogg, finish_wav, mix, process, silence, speak, synth

ORIGIN = "tools/assetgen/sounds.py"

RADIO = ["highpass", "350", "lowpass", "3200", "overdrive", "8", "gain", "-6"]


def fade_out(length, tail=None):
    return ["fade", "l", "0.003", str(length), str(tail if tail is not None else length * 0.96)]


def boom(w, length, cutoff, thump=(80, 30), crack=0.0, rumble=1.0):
    """An explosion: filtered brown noise, a falling low thump and an optional sharp crack."""
    parts = [synth(w, length, ["brownnoise"], ["lowpass", str(cutoff), "lowpass", str(cutoff)] + fade_out(length)
                   + ["vol", str(rumble)]),
             synth(w, length * 0.6, ["sine", "%d-%d" % thump], fade_out(length * 0.6) + ["vol", "0.9"])]
    if crack:
        parts.append(synth(w, 0.12, ["whitenoise"], ["highpass", "1500"] + fade_out(0.12, 0.11) + ["vol", str(crack)]))
    return mix(w, parts, ["overdrive", "6", "reverb", "30", "50", "60"])


def shot(w, length=0.16, cutoff=3500, body=(180, 60)):
    return mix(w, [synth(w, length, ["whitenoise"], ["lowpass", str(cutoff)] + fade_out(length, length * 0.95)),
                   synth(w, length, ["square", "%d-%d" % body], fade_out(length, length * 0.95) + ["vol", "0.5"])],
               ["overdrive", "10"])


def whoosh(w, length, lo, hi, rate=4):
    return synth(w, length, ["pinknoise"], ["bandpass", str((lo + hi) // 2), "2.5q", "tremolo", str(rate), "40",
                                           "fade", "q", str(length * 0.3), str(length), str(length * 0.5)])


def recipes():
    r = {}
    r["blowup1"] = lambda w: boom(w, 1.1, 900, (90, 35), crack=0.6)
    r["blowup2"] = lambda w: boom(w, 1.6, 700, (70, 25), crack=0.5, rumble=1.2)
    r["exlarge"] = lambda w: boom(w, 1.8, 600, (60, 22), crack=0.7, rumble=1.3)
    r["exmed"] = lambda w: boom(w, 1.0, 1100, (100, 40), crack=0.6)
    r["exsmall"] = lambda w: boom(w, 0.6, 1600, (140, 60), crack=0.5, rumble=0.8)
    r["exdud"] = lambda w: mix(w, [synth(w, 0.45, ["sine", "85-38"], fade_out(0.45)),
                                   synth(w, 0.45, ["brownnoise"], ["lowpass", "350"] + fade_out(0.45) + ["vol", "0.7"])])
    r["excannon"] = lambda w: mix(w, [shot(w, 0.25, 2500, (120, 40)), boom(w, 0.7, 900, (70, 30), rumble=0.7)])
    r["crumble"] = lambda w: mix(w, [
        synth(w, 1.7, ["brownnoise"], ["lowpass", "900", "tremolo", "11", "70"] + fade_out(1.7)),
        synth(w, 1.7, ["whitenoise"], ["bandpass", "2500", "3q", "tremolo", "23", "95", "vol", "0.35"] + fade_out(1.7)),
        synth(w, 0.8, ["sine", "55-30"], fade_out(0.8))], ["reverb", "40"])
    r["gun"] = lambda w: shot(w)
    r["gunmulti"] = lambda w: concat(w, [shot(w, 0.11, 3800, (200, 80)) for _ in range(5)])
    r["flak"] = lambda w: mix(w, [shot(w, 0.1, 6000, (400, 200)),
                                  synth(w, 0.5, ["whitenoise"], ["highpass", "800", "lowpass", "4000"] + fade_out(0.5)
                                        + ["vol", "0.6"])], ["echo", "0.8", "0.7", "60", "0.4"])
    r["rocket"] = lambda w: mix(w, [whoosh(w, 0.9, 600, 2600, 9),
                                    synth(w, 0.9, ["sawtooth", "120-60"], ["lowpass", "500"] + fade_out(0.9) + ["vol", "0.4"])])
    r["misltinp"] = lambda w: mix(w, [whoosh(w, 1.6, 300, 1800, 6),
                                      synth(w, 1.6, ["sine", "300-900"], ["tremolo", "7", "60", "vol", "0.25"]
                                            + ["fade", "q", "0.3", "1.6", "0.6"])])
    r["sonic"] = lambda w: synth(w, 1.2, ["sine", "90-260"], ["tremolo", "28", "85", "overdrive", "12",
                                                              "fade", "q", "0.05", "1.2", "0.5"])
    r["squish2"] = lambda w: mix(w, [synth(w, 0.3, ["brownnoise"], ["lowpass", "700", "tremolo", "40", "90"] + fade_out(0.3)),
                                     synth(w, 0.3, ["sine", "300-90"], fade_out(0.3) + ["vol", "0.5"])])
    r["sandbug"] = lambda w: synth(w, 0.9, ["whitenoise"], ["bandpass", "3500", "4q", "tremolo", "35", "100",
                                                             "tremolo", "6", "80", "fade", "q", "0.05", "0.9", "0.3"])
    r["wind2bp"] = lambda w: synth(w, 2.0, ["pinknoise"], ["bandpass", "700", "1.5q", "tremolo", "0.8", "60",
                                                           "fade", "q", "0.6", "2.0", "0.7"])
    r["brakes2p"] = lambda w: mix(w, [synth(w, 0.8, ["sine", "1900-1500"], ["tremolo", "30", "40", "vol", "0.35"]
                                            + ["fade", "q", "0.05", "0.8", "0.3"]),
                                      synth(w, 0.8, ["whitenoise"], ["highpass", "2000", "vol", "0.5"] + fade_out(0.8))])
    r["wormet3p"] = lambda w: mix(w, [
        synth(w, 1.8, ["brownnoise"], ["lowpass", "300", "tremolo", "3", "60"] + ["fade", "q", "0.4", "1.8", "0.8"]),
        synth(w, 1.8, ["sine", "45-70"], ["tremolo", "2", "50", "fade", "q", "0.3", "1.8", "0.6"]),
        synth(w, 0.35, ["sine", "240-70"], ["pad", "1.0", "vol", "0.6"])])
    r["ping"] = lambda w: synth(w, 0.45, ["sine", "1320"], fade_out(0.45) + ["echo", "0.8", "0.6", "90", "0.3"])
    r["yes"] = lambda w: concat(w, [synth(w, 0.05, ["square", "880"], ["lowpass", "3000"] + fade_out(0.05, 0.02)),
                                    synth(w, 0.08, ["square", "1320"], ["lowpass", "3000"] + fade_out(0.08, 0.05))],
                                ["vol", "0.6"])
    r["no"] = lambda w: concat(w, [synth(w, 0.09, ["square", "220"], ["lowpass", "1500"] + fade_out(0.09, 0.03)),
                                   silence(w, 0.03),
                                   synth(w, 0.14, ["square", "160"], ["lowpass", "1500"] + fade_out(0.14, 0.06))])
    infantry = [("Yes sir!", "en-us+m3", 170, 55), ("Moving out!", "en-gb+m7", 165, 45), ("Affirmative!", "en+m2", 160, 40)]
    for i, (text, voice, speed, pitch) in enumerate(infantry, 1):
        r["infack%d" % i] = (lambda t, v, s, p: lambda w: process(w, speak(w, t, v, s, p), RADIO))(text, voice, speed, pitch)
    vehicle = [("Acknowledged.", "en-us+m1", 165, 35), ("Roger.", "en-gb+m4", 150, 30), ("On our way.", "en+m6", 160, 38)]
    for i, (text, voice, speed, pitch) in enumerate(vehicle, 1):
        r["vehack%d" % i] = (lambda t, v, s, p: lambda w: process(
            w, speak(w, t, v, s, p), RADIO + ["lowpass", "2600"]))(text, voice, speed, pitch)
    screams = [("aaaaargh", "en+m3", 140, 75), ("waaaah", "en-us+m7", 150, 85), ("noooo", "en+m1", 130, 60),
               ("aaaah", "en-gb+m5", 160, 95), ("uuurgh", "en+m4", 120, 40)]
    for i, (text, voice, speed, pitch) in enumerate(screams, 1):
        r["vscream%d" % i] = (lambda t, v, s, p: lambda w: process(
            w, speak(w, t, v, s, p, amplitude=160), ["overdrive", "15", "reverb", "20"]))(text, voice, speed, pitch)
    return r


def generate():
    from catalogue import SOUNDS, WAV_SOUNDS, sound_file
    table = recipes()
    for name in SOUNDS:
        w = Work()
        try:
            src = table[name](w)
            if name in WAV_SOUNDS:
                finish_wav(w, src, sound_file(name), ORIGIN)
            else:
                finish_ogg(w, src, sound_file(name), ORIGIN)
        finally:
            w.close()
