# Shared audio plumbing: sox synthesis, espeak-ng speech, normalising and Ogg Vorbis encoding, all repeatable.
import os
import subprocess
import tempfile
import zlib

import gfx

SOX = "/usr/bin/sox"
ESPEAK = "/usr/bin/espeak-ng"
OGGENC = "/usr/bin/oggenc"
RATE = 22050


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class Work:
    """A scratch folder for the intermediate files of one sound."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="assetgen-")
        self.n = 0

    def path(self, ext="wav"):
        self.n += 1
        return os.path.join(self.dir, "part%d.%s" % (self.n, ext))

    def close(self):
        for f in os.listdir(self.dir):
            os.remove(os.path.join(self.dir, f))
        os.rmdir(self.dir)


def synth(work, length, waveform, effects=()):
    """One synthesised component: `waveform` is the sox synth argument list after the length."""
    out = work.path()
    run([SOX, "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out, "synth", str(length)] + list(waveform) + list(effects))
    return out


def speak(work, text, voice, speed=150, pitch=50, amplitude=120):
    out = work.path()
    run([ESPEAK, "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", str(amplitude), "-w", out, text])
    return out


def process(work, src, effects):
    out = work.path()
    run([SOX, "-R", src, "-r", str(RATE), "-c", "1", "-b", "16", out] + list(effects))
    return out


def mix(work, parts, effects=()):
    if len(parts) == 1:
        return process(work, parts[0], effects)
    out = work.path()
    run([SOX, "-R", "-m"] + list(parts) + ["-r", str(RATE), "-c", "1", "-b", "16", out] + list(effects))
    return out


def concat(work, parts, effects=()):
    out = work.path()
    run([SOX, "-R"] + list(parts) + ["-r", str(RATE), "-c", "1", "-b", "16", out] + list(effects))
    return out


def silence(work, length):
    return synth(work, length, ["sine", "100"], ["vol", "0"])


def finish_wav(work, src, name, origin, extra=()):
    """Trim silence at the ends, normalise to -1 dBFS and write 22050 Hz mono 16-bit WAV."""
    dst = gfx.out_path(name)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    run([SOX, "-R", "--norm=-1", src, "-r", str(RATE), "-c", "1", "-b", "16", dst]
        + list(extra) + ["silence", "1", "0.005", "0.03%", "reverse", "silence", "1", "0.005", "0.03%", "reverse"])
    gfx.register(name, "sound" if name.startswith("sounds") else "voice", origin)


def finish_ogg(work, src, name, origin):
    wav = work.path()
    run([SOX, "-R", "--norm=-1", src, "-r", str(RATE), "-c", "1", "-b", "16", wav,
         "silence", "1", "0.005", "0.03%", "reverse", "silence", "1", "0.005", "0.03%", "reverse"])
    dst = gfx.out_path(name)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF  # a fixed stream serial keeps the file identical run to run
    run([OGGENC, "-Q", "-q", "3", "--serial", str(serial), "-o", dst, wav])
    gfx.register(name, "sound", origin)
