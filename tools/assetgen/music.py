# House themes for the main menu: each score is rendered note by note with sox, every part placed in
# stereo with its own room, the parts mixed without clipping, and the piece encoded as Ogg Vorbis.
import math
import os
import subprocess
import zlib

import catalogue
import gfx
import music_themes
from audio import OGGENC, SOX, Work
from music_score import frequency

ORIGIN = "tools/assetgen/music.py"
RENDER_RATE = 44100  # synthesised at full rate so the raw waveforms alias less, then halved
OUT_RATE = 22050
QUALITY = "3"
FLOAT = ["-e", "floating-point", "-b", "32"]
LAYER_PEAK = 0.5  # the layers of one note add up to this, leaving room for filters that overshoot
MIX_PEAK = 0.98


def sox(args):
    """Runs sox; clipping anywhere in the chain is an error, not a warning."""
    done = subprocess.run([SOX, "-R"] + args, check=True, capture_output=True, text=True)
    if "clipped" in done.stderr:
        raise RuntimeError("sox clipped: %s\n%s" % (" ".join(args), done.stderr))
    return done.stderr


def peak(path):
    stat = sox([path, "-n", "stat"])
    values = [float(line.split(":")[1]) for line in stat.splitlines()
              if line.startswith(("Maximum amplitude", "Minimum amplitude"))]
    return max(abs(v) for v in values)


def samples(path):
    return int(subprocess.run([SOX, "--i", "-s", path], check=True, capture_output=True, text=True).stdout)


def pan_gains(pan):
    """Equal-power placement: -1 is hard left, 1 hard right."""
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


class Renderer:
    """Renders one score: notes to mono files (each padded to the start of the part's next note),
    parts to stereo stems, stems to the finished piece."""

    def __init__(self, work, score):
        self.work, self.score = work, score
        self.samples_per_beat = RENDER_RATE * 60.0 / score.tempo
        self.total = self.at(score.beats)
        self.cache = {}

    def at(self, beat):
        return int(round(beat * self.samples_per_beat))

    def length(self, seconds):
        """Samples in `seconds`."""
        return int(round(seconds * RENDER_RATE))

    def silence(self, length):
        key = ("silence", length)
        if key not in self.cache:
            out = self.work.path()
            sox(["-r", str(RENDER_RATE), "-c", "1", "-n"] + FLOAT + [out, "trim", "0", "%ds" % length])
            self.cache[key] = out
        return self.cache[key]

    def envelope(self, voice, held, slot):
        """(sounding samples, sox fade) of a note held `held` samples with `slot` samples until the next."""
        if voice.decay is not None:
            # the decay keeps its own pace; the next stroke cuts it with a short fade
            ring = self.length(voice.decay)
            attack = self.length(voice.attack)
            fade = ["fade", voice.shape, "%ds" % attack, "%ds" % ring, "%ds" % (ring - attack)]
            if ring <= slot:
                return ring, fade
            return ring, fade + ["trim", "0", "%ds" % slot, "fade", "t", "0", "%ds" % slot,
                                 "%ds" % min(self.length(0.02), slot)]
        sound = min(held + self.length(voice.release), slot)
        attack = max(1, min(held, sound - 1)) if voice.swell else min(self.length(voice.attack), sound // 2)
        # a note cut short by the next still closes with a short fade, never a click
        fall = min(sound - attack, max(self.length(0.03), sound - held))
        return sound, ["fade", "q", "%ds" % attack, "%ds" % sound, "%ds" % fall]

    def note(self, voice, midi, vel, held, slot):
        key = (voice.name, midi, vel, held, slot)
        if key in self.cache:
            return self.cache[key]
        f = frequency(midi) if midi is not None else None
        sound, fade = self.envelope(voice, held, slot)
        layers = voice.layers(f)
        total_weight = sum(w for w, _ in layers)
        inputs = []
        for weight, generator in layers:
            inputs += ["-v", "%.4f" % (weight * LAYER_PEAK / total_weight),
                       "|%s -R -r %d -c 1 -n -p synth %ds %s" % (SOX, RENDER_RATE, sound, " ".join(generator))]
        out = self.work.path()
        tail = ["pad", "0", "%ds" % (slot - sound)] if sound < slot else []
        sox((["-m"] if len(layers) > 1 else []) + inputs + FLOAT + [out]
            + voice.effects(f) + fade + ["vol", "%.2f" % vel] + tail)
        self.cache[key] = out
        return out

    def stem(self, part):
        notes = sorted(part.notes, key=lambda n: n.beat)
        files = [self.silence(self.at(notes[0].beat))] if self.at(notes[0].beat) > 0 else []
        for i, n in enumerate(notes):
            start = self.at(n.beat)
            end = self.at(notes[i + 1].beat) if i + 1 < len(notes) else self.total
            if end <= start:
                raise ValueError("%s %s: a note at beat %g has no room" % (self.score.name, part.name, n.beat))
            held = min(self.at(n.beat + n.beats) - start, end - start)
            files.append(self.note(part.voice, n.pitch, n.vel, held, end - start))
        mono = self.work.path()
        sox(files + FLOAT + [mono])
        if samples(mono) != self.total:
            raise RuntimeError("%s %s: %d samples long, not %d"
                               % (self.score.name, part.name, samples(mono), self.total))
        left, right = pan_gains(part.pan)
        # a little headroom before the room, whose echoes add to the peaks
        stereo = self.work.path()
        sox([mono] + FLOAT + [stereo, "remix", "1v%.4f" % left, "1v%.4f" % right, "gain", "-4"] + part.effects)
        return stereo

    def mix(self, stems):
        """Sums the stems at their parts' levels, scaled so that even their peaks together cannot clip."""
        parts = self.score.parts
        worst = sum(p.level * peak(s) for p, s in zip(parts, stems))
        scale = min(1.0, MIX_PEAK / worst)
        inputs = []
        for p, s in zip(parts, stems):
            inputs += ["-v", "%.4f" % (p.level * scale), s]
        master = self.work.path()
        sox(["-m"] + inputs + FLOAT + [master])
        return master

    def finish(self, master, name):
        """Fades the last bars out, halves the rate, normalises to -1 dBFS and encodes."""
        fade = self.score.fade_beats * 60.0 / self.score.tempo
        wav = self.work.path()
        sox([master, "-b", "16", wav, "gain", "-3", "highpass", "25", "rate", "-v", str(OUT_RATE),
             "fade", "q", "0.02", "-0", "%.3f" % fade, "gain", "-n", "-1"])
        dst = gfx.out_path(name)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        serial = zlib.crc32(name.encode()) & 0x7FFFFFFF  # a fixed stream serial keeps the file identical run to run
        subprocess.run([OGGENC, "-Q", "-q", QUALITY, "--serial", str(serial), "-o", dst, wav], check=True)
        gfx.register(name, "music", ORIGIN)


def render(score, name):
    work = Work()
    try:
        r = Renderer(work, score)
        stems = [r.stem(p) for p in score.parts]
        r.finish(r.mix(stems), name)
    finally:
        work.close()


def generate():
    for name, compose in zip(catalogue.music_files(), music_themes.THEMES):
        render(compose(), name)
