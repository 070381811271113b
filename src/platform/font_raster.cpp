// Glyph rasterising through FreeType.
#include "platform/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {
// Frees the face before the library on every return path, including the early failures.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Codes below 32 are not rasterised, so their boxes stay zeroed.
constexpr int kFirstCode = 32;
constexpr int kColumns = 16;
}  // namespace

bool fRasterizeFont(std::span<const std::uint8_t> ttf, int pixelSize, RasterFont& out) {
  // Pixel sizes outside 1..256 are refused before FreeType is touched.
  if (ttf.empty() || pixelSize < 1 || pixelSize > 256) return false;
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library)) return false;
  if (FT_New_Memory_Face(ft.library, ttf.data(), static_cast<FT_Long>(ttf.size()), 0, &ft.face)) return false;
  // The game's font is drawn on tall pixels (twice as high as wide); set
  // twice the width so its pixels come out square and every stroke lands
  // on whole screen pixels.
  if (FT_Set_Pixel_Sizes(ft.face, static_cast<FT_UInt>(pixelSize * 2), static_cast<FT_UInt>(pixelSize))) return false;

  // Resetting first means no glyph from an earlier font survives in `out`.
  out = RasterFont{};
  out.pixelSize = pixelSize;
  // FreeType metrics are 26.6 fixed point, so shifting right by 6 gives whole pixels.
  out.ascender = static_cast<int>(ft.face->size->metrics.ascender >> 6);
  out.lineHeight = static_cast<int>(ft.face->size->metrics.height >> 6);
  const int cell = pixelSize * 3;  // room for any glyph of this size
  // (224 + 15) / 16 = 14 rows. For example, pixel size 8 gives cells of 24, so the atlas is 384 x
  // 336.
  const int rows = (256 - kFirstCode + kColumns - 1) / kColumns;
  out.atlasWidth = cell * kColumns;
  out.atlasHeight = cell * rows;
  out.atlas.assign(static_cast<std::size_t>(out.atlasWidth) * out.atlasHeight, 0);

  for (int code = kFirstCode; code < 256; ++code) {
    // A glyph that fails to load keeps a zeroed box and draws nothing.
    if (FT_Load_Char(ft.face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
      continue;
    const FT_GlyphSlot slot = ft.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBox& box = out.glyphs[code];
    const int index = code - kFirstCode;
    box.atlasX = (index % kColumns) * cell;
    box.atlasY = (index / kColumns) * cell;
    // Clipping to the cell stops a large glyph from spilling into its neighbour's cell.
    box.width = std::min(static_cast<int>(bitmap.width), cell);
    box.height = std::min(static_cast<int>(bitmap.rows), cell);
    box.left = slot->bitmap_left;
    box.top = slot->bitmap_top;
    box.advance = static_cast<int>(slot->advance.x >> 6);
    for (int y = 0; y < box.height; ++y) {
      const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
      for (int x = 0; x < box.width; ++x) {
        // Mono bitmaps pack eight pixels per byte, leftmost in the high bit. For example, x = 10
        // reads byte 1 with mask 0x20. Other modes treat 128 and above as ink.
        bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] >= 128;
        if (ink) out.atlas[static_cast<std::size_t>(box.atlasY + y) * out.atlasWidth + box.atlasX + x] = 0xFFFFFFFFu;
      }
    }
  }
  return true;
}
