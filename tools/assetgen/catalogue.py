# The list of every embedded asset the game loads (pictures with cell size, frames and sheet columns; sounds; voices).
import collections

Entry = collections.namedtuple("Entry", "name cell frames cols")


def _p(folder, names, w, h, frames=1, cols=None):
    out = []
    for n in names.split():
        out.append(Entry("%s%s.bmp" % (folder, n), (w, h), frames, cols or _cols(w, frames)))
    return out


def _cols(w, frames):
    """One row unless that is wider than 512 pixels, then as many columns as fit."""
    return frames if w * frames <= 512 else max(1, 512 // w)


S, P, U, E, B = "system\\", "pics\\", "units\\", "explosions\\", "buildings\\"

PICTURES = (
    # menus and lobby
    _p(S, "titlekwm", 295, 59) + _p(S, "bigplan", 320, 240)
    + _p(S, "menuskirmish", 86, 16, 2) + _p(S, "menunetwork", 84, 16, 2) + _p(S, "menuoptions", 74, 21, 2)
    + _p(S, "menuexit", 102, 16, 2) + _p(S, "options", 212, 211)
    + _p(S, "smallvalorne smalldraskar smallqirell smallobserver", 32, 32)
    + _p(S, "chatroom join", 640, 480) + _p(S, "launch", 108, 26, 2) + _p(S, "back", 108, 26)
    + _p(S, "housevalorne houseqirell", 83, 63) + _p(S, "housedraskar", 82, 63) + _p(S, "ball lock", 16, 16)
    + _p(S, "mapload", 212, 61)
    # interface
    + _p(P, "scrollright scrollleft", 18, 22) + _p(P, "scrolldown scrollup-old", 22, 18)
    + _p(P, "selected", 16, 16, 13) + _p(P, "carots", 7, 10, 2) + _p(P, "centroid", 15, 11)
    + _p(P, "picdestination", 32, 24) + _p(P, "cursornormal", 24, 32) + _p(P, "cursoractive cursorcancel", 16, 16)
    + _p(P, "options", 243, 64) + _p(P, "menubarleft", 360, 64) + _p(P, "menubarcenter", 200, 64)
    + _p(P, "menubarright menubarleft-m menubarright-m", 320, 64)
    + _p(P, "sidebar-old sidebar-m-old", 133, 416) + _p(P, "sidebarbg", 133, 200) + _p(P, "tipbox", 131, 112)
    + _p(P, "ventai", 356, 64) + _p(P, "healthbar", 52, 24) + _p(P, "spicebar", 50, 22)
    + _p(P, "buttoncancelqueue", 58, 24)
    + _p(P, "buttonmove buttonattack buttondeploy buttonpatrol buttonprotect buttonguard buttonstop "
            "buttonretreat buttonharvest buttonreturn buttonlaunch buttonrepair buttonairlift", 58, 12)
    + _p(P, "buttonupgrade buttonally buttonbuildandlaunch", 58, 48) + _p(P, "buttonswitch", 16, 16, 2)
    + _p(P, "retreatflag demolish harvies", 32, 24, 2) + _p(P, "blip", 32, 32, 6) + _p(P, "unitretreat", 32, 24, 5)
    + _p(P, "formation", 24, 24, 2) + _p(P, "allytavaris allyguild allysandborn", 32, 24)
    + _p(P, "textbuildit", 47, 8) + _p(P, "textplaceit", 46, 8) + _p(P, "textorder", 32, 8)
    + _p(P, "textupgrade", 40, 8) + _p(P, "textalliance", 43, 6) + _p(P, "texthire", 24, 8) + _p(P, "flag", 8, 8, 4)
    # units
    + _p(U, "harvester harvester-m", 40, 26, 8) + _p(U, "sandharvest", 40, 26, 24, 8)
    + _p(U, "mcv mcv-m deathhand deathhand-m mtp mtp-m devastator devastator-m", 32, 32, 8)
    + _p(U, "trike trike-m raider raider-m turretaa aatrike aatrike-m quad quad-m rocketlauncher "
            "rocketlauncher-m sonictank sonictank-m tank tank-m turretsmall siegetank siegetank-m", 16, 16, 8)
    + _p(U, "turretlarge", 24, 23, 8)
    + _p(U, "infantry infantry-m trooper trooper-m vorhask vorhask-m sandborninf sandborninf-m", 8, 8, 32, 8)
    + _p(U, "carryall carryall-m shadowcarryall", 24, 24, 2)
    + _p(U, "ornithopter ornithopter-m shadowornithopter", 24, 24, 3) + _p(U, "frigate", 32, 32)
    # projectiles and effects
    + _p(E, "cannon machinegun plasma", 4, 4) + _p(E, "gunhit", 16, 16, 3) + _p(E, "sonic", 16, 16)
    + _p(E, "plasmahit", 16, 16, 2) + _p(E, "smallmissile", 8, 4) + _p(E, "smallmissilehit", 16, 16)
    + _p(E, "rocket", 16, 8) + _p(E, "rockethit", 16, 16, 5) + _p(E, "flak shadowflak", 12, 12, 2)
    + _p(E, "flakfire", 16, 16, 8) + _p(E, "deathhand shadowdeathhand", 24, 8)
    + _p(E, "mindgashit tankboom1 tankboom2 bigboom1 bigboom2 sandworm", 24, 24, 5)
    + _p(E, "particle body", 8, 8) + _p(E, "planewreck", 16, 16, 2) + _p(E, "lvboom", 24, 24, 2)
    + _p(E, "blowboom", 48, 48, 5) + _p(E, "damaged", 16, 20, 4)
    # ground marks
    + _p(P, "cratersand craterrock", 16, 16, 4) + _p(P, "rubble", 16, 16, 20, 6) + _p(P, "tracks", 16, 16, 8)
    # buildings
    + _p(B, "foundation", 16, 16, 12)
    + _p(B, "wallnewsingle wallnewdown wallnewup wallnewright wallnewleft wallbaddown wallbadup wallbadright "
            "wallbadleft tradingpost tradingpost-m turret", 16, 16)
    + _p(B, "constructionyard lightfactory qel qel-m wor barracks windtrap windtrap-m silo", 32, 32)
    + _p(B, "outpost", 32, 32, 4) + _p(B, "heavyfactory hitechfactory refinery", 48, 32)
    + _p(B, "repairfacility", 48, 32, 2) + _p(B, "refinery-m", 48, 32, 4) + _p(B, "starport palace", 48, 48)
    + _p(B, "starport-m", 48, 48, 4)
    + _p(B, "gunturret-m rocketturret rocketturret-m guardtower guardtower-m", 16, 16, 8)
    # sidebar
    + _p(P, "mixer", 8, 8, 10) + _p(P, "spicemixer", 8, 8, 11) + _p(P, "pics", 32, 24, 50, 10)
    + _p(P, "upgrades", 32, 24, 30, 10) + _p(P, "emblems", 55, 56, 4)
    # terrain
    + _p("", "allcells", 16, 16, 112, 16) + _p("", "spice hspice black", 32, 32)
)

BY_NAME = {e.name: e for e in PICTURES}

# pictures written with a palette; all others are 24-bit
PALETTED = {"units\\sandharvest.bmp", "allcells.bmp"}

SOUNDS = ("blowup1 blowup2 brakes2p crumble excannon exdud exlarge exmed exsmall flak gun gunmulti infack1 "
          "infack2 infack3 misltinp no ping rocket sandbug sonic squish2 vehack1 vehack2 vehack3 vscream1 "
          "vscream2 vscream3 vscream4 vscream5 wind2bp wormet3p yes").split()
WAV_SOUNDS = {"misltinp", "ping"}


def sound_file(name):
    return "sounds\\%s.%s" % (name, "wav" if name in WAV_SOUNDS else "ogg")


VOICE_WORDS = ("valo drask qirell vorh sandborn merc warning unit apprch enemy arrive field bloom located "
               "attack deploy launch harvest frigate missile off on wormy struct sabot vehicle north south "
               "east west radar repair const destroy lose win").split()
HOUSE_LETTERS = "vdq"
HOUSE_SELECT = ["mvalo", "mdrask", "mqirell"]


def voice_files():
    out = ["voices\\EN\\%s%s.wav" % (h, w) for h in HOUSE_LETTERS for w in VOICE_WORDS]
    out += ["voices\\EN\\House Select\\%s.wav" % n for n in HOUSE_SELECT]
    return out


def music_files():
    """The main menu's house themes, in house order."""
    return ["music\\%sventai.ogg" % h for h in HOUSE_LETTERS]


FONT = "alpha\\retro.ttf"


def lookup(name):
    return BY_NAME[name]
