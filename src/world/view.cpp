// The map-view transform and the text style.
#include "world/view.h"

#include <string>

#include "platform/platform.h"
#include "world/world_state.h"

const Font* gFontSmall = nullptr;
const Font* gFontLarge = nullptr;

void fViewTransform(int mode) {
  Screen* screen = gPlatform.screen.get();
  if (!screen) return;
  if (mode == 1) {
    screen->setScale(gZoom, gZoom);
    screen->setOrigin(gViewOriginX, gViewOriginY);
  } else {
    screen->setScale(1, 1);
    screen->setOrigin(0, 0);
  }
}

void fText(std::string_view text, float x, float y, int bright) {
  Screen* screen = gPlatform.screen.get();
  if (!screen) return;
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (bright == 0) screen->setColor(36, 36, 20);
  else screen->setColor(255, 255, 255);
  screen->drawText(upper, x, y - 3);
  screen->setColor(255, 255, 255);
}
