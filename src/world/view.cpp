// The map-view transform and the text style.
#include "world/view.h"

#include <string>

#include "platform/platform.h"
#include "world/world_state.h"

// Both start null, so any use of them before fonts are loaded sees no font.
const Font* gFontSmall = nullptr;
const Font* gFontLarge = nullptr;

void fViewTransform(int mode) {
  Screen* screen = gPlatform.screen.get();
  if (!screen) return;
  // Any mode other than 1 takes the plain screen-space branch, so an unknown mode behaves like 0.
  if (mode == 1) {
    screen->setScale(gZoom, gZoom);
    screen->setOrigin(gViewOriginX, gViewOriginY);
  } else {
    screen->setScale(1, 1);
    screen->setOrigin(0, 0);
  }
}

WorldRect fViewWorldRect() {
  const Screen* screen = gPlatform.screen.get();
  // With no screen, the whole gScreenWidth by gScreenHeight area counts as visible.
  const ScreenBox visible = screen ? screen->visibleBox()
                                   : ScreenBox{0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)};
  // A degenerate zoom shows no sensible area: treat everything as in view.
  if (!(gZoom > 0)) return {-1e9f, -1e9f, 1e9f, 1e9f};
  // Inverts screen = origin + (world - camera) x zoom for each edge; e.g. camera 8, origin 333.5,
  // zoom 1 and visible.left 0 give left = 8 + (0 - 333.5) / 1 = -325.5.
  return {gCameraX + (visible.left - gViewOriginX) / gZoom, gCameraY + (visible.top - gViewOriginY) / gZoom,
          gCameraX + (visible.right - gViewOriginX) / gZoom, gCameraY + (visible.bottom - gViewOriginY) / gZoom};
}

bool fInView(float x, float y, float reach) {
  const Screen* screen = gPlatform.screen.get();
  if (!screen || !screen->drawing()) return false;
  // Positions are truncated to whole pixels on the way to the screen.
  constexpr float kRounding = 2;
  const WorldRect view = fViewWorldRect();
  // Widens the reach by 2 screen pixels turned into world pixels: 2 at zoom 1, 4 at zoom 0.5; a
  // non-positive zoom divides by 1 instead.
  const float r = reach + kRounding / (gZoom > 0 ? gZoom : 1);
  // A box overlap test with strict edges: something exactly r short of an edge counts as out of
  // view.
  return x + r > view.left && x - r < view.right && y + r > view.top && y - r < view.bottom;
}

void fText(std::string_view text, float x, float y, int bright) {
  Screen* screen = gPlatform.screen.get();
  if (!screen) return;
  // Only ASCII a to z are raised; every other byte, including UTF-8, passes through unchanged.
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (bright == 0) screen->setColor(36, 36, 20);
  else screen->setColor(255, 255, 255);
  screen->drawText(upper, x, y - 3);
  // White is restored after each call, so later drawing does not inherit the dim tint.
  screen->setColor(255, 255, 255);
}
