// The embedded assets against the catalogue: every picture present at its
// size and frame count, every sound decodable, nothing packed that the
// catalogue does not name, and the frame-cutting edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/asset_catalogue.h"
#include "app/asset_loading.h"
#include "platform/embedded_files.h"
#include "platform/platform.h"
#include "support.h"
#include "world/asset_store.h"

namespace {

struct BmpHeader {
  int width = 0, height = 0, bits = 0;
};

BmpHeader readHeader(std::span<const std::uint8_t> b) {
  BmpHeader h;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return h;
  auto le32 = [&](int at) { return static_cast<int>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)); };
  h.width = le32(18);
  h.height = std::abs(le32(22));
  h.bits = b[28] | (b[29] << 8);
  return h;
}

class AssetCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fStartTestPlatform(128, 128);
    fLoadSoundsAndVoices();
    fLoadFonts();
    fLoadPictures();
  }
  static void TearDownTestSuite() {
    fUnloadScreenAssets();
    gPlatform.screen.reset();
  }
  std::uint32_t at(int x, int y) {
    return gPlatform.screen->readPixels()[static_cast<std::size_t>(y) * 128 + x] & 0xFFFFFFu;
  }
};

TEST_F(AssetCatalogueTest, EveryPictureIsPresentAtItsSizeAndFrameCount) {
  for (const PictureEntry& p : fPictureCatalogue()) {
    auto bytes = fEmbeddedFile(p.name);
    ASSERT_FALSE(bytes.empty()) << p.name;
    BmpHeader h = readHeader(bytes);
    bool paletted = p.name == "units\\sandharvest.bmp" || p.name == "allcells.bmp";
    EXPECT_EQ(h.bits, paletted ? 8 : 24) << p.name;
    ASSERT_GE(h.width, p.cellWidth) << p.name;
    ASSERT_GE(h.height, p.cellHeight) << p.name;
    EXPECT_GE((h.width / p.cellWidth) * (h.height / p.cellHeight), p.frames) << p.name;
    if (p.frames == 1) {
      EXPECT_TRUE(h.width == p.cellWidth && h.height == p.cellHeight) << p.name;
    }
    if (!p.atStartUp) continue;
    const Image* image = fPicture(p.name);
    ASSERT_NE(image, nullptr) << p.name;
    EXPECT_EQ(image->width(), p.cellWidth) << p.name;
    EXPECT_EQ(image->height(), p.cellHeight) << p.name;
    EXPECT_EQ(image->frames(), p.frames) << p.name;
  }
}

TEST_F(AssetCatalogueTest, EverySoundAndVoiceDecodes) {
  for (const std::string& name : fSoundCatalogue()) {
    const DecodedSound* s = fSound(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(s->seconds(), 0.02) << name;
    EXPECT_LT(s->seconds(), 6.0) << name;
  }
  EXPECT_EQ(fVoiceCatalogue().size(), 3u * 36u + 3u);
  EXPECT_EQ(fSoundCount(), static_cast<int>(fSoundCatalogue().size() + fVoiceCatalogue().size()));
  for (const std::string& name : fVoiceCatalogue()) {
    const DecodedSound* s = fSound(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->rate, 22050) << name;
    EXPECT_EQ(s->channels, 1) << name;
    EXPECT_GT(s->seconds(), 0.1) << name;
  }
}

TEST_F(AssetCatalogueTest, NothingIsPackedThatTheCatalogueDoesNotName) {
  std::set<std::string> known = {kFontName};
  for (const PictureEntry& p : fPictureCatalogue()) known.insert(p.name);
  for (const std::string& s : fSoundCatalogue()) known.insert(s);
  for (const std::string& v : fVoiceCatalogue()) known.insert(v);
  for (std::string_view name : fEmbeddedFileNames()) {
    bool document = name.ends_with(".txt");  // licences and the list of origins
    EXPECT_TRUE(document || known.count(std::string(name))) << name;
  }
}

TEST_F(AssetCatalogueTest, FontLoadsInBothSizes) {
  auto ttf = fEmbeddedFile(kFontName);
  auto small = gPlatform.screen->loadFont(ttf, 8);
  auto large = gPlatform.screen->loadFont(ttf, 16);
  ASSERT_TRUE(small && large);
  EXPECT_EQ(large->textWidth("ORKWM"), 2 * small->textWidth("ORKWM"));
}

// A frame drawn from the loaded picture equals the matching cell of the file.
void expectFrameIsCell(const char* name, int frame, int cellColumn, int cellRow) {
  auto bytes = fEmbeddedFile(name);
  BmpHeader h = readHeader(bytes);
  ASSERT_EQ(h.bits, 24) << name;
  const Image* image = fPicture(name);
  ASSERT_NE(image, nullptr);
  const int w = image->width(), ht = image->height();
  Screen& s = *gPlatform.screen;
  s.clear();
  // Masked onto the black clear colour: the file's black stays black.
  s.setBlend(BlendMode::Mask);
  s.setColor(255, 255, 255);
  s.setScale(1, 1);
  s.setRotation(0);
  s.setOrigin(0, 0);
  s.drawImage(image, w / 2.0f, ht / 2.0f, frame);
  std::vector<std::uint32_t> screen = s.readPixels();
  const std::size_t offset = static_cast<std::size_t>(bytes[10] | (bytes[11] << 8) | (bytes[12] << 16));
  const int rowBytes = (h.width * 3 + 3) & ~3;
  int mismatches = 0;
  for (int y = 0; y < ht; ++y)
    for (int x = 0; x < w; ++x) {
      int fx = cellColumn * w + x, fy = cellRow * ht + y;
      const std::uint8_t* p = bytes.data() + offset + static_cast<std::size_t>(h.height - 1 - fy) * rowBytes + fx * 3;
      std::uint32_t file = (p[2] << 16) | (p[1] << 8) | p[0];
      mismatches += (screen[static_cast<std::size_t>(y) * 128 + x] & 0xFFFFFFu) != file;
    }
  EXPECT_EQ(mismatches, 0) << name << " frame " << frame;
  s.setBlend(BlendMode::Mask);
}

TEST_F(AssetCatalogueTest, FramesComeFromTheRightCells) {
  ASSERT_EQ(readHeader(fEmbeddedFile("explosions\\blowboom.bmp")).width, 240);
  ASSERT_EQ(readHeader(fEmbeddedFile("explosions\\blowboom.bmp")).height, 48);
  expectFrameIsCell("explosions\\blowboom.bmp", 4, 4, 0);
  BmpHeader rubble = readHeader(fEmbeddedFile("pics\\rubble.bmp"));
  EXPECT_EQ(rubble.width, 96);
  EXPECT_EQ(rubble.height, 64);
  expectFrameIsCell("pics\\rubble.bmp", 6, 0, 1);
  expectFrameIsCell("pics\\rubble.bmp", 19, 1, 3);
}

TEST_F(AssetCatalogueTest, SelectionMarkIsCentredOnItsPoint) {
  const Image* selected = fPicture("pics\\selected.bmp");
  ASSERT_NE(selected, nullptr);
  Screen& s = *gPlatform.screen;
  s.clear();
  s.setBlend(BlendMode::Solid);  // every pixel of the square, transparent ones as black
  s.setColor(255, 255, 255);
  // Draw on a white ground so the solid square shows even where it is clear.
  s.drawRect(0, 0, 128, 128);
  s.drawImage(selected, 64, 64, 0);
  std::vector<std::uint32_t> px = s.readPixels();
  auto white = [&](int x, int y) { return (px[static_cast<std::size_t>(y) * 128 + x] & 0xFFFFFFu) == 0xFFFFFFu; };
  int touched = 0;
  for (int y = 56; y <= 71; ++y)
    for (int x = 56; x <= 71; ++x) touched += !white(x, y);
  EXPECT_GT(touched, 0);
  for (int i = 50; i < 78; ++i) {
    EXPECT_TRUE(white(55, i) && white(72, i) && white(i, 55) && white(i, 72)) << i;
  }
  s.setBlend(BlendMode::Mask);
}

}  // namespace
