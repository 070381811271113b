// Screen drawing on SDL_Renderer: images are textures cut into frames,
// the five blend modes map onto SDL's, text comes from a glyph atlas.
#include "platform/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/font_raster.h"

namespace {

// A sprite sheet in one texture, cut row by row into equal cells: frame n sits in column n %
// columns and row n / columns. A dynamic image also keeps the whole sheet as ARGB pixels in
// memory. lock and unlock edit and upload that copy, and grabbing keeps it in step.
class SdlImage final : public Image {
 public:
  SdlImage(SDL_Renderer* renderer, SDL_Texture* texture, int sheetW, int sheetH, int cellW, int cellH, int frames,
           bool dynamic)
      : mRenderer(renderer), mTexture(texture), mSheetW(sheetW), mDynamic(dynamic) {
    mCellWidth = cellW;
    mCellHeight = cellH;
    // Columns and available frames round down to whole cells, with at least one of each. A 100x40
    // sheet with 32x32 cells has 3 columns and 1 row, so asking for 10 frames yields 3, and asking
    // for 0 yields 1.
    mColumns = std::max(1, sheetW / std::max(1, cellW));
    int available = mColumns * std::max(1, sheetH / std::max(1, cellH));
    mFrames = std::clamp(frames, 1, available);
    // The handle starts at the cell centre; drawing puts this point at the given x, y.
    mHandleX = cellW * 0.5f;
    mHandleY = cellH * 0.5f;
    // Starts all zero, which is fully transparent.
    if (dynamic) mPixels.assign(static_cast<std::size_t>(sheetW) * sheetH, 0);
    (void)mRenderer;
  }
  ~SdlImage() override {
    if (mTexture) SDL_DestroyTexture(mTexture);
  }
  SDL_Texture* texture() const { return mTexture; }
  // Smoothed when drawn smaller, so a zoomed-out view does not shimmer;
  // pixel-exact at full size and above.
  void chooseScaleMode(float scale) const {
    // Only mipmapped images switch. The last mode is cached, so SDL is called only when the mode
    // changes.
    if (!mMipMapped) return;
    // The 0.999 margin keeps scales a hair below 1 pixel-exact.
    const SDL_ScaleMode wanted = scale < 0.999f ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (wanted != mScaleMode) {
      SDL_SetTextureScaleMode(mTexture, wanted);
      mScaleMode = wanted;
    }
  }
  void setMipMapped(bool on) { mMipMapped = on; }
  SDL_Rect frameRect(int frame) const {
    // Out-of-range frames are clamped: -1 draws frame 0, and 50 on a 3-frame image draws frame 2.
    frame = std::clamp(frame, 0, mFrames - 1);
    // With 3 columns, frame 4 is at column 1, row 1.
    return {(frame % mColumns) * mCellWidth, (frame / mColumns) * mCellHeight, mCellWidth, mCellHeight};
  }
  PixelLock lock(int frame) override {
    // Static images have no memory copy, so they cannot be locked.
    if (!mDynamic) return {nullptr, 0, 0, 0};
    mLocked = frameRect(frame);
    // The pointer is into the whole sheet, so the pitch is the sheet width in pixels, not the cell
    // width.
    return {mPixels.data() + mLocked.y * mSheetW + mLocked.x, mLocked.w, mLocked.h, mSheetW};
  }
  const PixelLock view(int frame) const override {
    if (!mDynamic) return {nullptr, 0, 0, 0};
    SDL_Rect r = frameRect(frame);
    // Points at the same memory copy as lock, but only for reading: nothing is uploaded
    // afterwards.
    return {const_cast<std::uint32_t*>(mPixels.data()) + r.y * mSheetW + r.x, r.w, r.h, mSheetW};
  }
  void unlock() override {
    // Unlocking without a lock, or twice, does nothing, because mLocked is cleared after each
    // upload.
    if (!mDynamic || mLocked.w == 0) return;
    // Uploads only the locked frame; SDL's pitch is in bytes, the sheet width times 4.
    SDL_UpdateTexture(mTexture, &mLocked, mPixels.data() + mLocked.y * mSheetW + mLocked.x,
                      mSheetW * static_cast<int>(sizeof(std::uint32_t)));
    mLocked = {};
  }
  // Copies row by row because the surface pitch may exceed its width times 4. It expects a surface
  // of exactly the sheet's size, which loadImage passes.
  void copyFromSurface(SDL_Surface* argb) {
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
      std::memcpy(mPixels.data() + static_cast<std::size_t>(y) * mSheetW,
                  static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch, static_cast<std::size_t>(mSheetW) * 4);
    SDL_UnlockSurface(argb);
  }
  // Keeps the CPU copy of a dynamic image in step after a grab.
  void storeFrame(const SDL_Rect& rect, const std::uint32_t* pixels) {
    // The texture is always updated, from pixels packed rect.w to a row.
    SDL_UpdateTexture(mTexture, &rect, pixels, rect.w * static_cast<int>(sizeof(std::uint32_t)));
    // A static image has no memory copy to update.
    if (!mDynamic) return;
    for (int y = 0; y < rect.h; ++y)
      std::copy_n(pixels + y * rect.w, rect.w, mPixels.data() + (rect.y + y) * mSheetW + rect.x);
  }

 private:
  SDL_Renderer* mRenderer;
  SDL_Texture* mTexture;
  int mSheetW;
  int mColumns = 1;
  bool mDynamic;
  // The whole sheet, row-major and mSheetW wide; empty unless the image is dynamic.
  std::vector<std::uint32_t> mPixels;
  // An empty rect means nothing is locked.
  SDL_Rect mLocked{};
  bool mMipMapped = false;
  // Mutable so a const image can change its scale mode while being drawn.
  mutable SDL_ScaleMode mScaleMode = SDL_ScaleModeNearest;
};

// A rasterised font: per-byte glyph metrics plus one atlas texture holding every glyph, which the
// font destroys.
class SdlFont final : public Font {
 public:
  SdlFont(RasterFont raster, SDL_Texture* atlas) : mRaster(std::move(raster)), mAtlas(atlas) {}
  ~SdlFont() override { SDL_DestroyTexture(mAtlas); }
  int textWidth(std::string_view text) const override {
    int width = 0;
    // Each byte indexes its own glyph, so a character of several UTF-8 bytes adds one advance per
    // byte.
    for (unsigned char c : text) width += mRaster.glyphs[c].advance;
    return width;
  }
  int lineHeight() const override { return mRaster.lineHeight; }
  const RasterFont& raster() const { return mRaster; }
  SDL_Texture* atlas() const { return mAtlas; }

 private:
  RasterFont mRaster;
  SDL_Texture* mAtlas;
};

// Solid copies over, Light adds and Shade multiplies. Mask and Alpha both use alpha blending and
// differ only in effectiveAlpha.
SDL_BlendMode sdlBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Solid: return SDL_BLENDMODE_NONE;
    case BlendMode::Light: return SDL_BLENDMODE_ADD;
    case BlendMode::Shade: return SDL_BLENDMODE_MOD;
    case BlendMode::Mask:
    case BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Masked drawing only tests transparency; the alpha setting does not fade it.
Uint8 effectiveAlpha(const DrawState& s) {
  if (s.blend == BlendMode::Mask || s.blend == BlendMode::Solid) return 255;
  // Maps 0..1 to 0..255, rounded: 0.5 gives lround(127.5) = 128.
  return static_cast<Uint8>(std::lround(s.alpha * 255.0f));
}

// Screen on an SDL renderer over either a window (mWindow set, mSurface null) or a memory surface
// (the reverse). Its drawing methods do nothing while mDrawing is false, and each counts a call in
// mCounts before the culling test, so culled drawing is counted too.
class SdlScreen final : public Screen {
 public:
  SdlScreen(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height)
      : mWindow(window), mSurface(surface), mRenderer(renderer) {
    mWidth = width;
    mHeight = height;
    // The viewport box is stored as corners (left, top, right, bottom).
    setViewportBox({0, 0, static_cast<float>(width), static_cast<float>(height)});
    SDL_RendererInfo info{};
    // mBatching also stays off when the renderer info cannot be read.
    mBatching = SDL_GetRendererInfo(mRenderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    // SDL scales the game's drawing size to the real output size.
    SDL_RenderSetLogicalSize(mRenderer, width, height);
  }
  ~SdlScreen() override {
    // The renderer goes first because it draws into the surface or window.
    SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    if (mWindow) SDL_DestroyWindow(mWindow);
  }

  void clear() override {
    if (!mDrawing) return;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    forgetInk();
  }
  void flip() override {
    if (mDrawing) SDL_RenderPresent(mRenderer);
  }
  void setViewport(int x, int y, int w, int h) override {
    // The box uses corners and the clip rect uses a size, with negative sizes made 0: (10, 20, -5,
    // 30) gives box (10, 20, 10, 50) and clip (10, 20, 0, 30).
    setViewportBox({static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + std::max(0, w)),
                    static_cast<float>(y + std::max(0, h))});
    SDL_Rect clip{x, y, std::max(0, w), std::max(0, h)};
    SDL_RenderSetClipRect(mRenderer, &clip);
  }
  void setVirtualResolution(int w, int h) override {
    // Non-positive sizes are ignored.
    if (w > 0 && h > 0) SDL_RenderSetLogicalSize(mRenderer, w, h);
  }

  std::unique_ptr<Image> loadImage(std::span<const std::uint8_t> bmp, int cellW, int cellH, int frames,
                                   unsigned flags) override {
    // Empty data and anything over 64 MiB are refused. The cap also keeps the size within the int
    // that SDL_RWFromConstMem takes.
    if (bmp.empty() || bmp.size() > (64u << 20)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size()));
    // The 1 makes SDL_LoadBMP_RW close rw whether or not loading succeeds.
    SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        // Any alpha in the file is dropped, and every pixel becomes opaque. With kImageMasked,
        // pure black (RGB 0) becomes fully transparent instead, while 0x00010000 stays opaque.
        std::uint32_t rgb = row[x] & 0x00FFFFFFu;
        row[x] = ((flags & kImageMasked) && rgb == 0) ? 0u : (rgb | 0xFF000000u);
      }
    }
    // Runs after alpha is fixed, so the bleed sees the final transparency.
    if (flags & kImageMasked) bleedIntoTransparent(argb);
    SDL_UnlockSurface(argb);
    int sheetW = argb->w, sheetH = argb->h;
    // A cell size of 0 or less, or larger than the sheet, makes the whole sheet one cell.
    if (cellW <= 0 || cellW > sheetW) cellW = sheetW;
    if (cellH <= 0 || cellH > sheetH) cellH = sheetH;
    // The texture is made after the bleed, so it carries the bled colours.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(mRenderer, argb);
    if (!texture) {
      SDL_FreeSurface(argb);
      return nullptr;
    }
    configure(texture, flags);
    const bool dynamic = (flags & kImageDynamic) != 0;
    auto image = std::make_unique<SdlImage>(mRenderer, texture, sheetW, sheetH, cellW, cellH, frames, dynamic);
    image->setMipMapped(isMipMapped(flags));
    // A dynamic image copies the surface into its memory copy before the surface is freed.
    if (dynamic) image->copyFromSurface(argb);
    SDL_FreeSurface(argb);
    return image;
  }

  std::unique_ptr<Image> createImage(int w, int h, int frames, unsigned flags) override {
    if (w < 1 || h < 1 || frames < 1 || w > 4096 || h > 4096 || frames > 1024) return nullptr;
    // Frames are laid out at most 4096 pixels across. With w = 100 and 50 frames, min(50, 40)
    // gives 40 columns and 2 rows, a 4000 by 2h sheet. Sheets over 8192 pixels tall are refused.
    int columns = std::max(1, std::min(frames, 4096 / w));
    int rows = (frames + columns - 1) / columns;
    if (rows * h > 8192) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             columns * w, rows * h);
    if (!texture) return nullptr;
    configure(texture, flags);
    // Always dynamic, so it can be locked and grabbed into.
    auto image = std::make_unique<SdlImage>(mRenderer, texture, columns * w, rows * h, w, h, frames, true);
    image->setMipMapped(isMipMapped(flags));
    std::vector<std::uint32_t> blank(static_cast<std::size_t>(columns) * w * rows * h, 0);
    // Uploads zeros, so the new image starts fully transparent.
    SDL_UpdateTexture(texture, nullptr, blank.data(), columns * w * static_cast<int>(sizeof(std::uint32_t)));
    return image;
  }

  void drawImage(const Image* image, float x, float y, int frame) override {
    // The cast requires an image made by this screen.
    const auto* img = static_cast<const SdlImage*>(image);
    if (!img || !mDrawing) return;
    ++mCounts.calls;
    SDL_Rect src = img->frameRect(frame);
    const Placement at = placement(src, x, y, img->handleX(), img->handleY());
    // Culled when place rejects the area, which covers any rotation.
    if (!place(bounds(at))) return;
    // The smaller absolute scale picks the mode: scaleX 2 and scaleY 0.5 give 0.5, which smooths.
    img->chooseScaleMode(std::min(std::fabs(mState.scaleX), std::fabs(mState.scaleY)));
    copy(img->texture(), src, at, mState.blend);
  }

  // A GL-like renderer takes the batch as one list of quads, which it
  // rasterises exactly as it would the single copies; the software renderer
  // rounds such quads differently, so it gets the copies one by one. Turned
  // or mirrored pictures always go one by one.
  void drawImages(const Image* image, std::span<const Stamp> stamps, int frame) override {
    const auto* img = static_cast<const SdlImage*>(image);
    if (!img || !mDrawing || stamps.empty()) return;
    if (!mBatching || std::fmod(mState.rotation, 360.0f) != 0 || mState.scaleX < 0 || mState.scaleY < 0) {
      Screen::drawImages(image, stamps, frame);
      return;
    }
    ++mCounts.calls;
    const SDL_Rect src = img->frameRect(frame);
    int textureW = 0, textureH = 0;
    // Texture coordinates are pixel positions over the texture size: a cell at x 32, 32 wide, in a
    // 128-wide texture spans u 0.25 to 0.5.
    SDL_QueryTexture(img->texture(), nullptr, nullptr, &textureW, &textureH);
    if (textureW <= 0 || textureH <= 0) return;
    const float u0 = static_cast<float>(src.x) / textureW, u1 = static_cast<float>(src.x + src.w) / textureW;
    const float v0 = static_cast<float>(src.y) / textureH, v1 = static_cast<float>(src.y + src.h) / textureH;
    // Colour and alpha go into every vertex.
    const SDL_Color colour{mState.color.r, mState.color.g, mState.color.b, effectiveAlpha(mState)};
    mVertices.clear();
    mIndices.clear();
    for (const Stamp& stamp : stamps) {
      const Placement at = placement(src, stamp.x, stamp.y, img->handleX(), img->handleY());
      // Culled stamps add no vertices.
      if (!place(boxOf(at.dst))) continue;
      const SDL_FRect& d = at.dst;
      const int first = static_cast<int>(mVertices.size());
      mVertices.push_back({{d.x, d.y}, colour, {u0, v0}});
      mVertices.push_back({{d.x + d.w, d.y}, colour, {u1, v0}});
      mVertices.push_back({{d.x + d.w, d.y + d.h}, colour, {u1, v1}});
      mVertices.push_back({{d.x, d.y + d.h}, colour, {u0, v1}});
      // Each quad is two triangles, 0-1-2 and 0-2-3, sharing the diagonal; the corners run
      // clockwise from top-left.
      for (int corner : {0, 1, 2, 0, 2, 3}) mIndices.push_back(first + corner);
    }
    // If every stamp was culled, nothing is drawn.
    if (mVertices.empty()) return;
    // No absolute value is needed, since negative scales took the one-by-one path.
    img->chooseScaleMode(std::min(mState.scaleX, mState.scaleY));
    prepareTexture(img->texture(), mState.blend);
    SDL_RenderGeometry(mRenderer, img->texture(), mVertices.data(), static_cast<int>(mVertices.size()),
                       mIndices.data(), static_cast<int>(mIndices.size()));
  }

  void drawRect(float x, float y, float w, float h) override {
    if (!mDrawing) return;
    ++mCounts.calls;
    // The top-left is shifted by the origin and the size is scaled. A negative scale gives a
    // negative size, which normalise turns round.
    SDL_FRect r{x + mState.originX, y + mState.originY, w * mState.scaleX, h * mState.scaleY};
    normalise(r);
    if (!place(boxOf(r))) return;
    applyShapeState();
    SDL_RenderFillRectF(mRenderer, &r);
  }

  void drawOval(float x, float y, float w, float h) override {
    if (!mDrawing) return;
    ++mCounts.calls;
    SDL_FRect box{x + mState.originX, y + mState.originY, w * mState.scaleX, h * mState.scaleY};
    normalise(box);
    if (!place(boxOf(box))) return;
    applyShapeState();
    const float rx = box.w * 0.5f, ry = box.h * 0.5f;
    const float cx = box.x + rx;
    // Fills one-pixel rows. Each row's centre height gives dy from -1 to 1 across the box and a
    // span 2·rx·√(1−dy²) wide. In a 10×10 box, row 0 has dy = (0.5 − 5) / 5 = −0.9 and a span
    // about 4.36 wide.
    for (int row = 0; row < static_cast<int>(std::ceil(box.h)); ++row) {
      // The floor of 0.5 keeps a box under one pixel tall from dividing by a tiny radius.
      float dy = (row + 0.5f - ry) / std::max(ry, 0.5f);
      if (dy * dy > 1) continue;
      float half = rx * std::sqrt(1 - dy * dy);
      SDL_FRect line{cx - half, box.y + row, 2 * half, 1};
      SDL_RenderFillRectF(mRenderer, &line);
    }
  }

  void drawLine(float x1, float y1, float x2, float y2) override {
    if (!mDrawing) return;
    ++mCounts.calls;
    x1 += mState.originX, y1 += mState.originY, x2 += mState.originX, y2 += mState.originY;
    // The +1 gives a horizontal or vertical line an area to test.
    if (!place({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1})) return;
    applyShapeState();
    SDL_RenderDrawLineF(mRenderer, x1, y1, x2, y2);
  }

  void grabImage(Image* image, int x, int y, int frame) override {
    auto* img = static_cast<SdlImage*>(image);
    if (!img || !mDrawing) return;
    // The destination is the frame's cell; the source is a same-sized area of the screen at x, y.
    SDL_Rect dst = img->frameRect(frame);
    SDL_Rect src{x, y, dst.w, dst.h};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(dst.w) * dst.h);
    // If reading fails, the image is left as it was.
    if (SDL_RenderReadPixels(mRenderer, &src, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             dst.w * static_cast<int>(sizeof(std::uint32_t))) != 0)
      return;
    // Updates the texture and, for a dynamic image, its memory copy.
    img->storeFrame(dst, pixels.data());
  }

  std::unique_ptr<Font> loadFont(std::span<const std::uint8_t> ttf, int pixelSize) override {
    RasterFont raster;
    if (!fRasterizeFont(ttf, pixelSize, raster)) return nullptr;
    SDL_Texture* atlas = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           raster.atlasWidth, raster.atlasHeight);
    if (!atlas) return nullptr;
    SDL_UpdateTexture(atlas, nullptr, raster.atlas.data(), raster.atlasWidth * static_cast<int>(sizeof(std::uint32_t)));
    // Blended by the atlas alpha and sampled nearest, so glyph pixels stay sharp.
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
    return std::make_unique<SdlFont>(std::move(raster), atlas);
  }

  void drawText(std::string_view text, float x, float y) override {
    const auto* font = static_cast<const SdlFont*>(mFont);
    if (!font || !mDrawing) return;
    const RasterFont& raster = font->raster();
    ++mCounts.calls;
    // The culling box covers the whole string at one line high, using absolute scales. The origin
    // is added here, while each glyph leaves its origin to placement.
    const SDL_FRect box{x + mState.originX, y + mState.originY, font->textWidth(text) * std::fabs(mState.scaleX),
                        raster.lineHeight * std::fabs(mState.scaleY)};
    if (!place(boxOf(box))) return;
    // Glyphs are clear outside their ink, so solid drawing would show boxes.
    const BlendMode textBlend = mState.blend == BlendMode::Solid ? BlendMode::Mask : mState.blend;
    float pen = 0;
    for (unsigned char c : text) {
      // Glyphs of zero size, such as a space, only move the pen.
      const GlyphBox& g = raster.glyphs[c];
      if (g.width > 0 && g.height > 0) {
        SDL_Rect src{g.atlasX, g.atlasY, g.width, g.height};
        // The pen is in font pixels and scales with its sign. Ascender minus top puts every
        // baseline at y + ascender: ascender 12 and top 9 draw the glyph 3 pixels below y at scale
        // 1. The zero handle turns each glyph about its own top-left.
        float gx = x + (pen + g.left) * mState.scaleX;
        float gy = y + (raster.ascender - g.top) * mState.scaleY;
        copy(font->atlas(), src, placement(src, gx, gy, 0, 0), textBlend);
      }
      pen += g.advance;
    }
  }

  std::vector<std::uint32_t> readPixels() override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    // Read at the drawing size so a screenshot shows what the game drew.
    SDL_Rect area{0, 0, std::min(w, mWidth), std::min(h, mHeight)};
    // Prefilled with opaque black, so any part beyond the output, or everything after a failed
    // read, comes back black. The pitch is mWidth, so rows line up.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(mWidth) * mHeight, 0xFF000000u);
    SDL_RenderReadPixels(mRenderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         mWidth * static_cast<int>(sizeof(std::uint32_t)));
    return pixels;
  }

 private:
  // Transparent pixels take the colour of their opaque neighbours (alpha
  // stays 0), so smoothing a picture drawn smaller blends toward its own
  // colours instead of darkening its edges with the masked black.
  static void bleedIntoTransparent(SDL_Surface* argb) {
    // One pass into a separate buffer, so colour spreads only one pixel and bled pixels never feed
    // their neighbours. A transparent pixel gets the rounded-down mean of its opaque neighbours
    // among the eight around it. Neighbours 0xFF0000 and 0x000000 give red 127.
    const int w = argb->w, h = argb->h;
    auto at = [&](int x, int y) -> std::uint32_t& {
      return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch)[x];
    };
    std::vector<std::uint32_t> bled(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = at(x, y);
        // Any non-zero alpha counts as opaque; after loadImage, alpha is only 0 or 255.
        if (p >> 24) {
          bled[static_cast<std::size_t>(y) * w + x] = p;
          continue;
        }
        unsigned r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::uint32_t q = at(nx, ny);
            if (!(q >> 24)) continue;
            r += (q >> 16) & 255;
            g += (q >> 8) & 255;
            b += q & 255;
            ++n;
          }
        // A transparent pixel with no opaque neighbour stays 0.
        bled[static_cast<std::size_t>(y) * w + x] = n ? ((r / n) << 16) | ((g / n) << 8) | (b / n) : 0;
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = bled[static_cast<std::size_t>(y) * w + x];
  }
  // A filtered texture is already smoothed at every size, so the switching applies only to
  // unfiltered mipmapped images.
  static bool isMipMapped(unsigned flags) { return (flags & kImageMipMapped) && !(flags & kImageFiltered); }
  static void configure(SDL_Texture* texture, unsigned flags) {
    // Only a default; each draw sets the real blend mode in prepareTexture.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, (flags & kImageFiltered) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  static void normalise(SDL_FRect& r) {
    // For example, x 50 and width −20 become x 30 and width 20.
    if (r.w < 0) { r.x += r.w; r.w = -r.w; }
    if (r.h < 0) { r.y += r.h; r.h = -r.h; }
  }
  void applyShapeState() {
    SDL_SetRenderDrawBlendMode(mRenderer, sdlBlend(mState.blend));
    SDL_SetRenderDrawColor(mRenderer, mState.color.r, mState.color.g, mState.color.b, effectiveAlpha(mState));
  }
  // Where a texture area lands: the handle at (x, y), scaled, shifted by
  // the origin; rotation turns it about the handle.
  struct Placement {
    SDL_FRect dst;
    SDL_FPoint centre;  // the handle, from the top-left of dst
  };
  // With handle (16, 16) and scale 2, the centre is (32, 32), dst starts at (x + originX − 32, y +
  // originY − 32) and has twice the source size. Scales are absolute because mirroring is done by
  // flip flags in copy.
  Placement placement(const SDL_Rect& src, float x, float y, float handleX, float handleY) const {
    const float sx = std::fabs(mState.scaleX), sy = std::fabs(mState.scaleY);
    const SDL_FPoint centre{handleX * sx, handleY * sy};
    return {{x + mState.originX - centre.x, y + mState.originY - centre.y, src.w * sx, src.h * sy}, centre};
  }
  static ScreenBox boxOf(const SDL_FRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
  // The screen area a placement may cover, whatever its rotation.
  ScreenBox bounds(const Placement& at) const {
    if (std::fmod(mState.rotation, 360.0f) == 0) return boxOf(at.dst);
    // Turned about the handle, the picture stays within a circle reaching its farthest corner: a
    // 32x32 dst with handle (16, 16) gives r = √(16² + 16²) ≈ 22.6.
    const float rx = std::max(at.centre.x, at.dst.w - at.centre.x), ry = std::max(at.centre.y, at.dst.h - at.centre.y);
    const float r = std::sqrt(rx * rx + ry * ry);
    const float cx = at.dst.x + at.centre.x, cy = at.dst.y + at.centre.y;
    return {cx - r, cy - r, cx + r, cy + r};
  }
  void prepareTexture(SDL_Texture* texture, BlendMode blend) {
    // A copy with the blend overridden, so alpha follows the blend actually used (Mask for solid
    // text), not mState's.
    DrawState state = mState;
    state.blend = blend;
    // Settings stay on a texture between draws, so each draw sets all three.
    SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    SDL_SetTextureColorMod(texture, mState.color.r, mState.color.g, mState.color.b);
    SDL_SetTextureAlphaMod(texture, effectiveAlpha(state));
  }
  void copy(SDL_Texture* texture, const SDL_Rect& src, const Placement& at, BlendMode blend) {
    prepareTexture(texture, blend);
    // Mirroring comes from negative scales; rotation is in degrees clockwise about the handle.
    int flip = (mState.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (mState.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(mRenderer, texture, &src, &at.dst, mState.rotation, &at.centre,
                      static_cast<SDL_RendererFlip>(flip));
  }

  SDL_Window* mWindow;
  SDL_Surface* mSurface;
  SDL_Renderer* mRenderer;
  bool mBatching = false;
  std::vector<SDL_Vertex> mVertices;  // a batch's quads, kept to save allocations
  std::vector<int> mIndices;
};

}  // namespace

std::unique_ptr<Screen> fCreateWindowScreen(SDL_Window* window, int width, int height) {
  // Tries accelerated rendering with vsync first, then the software renderer.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // The window is destroyed here because the screen would have owned it.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::make_unique<SdlScreen>(window, nullptr, renderer, width, height);
}

std::unique_ptr<Screen> fCreateMemoryScreen(int width, int height) {
  // ARGB8888, the same format that readPixels and the images use.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // The software renderer draws straight into the surface's memory.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlScreen>(nullptr, surface, renderer, width, height);
}
