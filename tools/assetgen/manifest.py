# Writes assets/catalogue.txt (how to cut every sheet) and assets/ORIGINS.txt (what made every file).
import os

import catalogue
import gfx

HEADER = r"""# orkwm embedded asset catalogue, written by tools/assetgen (do not edit by hand).
#
# Picture lines:  <name> <cell_w> <cell_h> <frames> <columns>
#   name     folder-relative name with backslashes, as the game addresses it (units\tank.bmp)
#   cell_w   width of one frame in pixels
#   cell_h   height of one frame in pixels
#   frames   number of frames; frame k sits in column k mod <columns>, row k div <columns>,
#            counted from the top-left; cells past the last frame are unused
#   columns  frames per row of the sheet
# Pictures are Windows bitmaps, 24-bit except the two marked paletted in ORIGINS.txt; pure black
# (0, 0, 0) is transparent; names ending in -m are owner-colour layers of the picture without -m.
#
# Other lines:  <kind> <name>   (the name is the rest of the line; it may hold spaces)
#   sound    a sound effect (Ogg Vorbis, or WAV where the name says so)
#   voice    an announcer clip (WAV, 22050 Hz, mono, 16-bit)
#   music    a house theme for the main menu (Ogg Vorbis, 22050 Hz, stereo, about a minute),
#            played once; Valorne, Draskar and Qirell in that order
#   font     the TrueType font
#
# Frame meanings fixed by these generators:
#   pics\pics.bmp       frame = class code 0..46 (1 is the concrete slab, 45 is blank);
#                       47, 48, 49 are the light, medium and heavy mercenary groups
#   pics\upgrades.bmp   frame = upgrade code - 70
#   pics\emblems.bmp    0 Valorne, 1 Draskar, 2 Qirell, 3 no house
#   pics\unitretreat.bmp 0 off, 1 at 25 %, 2 at 50 %, 3 at 75 % health, 4 to the retreat flag
#   units\carryall.bmp  0 empty, 1 carrying; aircraft are drawn facing right
#   pics\cursornormal.bmp  the pointer's tip is the centre of the picture
#   allcells.bmp        1 and 2 are the sand mounds of buried spice (on transparent black)
"""


def write_catalogue():
    lines = [HEADER.rstrip("\n")]
    for e in catalogue.PICTURES:
        lines.append("%s %d %d %d %d" % (e.name, e.cell[0], e.cell[1], e.frames, e.cols))
    for name in catalogue.SOUNDS:
        lines.append("sound %s" % catalogue.sound_file(name))
    for name in catalogue.voice_files():
        lines.append("voice %s" % name)
    for name in catalogue.music_files():
        lines.append("music %s" % name)
    lines.append("font %s" % catalogue.FONT)
    with open(os.path.join(gfx.ASSETS, "catalogue.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_origins():
    lines = ["orkwm asset origins",
             "",
             "Every picture, sound effect, voice clip and piece of music below was made by this project's",
             "own generators in tools/assetgen (run tools/assetgen/generate_all.sh to make them again); the",
             "font is the only file taken from elsewhere.",
             "",
             "Pictures: shapes and noise drawn with Python PIL. Sounds: synthesised with sox, encoded with",
             "oggenc; spoken lines by espeak-ng. Voices: espeak-ng, normalised with sox. Music: composed",
             "note by note in the generator, synthesised and mixed with sox, encoded with oggenc.",
             ""]
    for name in sorted(gfx.REGISTRY):
        info = gfx.REGISTRY[name]
        extra = " (8-bit paletted)" if name in catalogue.PALETTED else ""
        lines.append("%s: %s%s" % (name.replace("\\", "/"), info["origin"], extra))
    with open(os.path.join(gfx.ASSETS, "ORIGINS.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def keep_origins():
    """Registers every file the current ORIGINS.txt lists, for a run that makes only some of them again."""
    with open(os.path.join(gfx.ASSETS, "ORIGINS.txt")) as f:
        for line in f:
            name, sep, origin = line.rstrip("\n").partition(": ")
            name = name.replace("/", "\\")
            if sep and os.path.isfile(gfx.out_path(name)):
                gfx.register(name, "kept", origin.removesuffix(" (8-bit paletted)"))
