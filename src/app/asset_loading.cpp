// Start-up loading of everything in the asset catalogue.
#include "app/asset_loading.h"

#include <string_view>

#include "app/asset_catalogue.h"
#include "interface/status_display.h"
#include "platform/embedded_files.h"
#include "platform/platform.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/unit_drawing.h"
#include "world/asset_store.h"
#include "world/terrain_drawing.h"
#include "world/view.h"

namespace {
// Owners of the two font sizes. gFontSmall and gFontLarge are plain pointers into these, so
// fUnloadScreenAssets nulls those pointers before it resets these owners.
std::unique_ptr<Font> gSmallFont, gLargeFont;

// The size check comes first, so substr never gets an offset past the end. For "a.wav" and ".wav"
// the last four characters are compared; a name shorter than the ending is simply false.
bool endsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.substr(s.size() - end.size()) == end; }

// A name missing from the embedded files, or one that fails to decode, stores nothing. Any name
// not ending in ".wav" is decoded as Ogg.
void loadSound(const std::string& name) {
  auto bytes = fEmbeddedFile(name);
  if (bytes.empty()) return;
  auto sound = std::make_unique<DecodedSound>();
  bool ok = endsWith(name, ".wav") ? fDecodeWav(bytes, *sound) : fDecodeOgg(bytes, *sound);
  if (ok) fStoreSound(name, std::move(sound));
}

// Points every drawing subsystem at the pictures now in the store.
void bindPictures() {
  fBindUnitPictures();
  fBindEffectPictures();
  fBindProjectilePictures();
  fBindSidebarPictures();
}

}  // namespace

void fLoadSoundsAndVoices() {
  for (const std::string& name : fSoundCatalogue()) loadSound(name);
  for (const std::string& name : fVoiceCatalogue()) loadSound(name);
}

// Dereferences gPlatform.screen, so the screen must be open first. Both sizes come from the same
// TTF bytes, and the small size becomes the screen's current font.
void fLoadFonts() {
  Screen& screen = *gPlatform.screen;
  auto ttf = fEmbeddedFile(kFontName);
  gSmallFont = screen.loadFont(ttf, 8);
  gLargeFont = screen.loadFont(ttf, 16);
  gFontSmall = gSmallFont.get();
  gFontLarge = gLargeFont.get();
  screen.setFont(gFontSmall);
}

// Only entries marked atStartUp are loaded here, and embedded files that are missing are skipped.
// Terrain blocks are built only after the pictures are stored, and binding comes last so every
// subsystem sees the filled store.
void fLoadPictures() {
  Screen& screen = *gPlatform.screen;
  for (const PictureEntry& p : fPictureCatalogue()) {
    if (!p.atStartUp) continue;
    auto bytes = fEmbeddedFile(p.name);
    if (bytes.empty()) continue;
    fStorePicture(p.name, screen.loadImage(bytes, p.cellWidth, p.cellHeight, p.frames, p.flags));
  }
  fCreateTerrainBlocks();
  bindPictures();
}

// Order matters: the screen stops using the font before the fonts are freed, and the raw pointers
// are nulled before their owners reset. The store is emptied before rebinding.
void fUnloadScreenAssets() {
  fReleaseTerrainImages();
  if (gPlatform.screen) gPlatform.screen->setFont(nullptr);
  gFontSmall = gFontLarge = nullptr;
  gSmallFont.reset();
  gLargeFont.reset();
  fClearAssetStore();
  bindPictures();  // to nothing: no drawing code keeps a picture that is gone
}
