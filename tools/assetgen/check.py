# Self-check of the generated assets: sizes, bit depths, owner-colour layers, sounds, voices and music
# against the catalogue.
import os
import subprocess
import sys
import wave

from PIL import Image

import catalogue
import gfx

EXTRA_FILES = {"catalogue.txt", "ORIGINS.txt", os.path.join("alpha", "retro-LICENSE.txt")}


def bmp_info(path):
    """(width, height, bits per pixel) read from the bitmap header."""
    with open(path, "rb") as f:
        head = f.read(30)
    if head[:2] != b"BM":
        raise ValueError("not a Windows bitmap")
    w = int.from_bytes(head[18:22], "little", signed=True)
    h = int.from_bytes(head[22:26], "little", signed=True)
    bpp = int.from_bytes(head[28:30], "little")
    return w, abs(h), bpp


def frames_of(entry, im):
    cw, ch = entry.cell
    return [im.crop(((i % entry.cols) * cw, (i // entry.cols) * ch,
                     (i % entry.cols) * cw + cw, (i // entry.cols) * ch + ch)) for i in range(entry.frames)]


def check_picture(e, problems):
    path = gfx.out_path(e.name)
    if not os.path.exists(path):
        problems.append("%s: missing" % e.name)
        return
    w, h, bpp = bmp_info(path)
    rows = (e.frames + e.cols - 1) // e.cols
    want = (e.cell[0] * e.cols, e.cell[1] * rows)
    if (w, h) != want:
        problems.append("%s: %dx%d, expected %dx%d" % (e.name, w, h, want[0], want[1]))
    want_bpp = 8 if e.name in catalogue.PALETTED else 24
    if bpp != want_bpp:
        problems.append("%s: %d bits per pixel, expected %d" % (e.name, bpp, want_bpp))
    if e.cols * e.cell[0] > 640 and e.name != "allcells.bmp":
        problems.append("%s: sheet wider than the layout rule allows" % e.name)


def check_mask(e, problems):
    """An owner-colour layer must sit on its body: no colour where the body is transparent."""
    body_name = e.name.replace("-m.bmp", ".bmp").replace("-m-old.bmp", "-old.bmp")
    body = catalogue.BY_NAME.get(body_name)
    if body is None:
        return
    mframes = frames_of(e, Image.open(gfx.out_path(e.name)).convert("RGB"))
    bframes = frames_of(body, Image.open(gfx.out_path(body_name)).convert("RGB"))
    # a layer smaller than its body is drawn centred over it
    ox = (body.cell[0] - e.cell[0]) // 2
    oy = (body.cell[1] - e.cell[1]) // 2
    for i, m in enumerate(mframes):
        b = bframes[min(i, len(bframes) - 1)]
        mp, bp = m.load(), b.load()
        lit = 0
        for y in range(m.size[1]):
            for x in range(m.size[0]):
                if mp[x, y] != (0, 0, 0):
                    lit += 1
                    if bp[x + ox, y + oy] == (0, 0, 0):
                        problems.append("%s frame %d: colour at %d,%d over a transparent body" % (e.name, i, x, y))
                        return
                    r, g, bl = mp[x, y]
                    if max(r, g, bl) - min(r, g, bl) > 12:
                        problems.append("%s frame %d: owner-colour layer is not grey at %d,%d" % (e.name, i, x, y))
                        return
        if lit == 0 and e.name.startswith("units\\"):
            problems.append("%s frame %d: no owner-coloured pixels" % (e.name, i))


def tile_seams(problems):
    """Terrain tiles of one ground must join without a visible seam wherever the ground continues.

    For every pair of tiles that may sit side by side with the same ground running across the shared
    side (and the same open sides along it), the colour step across the seam must stay close to the
    step between neighbouring pixel columns inside a tile."""
    import terrain
    sheet = Image.open(gfx.out_path("allcells.bmp")).convert("RGB")
    tiles = {f: sheet.crop(((f % 16) * 16, (f // 16) * 16, (f % 16) * 16 + 16, (f // 16) * 16 + 16)).load()
             for f in range(112)}
    layout = terrain.frame_layout()
    layout[0] = ("sand", "sand", (0, 0, 0, 0))

    def diff(a, b):
        return sum(abs(a[i] - b[i]) for i in range(3))

    def inner_step(px):
        return sum(diff(px[x, y], px[x + 1, y]) + diff(px[y, x], px[y, x + 1]) for y in range(16) for x in range(15)) / 480.0

    for fa, (ia, oa, sa) in layout.items():
        for fb, (ib, ob, sb) in layout.items():
            if (ia, oa) != (ib, ob):
                continue
            a, b = tiles[fa], tiles[fb]
            base = max(inner_step(a), inner_step(b))
            # a east of b? a's E side closed, b's W side closed, same north and south openings
            if sa[1] == 0 and sb[0] == 0 and (sa[2], sa[3]) == (sb[2], sb[3]):
                seam = sum(diff(a[15, y], b[0, y]) for y in range(16)) / 16.0
                if seam > 2.2 * base + 8:
                    problems.append("allcells.bmp: seam between frames %d and %d (step %.0f, inside %.0f)"
                                    % (fa, fb, seam, base))
            if sa[3] == 0 and sb[2] == 0 and (sa[0], sa[1]) == (sb[0], sb[1]):
                seam = sum(diff(a[x, 15], b[x, 0]) for x in range(16)) / 16.0
                if seam > 2.2 * base + 8:
                    problems.append("allcells.bmp: seam between frames %d and %d (step %.0f, inside %.0f)"
                                    % (fa, fb, seam, base))


def duration(path):
    out = subprocess.run(["/usr/bin/soxi", "-D", path], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def check_sounds(problems):
    for name in catalogue.SOUNDS:
        rel = catalogue.sound_file(name)
        path = gfx.out_path(rel)
        if not os.path.exists(path):
            problems.append("%s: missing" % rel)
            continue
        with open(path, "rb") as f:
            magic = f.read(4)
        if magic != (b"RIFF" if rel.endswith(".wav") else b"OggS"):
            problems.append("%s: wrong container" % rel)
        d = duration(path)
        if not 0.02 < d <= 2.2:
            problems.append("%s: %.2f s long" % (rel, d))


def check_voices(problems):
    for rel in catalogue.voice_files():
        path = gfx.out_path(rel)
        if not os.path.exists(path):
            problems.append("%s: missing" % rel)
            continue
        with wave.open(path) as w:
            fmt = (w.getframerate(), w.getnchannels(), w.getsampwidth())
            n = w.getnframes()
        if fmt != (22050, 1, 2):
            problems.append("%s: %s, expected 22050 Hz mono 16-bit" % (rel, fmt))
        if n < 22050 * 0.15:
            problems.append("%s: only %d samples" % (rel, n))


MUSIC_SECONDS = (40.0, 70.0)
MUSIC_MAX_BYTES = 600 * 1024  # the executable carries every theme


def level(path):
    """(peak, RMS) of a decoded sound, as fractions of full scale."""
    stat = subprocess.run(["/usr/bin/sox", path, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    values = {k.strip(): v.strip() for k, _, v in (line.partition(":") for line in stat.splitlines())}
    peak = max(abs(float(values["Maximum amplitude"])), abs(float(values["Minimum amplitude"])))
    return peak, float(values["RMS     amplitude"])


def check_music(problems):
    for rel in catalogue.music_files():
        path = gfx.out_path(rel)
        if not os.path.exists(path):
            problems.append("%s: missing" % rel)
            continue
        with open(path, "rb") as f:
            if f.read(4) != b"OggS":
                problems.append("%s: wrong container" % rel)
        d = duration(path)
        if not MUSIC_SECONDS[0] <= d <= MUSIC_SECONDS[1]:
            problems.append("%s: %.1f s long" % (rel, d))
        if os.path.getsize(path) > MUSIC_MAX_BYTES:
            problems.append("%s: %d bytes" % (rel, os.path.getsize(path)))
        peak, rms = level(path)
        if peak >= 0.999:
            problems.append("%s: reaches full scale" % rel)
        if rms < 0.03:
            problems.append("%s: too quiet (RMS %.3f)" % (rel, rms))


def check_strays(problems):
    known = {catalogue.FONT} | {e.name for e in catalogue.PICTURES} | set(catalogue.voice_files())
    known |= set(catalogue.music_files())
    known |= {catalogue.sound_file(n) for n in catalogue.SOUNDS}
    known = {k.replace("\\", os.sep) for k in known} | EXTRA_FILES
    for root, _, files in os.walk(gfx.ASSETS):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), gfx.ASSETS)
            if rel not in known:
                problems.append("%s: not in the catalogue" % rel)


def run_all():
    problems = []
    for e in catalogue.PICTURES:
        check_picture(e, problems)
    for e in catalogue.PICTURES:
        if e.name.endswith("-m.bmp") or e.name.endswith("-m-old.bmp"):
            check_mask(e, problems)
    tile_seams(problems)
    check_sounds(problems)
    check_voices(problems)
    check_music(problems)
    if not os.path.exists(gfx.out_path(catalogue.FONT)):
        problems.append("%s: missing" % catalogue.FONT)
    check_strays(problems)
    return problems


def main():
    problems = run_all()
    for p in problems:
        print("asset check:", p, file=sys.stderr)
    total = (len(catalogue.PICTURES) + len(catalogue.SOUNDS) + len(catalogue.voice_files())
             + len(catalogue.music_files()) + 1)
    print("asset check: %d assets, %d problems" % (total, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
