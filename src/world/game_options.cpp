// Storage of the game options and preferences with their defaults.
#include "world/game_options.h"

#include <algorithm>

// Lobby defaults: 1500 lies on the 1000..3000 range in steps of 500, and 100 on 50..250 in steps
// of 50.
int gStartCredits = 1500;
int gUnitCap = 100;
int gTechLevel = 8;
int gVictoryMode = 0;
int gStartUnits = 1;
int gDeepDesert = 0;

std::string gLocalName = "Orrun 2 Fan";
int gLocalFaction = 0;
int gLocalRed = 0, gLocalGreen = 0, gLocalBlue = 0;
float gSoundVolume = 0.5f, gMusicVolume = 0.5f;
int gSoundOn = 1, gMusicOn = 1;
int gVerbose = 0;
int gFullscreen = 0;
int gShiftAdd = 1;
int gAutoOrder = 1;
int gMultiThreading = 0;
std::string gServerListURL = kDefaultServerListURL;

float fVolumeWithin(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }
