// The lobby's game options and the local player's preferences: values the
// settings file keeps between runs and the lobby and options screens change.
#pragma once
#include <string>

// Game options, as the lobby offers them.
extern int gStartCredits;  // 1000..3000 in steps of 500
extern int gUnitCap;       // 50..250 in steps of 50
extern int gTechLevel;
extern int gVictoryMode;   // kSpiceRace, or 0: destroy all enemies
inline constexpr int kSpiceRace = 1;
inline constexpr int kSpiceRaceGoal = 10000;  // a spice race is won by holding more credits than this
extern int gStartUnits;    // 0 or 1
extern int gDeepDesert;

// The local player's preferences.
extern std::string gLocalName;
// The longest name the lobby shows; the settings file keeps no longer one.
inline constexpr std::size_t kMaxNameLength = 15;
extern int gLocalFaction;  // 0 Valorne, 1 Draskar, 2 Qirell, 3 none (observer / map maker)
extern int gLocalRed, gLocalGreen, gLocalBlue;
extern float gSoundVolume, gMusicVolume;
// A volume as it is stored wherever it is set: within 0..1 (NaN becomes 0).
float fVolumeWithin(float volume);
extern int gSoundOn, gMusicOn;  // switched off for the run by a low volume or failed audio
extern int gVerbose;
extern int gFullscreen;
extern int gShiftAdd;
extern int gAutoOrder;
extern int gMultiThreading;  // stored, never set: the network is always read in the loop
extern std::string gServerListURL;

inline constexpr const char* kDefaultServerListURL = "http://localhost:10190/orkwm";
