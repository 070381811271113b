// The catalogue, grouped as the pictures are used: menus, interface, units,
// effects, ground marks, buildings, sidebar and terrain.
#include "app/asset_catalogue.h"

#include <initializer_list>

#include "platform/graphics.h"

namespace {

// One row of the catalogue: a folder prefix and the base names that share a cell size and frame
// count. Each name becomes its own picture, folder + name + ".bmp".
struct Group {
  // Holds a path prefix with its trailing backslash included, or is empty for pictures at the top
  // level.
  const char* folder;
  std::initializer_list<const char*> names;
  // The cell size in pixels, with the number of frames laid out in the sheet.
  int cellWidth, cellHeight, frames;
};

// Every picture is masked and mip-mapped and loaded at start-up, except
// where the table below says otherwise.
const Group kGroups[] = {
    {"system\\", {"titlekwm"}, 295, 59, 1},
    {"system\\", {"bigplan"}, 320, 240, 1},
    {"system\\", {"menuskirmish"}, 86, 16, 2},
    {"system\\", {"menunetwork"}, 84, 16, 2},
    {"system\\", {"menuoptions"}, 74, 21, 2},
    {"system\\", {"menuexit"}, 102, 16, 2},
    {"system\\", {"options"}, 212, 211, 1},
    {"system\\", {"smallvalorne", "smalldraskar", "smallqirell", "smallobserver"}, 32, 32, 1},
    {"system\\", {"chatroom", "join"}, 640, 480, 1},
    {"system\\", {"launch"}, 108, 26, 2},
    {"system\\", {"back"}, 108, 26, 1},
    {"system\\", {"housevalorne", "houseqirell"}, 83, 63, 1},
    {"system\\", {"housedraskar"}, 82, 63, 1},
    {"system\\", {"ball", "lock"}, 16, 16, 1},
    {"system\\", {"mapload"}, 212, 61, 1},

    {"pics\\", {"scrollright", "scrollleft"}, 18, 22, 1},
    {"pics\\", {"scrolldown", "scrollup-old"}, 22, 18, 1},
    {"pics\\", {"selected"}, 16, 16, 13},
    {"pics\\", {"carots"}, 7, 10, 2},
    {"pics\\", {"centroid"}, 15, 11, 1},
    {"pics\\", {"picdestination"}, 32, 24, 1},
    {"pics\\", {"cursornormal"}, 24, 32, 1},
    {"pics\\", {"cursoractive", "cursorcancel"}, 16, 16, 1},
    {"pics\\", {"options"}, 243, 64, 1},
    {"pics\\", {"menubarleft"}, 360, 64, 1},
    {"pics\\", {"menubarcenter"}, 200, 64, 1},
    {"pics\\", {"menubarright", "menubarleft-m", "menubarright-m"}, 320, 64, 1},
    {"pics\\", {"sidebar-old", "sidebar-m-old"}, 133, 416, 1},
    {"pics\\", {"sidebarbg"}, 133, 200, 1},
    {"pics\\", {"tipbox"}, 131, 112, 1},
    {"pics\\", {"ventai"}, 356, 64, 1},
    {"pics\\", {"healthbar"}, 52, 24, 1},
    {"pics\\", {"spicebar"}, 50, 22, 1},
    {"pics\\", {"buttoncancelqueue"}, 58, 24, 1},
    {"pics\\",
     {"buttonmove", "buttonattack", "buttondeploy", "buttonpatrol", "buttonprotect", "buttonguard", "buttonstop",
      "buttonretreat", "buttonharvest", "buttonreturn", "buttonlaunch", "buttonrepair", "buttonairlift"},
     58, 12, 1},
    {"pics\\", {"buttonupgrade", "buttonally", "buttonbuildandlaunch"}, 58, 48, 1},
    {"pics\\", {"buttonswitch"}, 16, 16, 2},
    {"pics\\", {"retreatflag", "demolish", "harvies"}, 32, 24, 2},
    {"pics\\", {"blip"}, 32, 32, 6},
    {"pics\\", {"unitretreat"}, 32, 24, 5},
    {"pics\\", {"formation"}, 24, 24, 2},
    {"pics\\", {"allytavaris", "allyguild", "allysandborn"}, 32, 24, 1},
    {"pics\\", {"textbuildit"}, 47, 8, 1},
    {"pics\\", {"textplaceit"}, 46, 8, 1},
    {"pics\\", {"textorder"}, 32, 8, 1},
    {"pics\\", {"textupgrade"}, 40, 8, 1},
    {"pics\\", {"textalliance"}, 43, 6, 1},
    {"pics\\", {"texthire"}, 24, 8, 1},
    {"pics\\", {"flag"}, 8, 8, 4},

    {"units\\", {"harvester", "harvester-m"}, 40, 26, 8},
    {"units\\", {"sandharvest"}, 40, 26, 24},
    {"units\\", {"mcv", "mcv-m", "deathhand", "deathhand-m", "mtp", "mtp-m", "devastator", "devastator-m"}, 32, 32, 8},
    {"units\\",
     {"trike", "trike-m", "raider", "raider-m", "turretaa", "aatrike", "aatrike-m", "quad", "quad-m", "rocketlauncher",
      "rocketlauncher-m", "sonictank", "sonictank-m", "tank", "tank-m", "turretsmall", "siegetank", "siegetank-m"},
     16, 16, 8},
    {"units\\", {"turretlarge"}, 24, 23, 8},
    {"units\\",
     {"infantry", "infantry-m", "trooper", "trooper-m", "vorhask", "vorhask-m", "sandborninf", "sandborninf-m"},
     8, 8, 32},
    {"units\\", {"carryall", "carryall-m", "shadowcarryall"}, 24, 24, 2},
    {"units\\", {"ornithopter", "ornithopter-m", "shadowornithopter"}, 24, 24, 3},
    {"units\\", {"frigate"}, 32, 32, 1},

    {"explosions\\", {"cannon", "machinegun", "plasma"}, 4, 4, 1},
    {"explosions\\", {"gunhit"}, 16, 16, 3},
    {"explosions\\", {"sonic"}, 16, 16, 1},
    {"explosions\\", {"plasmahit"}, 16, 16, 2},
    {"explosions\\", {"smallmissile"}, 8, 4, 1},
    {"explosions\\", {"smallmissilehit"}, 16, 16, 1},
    {"explosions\\", {"rocket"}, 16, 8, 1},
    {"explosions\\", {"rockethit"}, 16, 16, 5},
    {"explosions\\", {"flak", "shadowflak"}, 12, 12, 2},
    {"explosions\\", {"flakfire"}, 16, 16, 8},
    {"explosions\\", {"deathhand", "shadowdeathhand"}, 24, 8, 1},
    {"explosions\\", {"mindgashit", "tankboom1", "tankboom2", "bigboom1", "bigboom2", "sandworm"}, 24, 24, 5},
    {"explosions\\", {"particle", "body"}, 8, 8, 1},
    {"explosions\\", {"planewreck"}, 16, 16, 2},
    {"explosions\\", {"lvboom"}, 24, 24, 2},
    {"explosions\\", {"blowboom"}, 48, 48, 5},
    {"explosions\\", {"damaged"}, 16, 20, 4},

    {"pics\\", {"cratersand", "craterrock"}, 16, 16, 4},
    {"pics\\", {"rubble"}, 16, 16, 20},
    {"pics\\", {"tracks"}, 16, 16, 8},

    {"buildings\\", {"foundation"}, 16, 16, 12},
    {"buildings\\",
     {"wallnewsingle", "wallnewdown", "wallnewup", "wallnewright", "wallnewleft", "wallbaddown", "wallbadup",
      "wallbadright", "wallbadleft", "tradingpost", "tradingpost-m", "turret"},
     16, 16, 1},
    {"buildings\\",
     {"constructionyard", "lightfactory", "qel", "qel-m", "wor", "barracks", "windtrap", "windtrap-m", "silo"},
     32, 32, 1},
    {"buildings\\", {"outpost"}, 32, 32, 4},
    {"buildings\\", {"heavyfactory", "hitechfactory", "refinery"}, 48, 32, 1},
    {"buildings\\", {"repairfacility"}, 48, 32, 2},
    {"buildings\\", {"refinery-m"}, 48, 32, 4},
    {"buildings\\", {"starport", "palace"}, 48, 48, 1},
    {"buildings\\", {"starport-m"}, 48, 48, 4},
    {"buildings\\", {"gunturret-m", "rocketturret", "rocketturret-m", "guardtower", "guardtower-m"}, 16, 16, 8},

    {"pics\\", {"mixer"}, 8, 8, 10},
    {"pics\\", {"spicemixer"}, 8, 8, 11},
    {"pics\\", {"pics"}, 32, 24, 50},
    {"pics\\", {"upgrades"}, 32, 24, 30},
    {"pics\\", {"emblems"}, 55, 56, 4},

    {"", {"allcells"}, 16, 16, 112},
    {"", {"spice", "hspice", "black"}, 32, 32, 1},
};

// Matches the full path, folder included, exactly. A renamed or moved file silently falls back to
// kImageDefaultFlags.
unsigned flagsFor(const std::string& name) {
  // The title picture gets masked and filtered only, without the rest of the default flags.
  if (name == "system\\titlekwm.bmp") return kImageMasked | kImageFiltered;
  // The terrain is baked from the tile sheet's pixels, so they stay readable.
  if (name == "allcells.bmp") return kImageDefaultFlags | kImageDynamic;
  // The map picture is filtered only, so it gets no mask.
  if (name == "system\\bigplan.bmp") return kImageFiltered;
  // Any path not named above, which is every other entry, gets the default flags.
  return kImageDefaultFlags;
}

// Pictures come out in table order: group by group, then name by name within a group. The same
// base name in two folders, such as "options" in system and pics or "deathhand" in units and
// explosions, gives two distinct paths.
std::vector<PictureEntry> buildPictures() {
  std::vector<PictureEntry> pictures;
  for (const Group& g : kGroups)
    for (const char* base : g.names) {
      std::string name = std::string(g.folder) + base + ".bmp";
      // The last field is false only for "system\mapload.bmp". Going by the table's comment, that
      // is the one picture not loaded at start-up.
      pictures.push_back({name, g.cellWidth, g.cellHeight, g.frames, flagsFor(name), name != "system\\mapload.bmp"});
    }
  return pictures;
}

// Thirty-three sound names, each given the "sounds\" prefix.
std::vector<std::string> buildSounds() {
  std::vector<std::string> sounds;
  for (const char* s : {"blowup1", "blowup2", "brakes2p", "crumble", "excannon", "exdud", "exlarge", "exmed",
                        "exsmall", "flak", "gun", "gunmulti", "infack1", "infack2", "infack3", "misltinp", "no",
                        "ping", "rocket", "sandbug", "sonic", "squish2", "vehack1", "vehack2", "vehack3",
                        "vscream1", "vscream2", "vscream3", "vscream4", "vscream5", "wind2bp", "wormet3p", "yes"}) {
    std::string name(s);
    // Only these two names are .wav files; all the others get .ogg.
    bool wav = name == "misltinp" || name == "ping";
    sounds.push_back("sounds\\" + name + (wav ? ".wav" : ".ogg"));
  }
  return sounds;
}

// Builds 36 words for each of the three house prefixes "v", "d" and "q", ordered house first. For
// example, "v" with "valo" gives "voices\EN\vvalo.wav". That makes 108 entries, and the three
// house-select voices follow, for 111 in all.
std::vector<std::string> buildVoices() {
  std::vector<std::string> voices;
  for (const char* house : {"v", "d", "q"})
    for (const char* word : {"valo",    "drask",  "qirell", "vorh",    "sandborn", "merc",   "warning", "unit",
                             "apprch",  "enemy",  "arrive", "field",   "bloom",    "located", "attack", "deploy",
                             "launch",  "harvest", "frigate", "missile", "off",     "on",     "wormy",  "struct",
                             "sabot",   "vehicle", "north", "south",   "east",     "west",   "radar",  "repair",
                             "const",   "destroy", "lose",  "win"})
      voices.push_back(std::string("voices\\EN\\") + house + word + ".wav");
  // The house-select voices sit in their own folder and carry no house prefix.
  for (const char* select : {"mvalo", "mdrask", "mqirell"})
    voices.push_back(std::string("voices\\EN\\House Select\\") + select + ".wav");
  return voices;
}

// One track per house prefix, in the order v, d, q; "v" gives "music\vventai.ogg".
std::vector<std::string> buildMusic() {
  std::vector<std::string> music;
  for (const char* house : {"v", "d", "q"}) music.push_back(std::string("music\\") + house + "ventai.ogg");
  return music;
}

}  // namespace

// Builds the list on first call and keeps it in a function-local static, so later calls return the
// same vector. The reference stays valid until the program ends, and C++ makes that first build
// happen once even when threads race to it.
const std::vector<PictureEntry>& fPictureCatalogue() {
  static const std::vector<PictureEntry> pictures = buildPictures();
  return pictures;
}

// Built once in the same way, in the order buildSounds gives.
const std::vector<std::string>& fSoundCatalogue() {
  static const std::vector<std::string> sounds = buildSounds();
  return sounds;
}

// Built once in the same way; index order follows house, then word, then the house-select entries.
const std::vector<std::string>& fVoiceCatalogue() {
  static const std::vector<std::string> voices = buildVoices();
  return voices;
}

// Built once in the same way: three entries.
const std::vector<std::string>& fMusicCatalogue() {
  static const std::vector<std::string> music = buildMusic();
  return music;
}
