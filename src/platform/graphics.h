// The drawing surface the game sees: a small state machine (colour, alpha,
// blend, rotation, scale, origin, viewport) plus images, shapes and text.
// Game code draws only through this; SDL stays behind the platform layer.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class BlendMode { Solid, Mask, Alpha, Light, Shade };

// How a picture is loaded: masked = pure black is transparent; filtered =
// smoothly scaled; mip-mapped = smoothed when drawn smaller than its size.
enum ImageFlag : unsigned {
  kImageMasked = 1u << 0,
  kImageFiltered = 1u << 1,
  kImageMipMapped = 1u << 2,
  kImageDynamic = 1u << 3,  // pixels may be written after creation
};
inline constexpr unsigned kImageDefaultFlags = kImageMasked | kImageMipMapped;

struct Rgb {
  std::uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Rgb, Rgb) = default;
};

// Pixels of one frame of a dynamic image, 0xAARRGGBB, written between
// Image::lock and Image::unlock. Writes outside the frame are ignored.
class PixelLock {
 public:
  PixelLock(std::uint32_t* pixels, int width, int height, int pitchPixels)
      : mPixels(pixels), mWidth(width), mHeight(height), mPitch(pitchPixels) {}
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  void write(int x, int y, std::uint32_t argb) {
    if (mPixels && x >= 0 && y >= 0 && x < mWidth && y < mHeight) mPixels[y * mPitch + x] = argb;
  }
  std::uint32_t read(int x, int y) const {
    return (mPixels && x >= 0 && y >= 0 && x < mWidth && y < mHeight) ? mPixels[y * mPitch + x] : 0;
  }

 private:
  std::uint32_t* mPixels;
  int mWidth, mHeight, mPitch;
};

// A loaded or created picture: one or more equal frames cut row by row from
// the top-left, drawn centred on the given point unless the handle moves.
class Image {
 public:
  virtual ~Image() = default;
  int width() const { return mCellWidth; }
  int height() const { return mCellHeight; }
  int frames() const { return mFrames; }
  float handleX() const { return mHandleX; }
  float handleY() const { return mHandleY; }
  void setHandle(float x, float y) { mHandleX = x; mHandleY = y; }
  // Dynamic images only; a null lock (all writes ignored) otherwise.
  virtual PixelLock lock(int frame) = 0;
  virtual void unlock() = 0;
  // Reads a frame of a dynamic image without changing it (null otherwise).
  virtual const PixelLock view(int frame) const = 0;

 protected:
  int mCellWidth = 0, mCellHeight = 0, mFrames = 0;
  float mHandleX = 0, mHandleY = 0;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual int textWidth(std::string_view text) const = 0;
  virtual int lineHeight() const = 0;
};

// The drawing calls made since the counts were last reset (images, shapes,
// texts and batches, one each), the pictures they placed (a batch places
// many), and how many pictures fell wholly outside the viewport: work the
// view could have skipped.
struct DrawCounts {
  long calls = 0;
  long pictures = 0;
  long offScreen = 0;
};

// A screen rectangle by its edges; empty when right <= left or bottom <= top.
struct ScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool overlaps(const ScreenBox& o) const {
    return !empty() && !o.empty() && o.left < right && left < o.right && o.top < bottom && top < o.bottom;
  }
};

// One place of a batched picture, as drawImage takes it.
struct Stamp {
  float x = 0, y = 0;
};

// Everything a draw call reads besides its own arguments.
struct DrawState {
  Rgb color;
  float alpha = 1.0f;
  BlendMode blend = BlendMode::Mask;
  float rotation = 0;  // degrees, clockwise on screen
  float scaleX = 1, scaleY = 1;
  float originX = 0, originY = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  int width() const { return mWidth; }
  int height() const { return mHeight; }

  void setColor(int r, int g, int b);
  void setAlpha(float alpha) { mState.alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  void setBlend(BlendMode blend) { mState.blend = blend; }
  void setRotation(float degrees) { mState.rotation = degrees; }
  void setScale(float x, float y) { mState.scaleX = x; mState.scaleY = y; }
  void setOrigin(float x, float y) { mState.originX = x; mState.originY = y; }
  const DrawState& state() const { return mState; }
  // Off: every drawing call (clear, flip, images, shapes, text, grabs)
  // returns at once, as a headless game does while no picture is due.
  // Loading and reading pixels still work.
  void setDrawing(bool on) { mDrawing = on; }
  bool drawing() const { return mDrawing; }
  const DrawCounts& drawCounts() const { return mCounts; }
  void resetDrawCounts() { mCounts = {}; }
  // Where anything was drawn since the last clear, as one bounding box:
  // outside it the screen still holds the cleared black.
  const ScreenBox& inkBounds() const { return mInk; }
  // The part of the screen drawing can change: the viewport, cut to the screen.
  ScreenBox visibleBox() const;

  virtual void clear() = 0;
  virtual void flip() = 0;
  // Drawing is clipped to this rectangle (screen pixels).
  virtual void setViewport(int x, int y, int w, int h) = 0;
  // The coordinate space drawing uses; scaled to the real screen.
  virtual void setVirtualResolution(int w, int h) = 0;

  // A Windows bitmap (8- or 24-bit) cut into frames of cellW x cellH;
  // null when the data is not a readable bitmap.
  virtual std::unique_ptr<Image> loadImage(std::span<const std::uint8_t> bmp, int cellW, int cellH,
                                           int frames, unsigned flags) = 0;
  virtual std::unique_ptr<Image> createImage(int w, int h, int frames, unsigned flags) = 0;
  // A missing image (null) draws nothing, so a lost asset never stops the game.
  virtual void drawImage(const Image* image, float x, float y, int frame = 0) = 0;
  // The same frame at many points, in the same state, as drawImage would
  // draw them one after another: in one call where the renderer can batch
  // them without changing a pixel.
  virtual void drawImages(const Image* image, std::span<const Stamp> stamps, int frame = 0) {
    for (const Stamp& stamp : stamps) drawImage(image, stamp.x, stamp.y, frame);
  }
  virtual void drawRect(float x, float y, float w, float h) = 0;
  virtual void drawOval(float x, float y, float w, float h) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
  // Copies the screen area at (x, y) of the image's frame size into the frame.
  virtual void grabImage(Image* image, int x, int y, int frame) = 0;

  // A TrueType font from memory at a pixel size; null when unreadable.
  virtual std::unique_ptr<Font> loadFont(std::span<const std::uint8_t> ttf, int pixelSize) = 0;
  void setFont(const Font* font) { mFont = font; }
  const Font* font() const { return mFont; }
  virtual void drawText(std::string_view text, float x, float y) = 0;
  int textWidth(std::string_view text) const { return mFont ? mFont->textWidth(text) : 0; }

  // The back buffer as 0xAARRGGBB rows (for screenshots), before flip.
  virtual std::vector<std::uint32_t> readPixels() = 0;

 protected:
  // Counts a picture that would cover `box` (drawing coordinates) and grows
  // the ink bounds by it; false when it lies wholly outside the viewport and
  // the screen, where drawing it would change no pixel.
  bool place(const ScreenBox& box);
  void setViewportBox(const ScreenBox& box) { mViewport = box; }
  void forgetInk() { mInk = {}; }

  DrawState mState;
  DrawCounts mCounts;
  ScreenBox mViewport;  // the clipping rectangle
  ScreenBox mInk;
  bool mDrawing = true;
  const Font* mFont = nullptr;
  int mWidth = 0, mHeight = 0;
};
