// The catalogue of embedded assets: every picture with its frame size and
// count and how it is loaded, every sound effect and voice clip, the house
// themes of the main menu, the font.
#pragma once
#include <string>
#include <vector>

struct PictureEntry {
  std::string name;  // "units\tank.bmp"
  int cellWidth, cellHeight, frames;
  unsigned flags;    // ImageFlag bits
  bool atStartUp;    // false: loaded by the screen that shows it
};

const std::vector<PictureEntry>& fPictureCatalogue();
const std::vector<std::string>& fSoundCatalogue();  // "sounds\gun.ogg"
const std::vector<std::string>& fVoiceCatalogue();  // "voices\EN\vwarning.wav", house selections last
const std::vector<std::string>& fMusicCatalogue();  // "music\vventai.ogg", one per house in house order
inline constexpr const char* kFontName = "alpha\\retro.ttf";
