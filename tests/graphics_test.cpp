// Drawing on the headless memory screen: bitmaps cut into frames, the
// centred handle, the five blend modes, dynamic images, grabs, text, PNG.
#include <gtest/gtest.h>

#include <functional>

#include "platform/embedded_files.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "support.h"

namespace {

using Pixel = std::function<std::uint32_t(int x, int y)>;  // 0xRRGGBB

// A 24-bit Windows bitmap of the given size.
std::vector<std::uint8_t> makeBmp(int w, int h, const Pixel& pixel) {
  // Each stored row holds three bytes a pixel, rounded up to a multiple of four: a width of 16
  // gives 48, a width of 5 gives 15 rounded up to 16.
  const int rowBytes = (w * 3 + 3) & ~3;
  // The 14-byte file header and the 40-byte info header come before the pixels, so a 16 x 16
  // bitmap takes 54 + 48 * 16 = 822 bytes.
  const int size = 54 + rowBytes * h;
  std::vector<std::uint8_t> b(static_cast<std::size_t>(size), 0);
  // Writes a 32-bit value low byte first, as the bitmap headers are stored.
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  // Offset 2 holds the file size, 10 the pixel offset, 14 the info header's size, 18 and 22 the
  // width and height; the planes count and bit depth follow at 26 and 28.
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = pixel(x, y);
      // A positive height means the rows are stored bottom up, so picture row 0 goes into the last
      // stored row.
      std::size_t at = 54 + static_cast<std::size_t>(h - 1 - y) * rowBytes + x * 3;
      // Each pixel is stored blue, green, red, the reverse of the 0xRRGGBB value.
      b[at] = static_cast<std::uint8_t>(c);
      b[at + 1] = static_cast<std::uint8_t>(c >> 8);
      b[at + 2] = static_cast<std::uint8_t>(c >> 16);
    }
  return b;
}

// Every test gets a fresh 64 x 64 memory screen, cleared to black, and drops it again in TearDown.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStartTestPlatform(64, 64);
    screen = gPlatform.screen.get();
    ASSERT_NE(screen, nullptr);
    screen->clear();
  }
  void TearDown() override { gPlatform.screen.reset(); }
  // The screen is read row by row, 64 pixels wide; the top byte is masked off so comparisons see
  // only the colour.
  std::uint32_t at(int x, int y) { return screen->readPixels()[static_cast<std::size_t>(y) * 64 + x] & 0xFFFFFFu; }
  // Paints the whole screen in Solid mode, then sets the colour back to white so that later
  // pictures are not tinted; the blend mode stays Solid.
  void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    screen->setBlend(BlendMode::Solid);
    screen->setColor(r, g, b);
    screen->drawRect(0, 0, 64, 64);
    screen->setColor(255, 255, 255);
  }
  // A one-frame 16 x 16 picture of a single colour.
  std::unique_ptr<Image> solidImage(std::uint32_t rgb, unsigned flags = kImageDefaultFlags) {
    return screen->loadImage(makeBmp(16, 16, [rgb](int, int) { return rgb; }), 16, 16, 1, flags);
  }
  Screen* screen = nullptr;
};

// A 24 x 16 bitmap cut into 8 x 8 frames has 3 columns and 2 rows; the colour index (y / 8) * 3 +
// x / 8 gives, for example, frame 3 the cell in column 0 of row 1, 0x400000.
TEST_F(GraphicsTest, FramesAreCutRowByRowFromTheTopLeft) {
  // Six 8x8 cells in 3 columns; each cell has its own colour.
  const std::uint32_t colours[] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
  auto image = screen->loadImage(makeBmp(24, 16, [&](int x, int y) { return colours[(y / 8) * 3 + x / 8]; }), 8, 8,
                                 5, kImageDefaultFlags);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->frames(), 5);  // fewer frames than cells: the rest is ignored
  for (int frame = 0; frame < 5; ++frame) {
    // Each 8 x 8 frame drawn at (32, 32) covers 28..35, so its own colour lands on the point.
    screen->drawImage(image.get(), 32, 32, frame);
    EXPECT_EQ(at(32, 32), colours[frame]) << frame;
  }
}

// A 16-pixel picture drawn at 20 covers 12..27, eight pixels before the point and seven after,
// with nothing at 11 or 28.
TEST_F(GraphicsTest, ImagesAreDrawnCentredOnTheirPoint) {
  auto image = solidImage(0x00FF00);
  screen->drawImage(image.get(), 20, 20);
  EXPECT_EQ(at(12, 12), 0x00FF00u);  // -8
  EXPECT_EQ(at(27, 27), 0x00FF00u);  // +7
  EXPECT_EQ(at(11, 20), 0u);
  EXPECT_EQ(at(28, 20), 0u);
}

// The left half of the bitmap is pure black and the right half red; drawn at 32 it covers 24..39,
// so column 26 falls in the black half and column 36 in the red one.
TEST_F(GraphicsTest, PureBlackIsTransparentInMaskedImages) {
  auto image = screen->loadImage(makeBmp(16, 16, [](int x, int) { return x < 8 ? 0x000000u : 0xFF0000u; }), 16, 16,
                                 1, kImageDefaultFlags);
  fill(0, 0, 255);
  screen->setBlend(BlendMode::Mask);
  screen->setAlpha(0.3f);  // masked drawing ignores alpha
  screen->drawImage(image.get(), 32, 32);
  EXPECT_EQ(at(26, 32), 0x0000FFu);
  EXPECT_EQ(at(36, 32), 0xFF0000u);
}

// Expected colours follow per channel: Light adds 0x64 + 0x00 for red; Shade multiplies, 0xC8 *
// 0x80 / 255 gives about 0x64 and 0xC8 * 0xFF / 255 gives 0xC8; Alpha at 0.5 takes 0xFE over black
// to 0x7F; Solid ignores the alpha.
TEST_F(GraphicsTest, BlendModes) {
  struct Case {
    const char* name;
    BlendMode blend;
    float alpha;
    std::uint32_t background, image, expected;
  };
  const Case cases[] = {
      {"solid", BlendMode::Solid, 0.5f, 0x0000FF, 0x808080, 0x808080},
      {"light adds", BlendMode::Light, 1.0f, 0x640000, 0x00FF00, 0x64FF00},
      {"shade multiplies", BlendMode::Shade, 1.0f, 0xC8C8C8, 0x80FF00, 0x64C800},
      {"alpha mixes", BlendMode::Alpha, 0.5f, 0x000000, 0xFEFEFE, 0x7F7F7F},
  };
  for (const Case& c : cases) {
    // The background is split into its three channels for fill.
    fill(c.background >> 16, (c.background >> 8) & 255, c.background & 255);
    auto image = solidImage(c.image);
    screen->setBlend(c.blend);
    screen->setAlpha(c.alpha);
    screen->drawImage(image.get(), 32, 32);
    std::uint32_t got = at(32, 32);
    // Each channel is compared separately within 2, which leaves room for rounding in the blends.
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((c.expected >> shift) & 255), 2)
          << c.name;
  }
}

// A white picture in Mask mode takes the red colour; scale 2 grows it from 16 to 32 pixels, so
// centred at 32 it covers 16..47.
TEST_F(GraphicsTest, ColourTintsAndScaleGrows) {
  auto image = solidImage(0xFFFFFF);
  screen->setBlend(BlendMode::Mask);
  screen->setColor(255, 0, 0);
  screen->setScale(2, 2);
  screen->drawImage(image.get(), 32, 32);
  EXPECT_EQ(at(32, 32), 0xFF0000u);
  EXPECT_EQ(at(16, 16), 0xFF0000u);  // 32 x 32 centred on the point
  EXPECT_EQ(at(15, 16), 0u);
}

// The empty and junk buffers must give no picture; the bitmap cut to 60 bytes keeps its 54-byte
// header but almost none of its pixels, so only the absence of a crash is checked.
TEST_F(GraphicsTest, BadBitmapsGiveNoPictureAndDrawNothing) {
  EXPECT_FALSE(screen->loadImage({}, 16, 16, 1, kImageDefaultFlags));
  std::vector<std::uint8_t> junk(100, 0x42);
  EXPECT_FALSE(screen->loadImage(junk, 16, 16, 1, kImageDefaultFlags));
  auto truncated = makeBmp(16, 16, [](int, int) { return 0xFFFFFFu; });
  truncated.resize(60);
  auto image = screen->loadImage(truncated, 16, 16, 1, kImageDefaultFlags);
  screen->drawImage(image.get(), 10, 10);  // null or partial: either way no crash
  screen->drawImage(nullptr, 10, 10);
}

// Two 8 x 8 frames; only frame 1 is written, and what is drawn from it shows the low 24 bits of
// the written value.
TEST_F(GraphicsTest, DynamicImagesTakeWrittenPixelsAndGrabs) {
  auto image = screen->createImage(8, 8, 2, kImageMasked | kImageDynamic);
  ASSERT_TRUE(image);
  PixelLock lock = image->lock(1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) lock.write(x, y, 0xFF00FFFFu);
  lock.write(-1, 0, 0xFFFFFFFFu);  // outside the frame: ignored
  lock.write(8, 8, 0xFFFFFFFFu);
  image->unlock();
  screen->drawImage(image.get(), 32, 32, 1);
  EXPECT_EQ(at(32, 32), 0x00FFFFu);
  screen->drawImage(image.get(), 10, 10, 0);  // frame 0 untouched: clear
  EXPECT_EQ(at(10, 10), 0u);

  // The 8 x 8 rectangle at the top left, colour 10, 200, 30, is 0x0AC81E; grabbing it into frame 0
  // must show it both when drawn and when read back through a lock.
  screen->clear();
  screen->setColor(10, 200, 30);
  screen->drawRect(0, 0, 8, 8);
  screen->grabImage(image.get(), 0, 0, 0);
  screen->clear();
  screen->setColor(255, 255, 255);
  screen->drawImage(image.get(), 40, 40, 0);
  EXPECT_EQ(at(40, 40), 0x0AC81Eu);
  EXPECT_EQ(image->lock(0).read(0, 0) & 0xFFFFFFu, 0x0AC81Eu);
  image->unlock();
}

// At this size the embedded font makes "AB" 16 pixels wide.
TEST_F(GraphicsTest, TextFromTheEmbeddedFontDrawsInk) {
  auto font = screen->loadFont(fEmbeddedFile("alpha\\retro.ttf"), 8);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->textWidth("AB"), 16);
  screen->setFont(font.get());
  screen->setBlend(BlendMode::Solid);  // text stays clear around its glyphs
  fill(0, 0, 80);
  screen->drawText("HI", 4, 4);
  // Over the dark blue background, white pixels are ink and pure black ones would be boxes painted
  // around the glyphs.
  int ink = 0, boxes = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      std::uint32_t p = at(x, y);
      ink += p == 0xFFFFFFu;
      boxes += p == 0u;
    }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(boxes, 0);
  // Empty font data gives no font; the font is unset before the screen is dropped.
  EXPECT_FALSE(screen->loadFont({}, 8));
  screen->setFont(nullptr);
}

// A picture wholly outside the viewport is counted and left out; one that
// reaches in by a pixel, or may reach in once turned, is drawn.
TEST_F(GraphicsTest, PicturesOutsideTheViewportAreCountedAndSkipped) {
  // A 16-wide picture at x covers x - 8 to x + 7: at -7 column 0 is covered, at -8 nothing, at 72
  // only 64 and beyond; turned by 45 degrees its corners reach further, so at -10 it may reach in;
  // at 48 it covers 40..55, outside a 32-pixel viewport.
  auto image = solidImage(0x00FF00);
  struct Case {
    const char* name;
    float x, y, rotation;
    int viewport;  // width and height of a viewport at (0, 0); 64 = the whole screen
    bool shown;
  };
  const Case cases[] = {
      {"inside", 32, 32, 0, 64, true},
      {"one column in at the left", -7, 32, 0, 64, true},
      {"touching the left edge", -8, 32, 0, 64, false},
      {"past the right edge", 72, 32, 0, 64, false},
      {"one row in at the bottom", 32, 71, 0, 64, true},
      {"a turned corner may reach in", -10, 32, 45, 64, true},
      {"outside a smaller viewport", 48, 48, 0, 32, false},
  };
  for (const Case& c : cases) {
    screen->clear();
    screen->setViewport(0, 0, c.viewport, c.viewport);
    screen->setRotation(c.rotation);
    // Counts are reset for each case, so every draw shows as one call and one picture, and
    // off-screen counts it only when it is left out.
    screen->resetDrawCounts();
    screen->drawImage(image.get(), c.x, c.y);
    EXPECT_EQ(screen->drawCounts().calls, 1) << c.name;
    EXPECT_EQ(screen->drawCounts().pictures, 1) << c.name;
    EXPECT_EQ(screen->drawCounts().offScreen, c.shown ? 0 : 1) << c.name;
    EXPECT_EQ(screen->inkBounds().empty(), !c.shown) << c.name;
  }
  // Rotation and viewport go back to the whole screen before the pixel check.
  screen->setRotation(0);
  screen->setViewport(0, 0, 64, 64);
  screen->clear();
  screen->drawImage(image.get(), -7, 32);
  EXPECT_EQ(at(0, 32), 0x00FF00u);  // the one column that reaches in is there
}

// The ink bounds hold every picture drawn since the clear, cut to the screen.
TEST_F(GraphicsTest, InkBoundsCoverWhatWasDrawnSinceTheClear) {
  // Edges run left, top, right, bottom with the right and bottom just past the last pixel: the
  // picture at 20 gives 12 and 28, the 4 x 4 rectangle at (40, 30) pushes them to 44 and 34.
  auto image = solidImage(0x00FF00);
  auto edges = [&] {
    const ScreenBox& b = screen->inkBounds();
    return std::vector<float>{b.left, b.top, b.right, b.bottom};
  };
  EXPECT_TRUE(screen->inkBounds().empty());
  screen->drawImage(image.get(), 20, 20);
  EXPECT_EQ(edges(), (std::vector<float>{12, 12, 28, 28}));
  screen->drawRect(40, 30, 4, 4);
  EXPECT_EQ(edges(), (std::vector<float>{12, 12, 44, 34}));
  screen->drawImage(image.get(), 100, 100);  // off screen: no ink
  // At (60, 5) the picture spans 52..68 and -3..13, cut to the screen's 64 on the right and 0 at
  // the top.
  screen->drawImage(image.get(), 60, 5);     // cut to the screen
  EXPECT_EQ(edges(), (std::vector<float>{12, 0, 64, 34}));
  screen->clear();
  EXPECT_TRUE(screen->inkBounds().empty());
}

// A batch draws what the single pictures would, in their order.
TEST_F(GraphicsTest, ABatchDrawsLikeOneImageAfterAnother) {
  // Pixels whose squared distance from (8, 8) is below 40 are dark, the rest light.
  auto disc = screen->loadImage(
      makeBmp(16, 16, [](int x, int y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 40 ? 0x101010u : 0xE0E0E0u; }),
      16, 16, 1, kImageDefaultFlags);
  // Fractional points, one picture half off the left edge, one at the corner and one wholly off
  // screen; the first two overlap, so the order of drawing counts.
  const std::vector<Stamp> stamps = {{10, 10}, {17.5f, 12.25f}, {-3, 40}, {63, 63}, {30, 30}, {200, 5}};
  // Repaints the background, shades the disc at three quarters size, and returns the whole screen
  // so the two ways can be compared pixel for pixel.
  auto drawn = [&](bool batched) {
    fill(200, 150, 90);
    screen->setBlend(BlendMode::Shade);
    screen->setScale(0.75f, 0.75f);
    if (batched) {
      screen->drawImages(disc.get(), stamps);
    } else {
      for (const Stamp& s : stamps) screen->drawImage(disc.get(), s.x, s.y);
    }
    screen->setScale(1, 1);
    return screen->readPixels();
  };
  EXPECT_EQ(drawn(true), drawn(false));
}

// PNG stores width and height big endian at bytes 16..19 and 20..23 of the file, so small sizes
// show in bytes 19 and 23; bytes 1..3 of the signature read "PNG".
TEST_F(GraphicsTest, ScreenshotsAreValidPng) {
  std::vector<std::uint32_t> pixels(4 * 3, 0xFF336699u);
  std::string png = fEncodePng(pixels, 4, 3);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<unsigned char>(png[19]), 4u);  // IHDR width
  EXPECT_EQ(static_cast<unsigned char>(png[23]), 3u);  // IHDR height
  // A zero width, or 5 x 5 asked of only 12 pixels, gives an empty string.
  EXPECT_TRUE(fEncodePng(pixels, 0, 3).empty());
  EXPECT_TRUE(fEncodePng(pixels, 5, 5).empty());  // fewer pixels than the size says
}

}  // namespace
