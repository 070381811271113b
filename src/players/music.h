// Music: the house themes the menu plays, and the player's own tracks from
// two folders beside the game, calm ones while all is quiet and combat
// ones in battle. Tracks stream from disk on the two music channels.
#pragma once
#include <array>
#include <string>

inline constexpr int kMusicTrackSlots = 100;
inline constexpr const char* kMusicFolder = "music";
inline constexpr const char* kAmbientFolder = "music/ambient (add your own)";
inline constexpr const char* kCombatFolder = "music/combat (add your own)";

// Entry k of a folder's listing, when it is a music file: its path; other
// entries leave their place empty. Entries past the hundredth are ignored.
extern std::array<std::string, kMusicTrackSlots> gAmbientTracks, gCombatTracks;
// The theme of each house as a file in the music folder (the game carries
// them too: the asset catalogue's music, in the same house order).
inline constexpr std::array<const char*, 3> kThemeFiles = {"music/vventai.ogg", "music/dventai.ogg",
                                                           "music/qventai.ogg"};
extern std::array<std::string, 3> gThemeTracks;

enum MusicKind : int { kAmbientMusic = 200, kCombatMusic = 201 };

// Reads the two folders into the track lists (logging every entry) and
// tells whether music should stay on: something was found in them, or a
// house theme is there for the menu.
bool fListMusicTracks();
// Once a frame in a game: keeps a track of the kind going. Combat music
// cuts in at once; calm music waits for the combat track to end. A kind
// with no tracks plays the other kind's.
void fMusic(int kind);
// As the menu opens: the game's music stops and the house's theme plays on
// the calm channel (no house, no theme).
void fPlayTheme(int house);
// The player moved the music volume bar.
void fSetMusicVolume(float volume);
