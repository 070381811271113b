// Drawing helpers every subsystem shares: the map-view transform and the
// game's text style, with the two loaded font sizes.
#pragma once
#include <string_view>

class Font;

extern const Font* gFontSmall;  // 8 points, the current font for all text
extern const Font* gFontLarge;  // 16 points

// 1: scale gZoom and origin at the view centre, for map drawing (callers
// pass (p - camera) x gZoom); 0: plain screen space for the sidebar and menus.
void fViewTransform(int mode);
// Upper-case text at (x, y - 3), dim (36, 36, 20) or white; leaves white.
void fText(std::string_view text, float x, float y, int bright);
