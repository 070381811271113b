# Entry point: runs every asset generator in a fixed order, then writes the manifest and origins and self-checks.
import os
import shutil
import sys

import gfx

FONT_SOURCE = "/usr/share/fonts/truetype/amiga/Amiga-Regular.ttf"
FONT_COPYRIGHT = "/usr/share/doc/fonts-amiga/copyright"


def install_font():
    dst = gfx.out_path("alpha\\retro.ttf")
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(FONT_SOURCE, dst)
    shutil.copyfile(FONT_COPYRIGHT, os.path.join(os.path.dirname(dst), "retro-LICENSE.txt"))
    gfx.register("alpha\\retro.ttf", "font", "Debian package fonts-amiga (Amiga-Regular.ttf), "
                 "SIL Open Font License 1.1; licence text in alpha/retro-LICENSE.txt")


def main(argv):
    import terrain, units, buildings, effects, interface, icons, menus, sounds, voices, music
    import check, manifest
    # icons reuse the finished unit and building sheets, so they come after them
    steps = [terrain, units, buildings, effects, interface, icons, menus, sounds, voices, music]
    names = [mod.__name__ for mod in steps]
    unknown = [a for a in argv[1:] if a not in names]
    if unknown:
        print("usage: generate.py [%s]..." % "|".join(names), file=sys.stderr)
        return 2
    if argv[1:]:
        # only the named generators run; every other file keeps its recorded origin
        steps = [mod for mod in steps if mod.__name__ in argv[1:]]
        manifest.keep_origins()
    else:
        install_font()
    for mod in steps:
        print("generating", mod.__name__, flush=True)
        mod.generate()
    manifest.write_catalogue()
    manifest.write_origins()
    return check.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
