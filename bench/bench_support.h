// What several benchmarks share: a headless screen of a given size with
// every picture loaded.
#pragma once
#include "app/asset_loading.h"
#include "platform/platform.h"
#include "world/world_state.h"

inline void fOpenBenchScreen(int width, int height) {
  if (!gPlatform.ui) fStartHeadlessPlatform();
  fUnloadScreenAssets();
  gPlatform.screen = gPlatform.ui->openScreen("bench", width, height, false);
  fSetScreenSize(width, height);
  fLoadPictures();
}
