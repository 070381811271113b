// Drawing helpers every subsystem shares: the map-view transform, the part
// of the world the view shows, and the game's text style, with the two
// loaded font sizes.
#pragma once
#include <string_view>

class Font;

extern const Font* gFontSmall;  // 8 points, the current font for all text
extern const Font* gFontLarge;  // 16 points

// 1: scale gZoom and origin at the view centre, for map drawing (callers
// pass (p - camera) x gZoom); 0: plain screen space for the sidebar and menus.
void fViewTransform(int mode);
// The world pixels the map view shows: the screen's viewport (the whole
// screen during play; the sidebar and top bar cover parts of it, but draw
// afterwards) at the camera and zoom.
struct WorldRect {
  float left, top, right, bottom;
};
WorldRect fViewWorldRect();
// Whether something drawn about world pixel (x, y), reaching at most `reach`
// world pixels from it, can show in the map view. False while the screen
// draws nothing (a headless frame no one sees), so map drawing skips its
// work then. Only drawing asks: what is in view never changes the world.
bool fInView(float x, float y, float reach);

// Upper-case text at (x, y - 3), dim (36, 36, 20) or white; leaves white.
void fText(std::string_view text, float x, float y, int bright);
