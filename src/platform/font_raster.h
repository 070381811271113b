// Turns a TrueType font into crisp one-bit glyph bitmaps (the game's font
// is a pixel font, so no smoothing) laid out in one atlas of white pixels.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct GlyphBox {
  int atlasX = 0, atlasY = 0, width = 0, height = 0;
  int left = 0, top = 0;  // offset of the bitmap from the pen, top from the baseline
  int advance = 0;
};

struct RasterFont {
  int pixelSize = 0;
  int ascender = 0, lineHeight = 0;
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<std::uint32_t> atlas;  // 0xAARRGGBB, white where ink, clear elsewhere
  std::array<GlyphBox, 256> glyphs{};  // Latin-1 codes
};

// Rasterises codes 32..255; false when the data is no readable font.
bool fRasterizeFont(std::span<const std::uint8_t> ttf, int pixelSize, RasterFont& out);
