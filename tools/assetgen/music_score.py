# How the house themes are written down: notes by name, parts of a score, and the shorthand for
# melodies, chord voicings, arpeggios, drum patterns and lines moved along a mode.
import collections
import random

Note = collections.namedtuple("Note", "beat beats pitch vel")  # pitch: MIDI number, or None for a drum

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# A mode as semitones above its tonic.
PHRYGIAN = (0, 1, 3, 5, 7, 8, 10)

# Drum pattern letters: a hit's strength.
STROKES = {"X": 1.0, "x": 0.75, "o": 0.45}


def pitch(name):
    """'C#4' -> 61, 'Bb2' -> 46 (middle C is C4)."""
    semis = PITCH_CLASSES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return semis + 12 * (int(rest) + 1)


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def degree(mode, tonic, step):
    """The pitch `step` scale steps above `tonic` in `mode` (negative steps go down)."""
    octave, index = divmod(step, len(mode))
    return tonic + 12 * octave + mode[index]


def along_mode(mode, tonic, midi, steps):
    """Moves a pitch of the mode by `steps` scale steps, keeping it in the mode."""
    octave, semis = divmod(midi - tonic, 12)
    return degree(mode, tonic, octave * len(mode) + mode.index(semis) + steps)


def parse_line(text, beat=0.0):
    """'A4:1.5 D5:.5 r:1' (pitch or rest, then beats) -> [(beat, beats, midi)], and the beat after it."""
    out = []
    for token in text.split():
        name, beats = token.split(":")
        beats = float(beats)
        if name != "r":
            out.append((beat, beats, pitch(name)))
        beat += beats
    return out, beat


class Part:
    """One line of the score played by one voice; its notes never overlap (a held note ends at the next)."""

    def __init__(self, name, voice, pan=0.0, level=1.0, effects=()):
        self.name, self.voice, self.pan, self.level, self.effects = name, voice, pan, level, list(effects)
        self.notes = []

    def add(self, beat, beats, midi, vel):
        self.notes.append(Note(beat, beats, midi, vel))


class Score:
    """A piece: tempo, length in beats (the last notes ring into the end), and its parts.

    The velocity of every note is varied a little by a generator with a fixed seed, so a line
    played twice is not mechanically equal yet the piece comes out the same on every run."""

    def __init__(self, name, tempo, beats, fade_beats, seed):
        self.name, self.tempo, self.beats, self.fade_beats = name, tempo, beats, fade_beats
        self.parts = []
        self.rng = random.Random(seed)

    def part(self, name, voice, **kw):
        p = Part(name, voice, **kw)
        self.parts.append(p)
        return p

    def vel(self, v):
        return round(min(1.0, v * (1.0 + self.rng.uniform(-0.06, 0.06))), 2)

    def notes(self, part, events, vel, shift=0, accent=0.0):
        """Adds parsed events; notes on a beat are `accent` louder than those between beats."""
        for beat, beats, midi in events:
            on_beat = abs(beat - round(beat)) < 1e-6
            part.add(beat, beats, midi + shift, self.vel(vel * (1.0 + accent if on_beat else 1.0)))

    def line(self, part, beat, text, vel, shift=0, accent=0.1):
        events, end = parse_line(text, beat)
        self.notes(part, events, vel, shift, accent)
        return end

    def chords(self, parts, beat, text, vel):
        """'D3.A3.D4.F#4:4 C3.G3.C4.E4:4': the n-th note of every chord goes to the n-th part; a note
        that repeats in its part within these chords is tied to the one before."""
        start = beat
        for token in text.split():
            names, beats = token.split(":")
            beats = float(beats)
            for part, name in zip(parts, names.split(".")):
                midi = pitch(name)
                last = part.notes[-1] if part.notes and part.notes[-1].beat >= start else None
                if last and last.pitch == midi and abs(last.beat + last.beats - beat) < 1e-6:
                    part.notes[-1] = last._replace(beats=last.beats + beats)
                else:
                    part.add(beat, beats, midi, self.vel(vel))
            beat += beats
        return beat

    def arpeggio(self, parts, beat, chords, order, step, vel, shift=0):
        """Broken chords: for each (voicing, beats), the voicing's notes in `order`, one every `step`
        beats, handed round the parts in turn so each note rings on under the next."""
        k = 0
        for voicing, beats in chords:
            notes = [pitch(n) + shift for n in voicing.split(".")]
            for i in range(int(round(beats / step))):
                accent = 1.1 if i == 0 else 1.0
                parts[k % len(parts)].add(beat + i * step, step * len(parts), notes[order[i % len(order)]],
                                          self.vel(vel * accent))
                k += 1
            beat += beats
        return beat

    def hits(self, part, beat, patterns, step, vel, midi=None):
        """Drum strokes: each pattern is one bar, a letter per `step` beats (X loud, x normal, o soft, . none)."""
        for pattern in patterns:
            for i, c in enumerate(pattern):
                if c in STROKES:
                    part.add(beat + i * step, step, midi, self.vel(vel * STROKES[c]))
            beat += step * len(pattern)
        return beat
