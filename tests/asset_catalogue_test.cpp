// The embedded assets against the catalogue: every picture present at its
// size and frame count, every sound decodable, every house theme a whole
// piece, the written catalogue naming what the game loads, nothing packed
// that the catalogue does not name, and the frame-cutting edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "app/asset_catalogue.h"
#include "app/asset_loading.h"
#include "platform/embedded_files.h"
#include "platform/platform.h"
#include "platform/sound_decode.h"
#include "support.h"
#include "world/asset_store.h"

namespace {

// All fields stay zero when the bytes are not a readable BMP.
struct BmpHeader {
  int width = 0, height = 0, bits = 0;
};

// Gives zeros for fewer than 54 bytes or no "BM" signature; otherwise reads little-endian width at
// byte 18, height at 22 and bit count at 28.
BmpHeader readHeader(std::span<const std::uint8_t> b) {
  BmpHeader h;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return h;
  auto le32 = [&](int at) { return static_cast<int>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)); };
  h.width = le32(18);
  // A negative height marks top-down rows, so only its magnitude is kept as the size.
  h.height = std::abs(le32(22));
  h.bits = b[28] | (b[29] << 8);
  return h;
}

class AssetCatalogueTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite: a 128 x 128 test screen, then sounds and voices, fonts and
  // pictures, which every test then shares.
  static void SetUpTestSuite() {
    fStartTestPlatform(128, 128);
    fLoadSoundsAndVoices();
    fLoadFonts();
    fLoadPictures();
  }
  // Assets are unloaded while the screen they were loaded for still exists.
  static void TearDownTestSuite() {
    fUnloadScreenAssets();
    gPlatform.screen.reset();
  }
  std::uint32_t at(int x, int y) {
    // Pixels are row-major, 128 to a row; the top byte is masked off so only RGB is compared.
    return gPlatform.screen->readPixels()[static_cast<std::size_t>(y) * 128 + x] & 0xFFFFFFu;
  }
};

TEST_F(AssetCatalogueTest, EveryPictureIsPresentAtItsSizeAndFrameCount) {
  for (const PictureEntry& p : fPictureCatalogue()) {
    auto bytes = fEmbeddedFile(p.name);
    ASSERT_FALSE(bytes.empty()) << p.name;
    BmpHeader h = readHeader(bytes);
    // Only these two pictures are 8-bit paletted; every other one must be 24-bit.
    bool paletted = p.name == "units\\sandharvest.bmp" || p.name == "allcells.bmp";
    EXPECT_EQ(h.bits, paletted ? 8 : 24) << p.name;
    ASSERT_GE(h.width, p.cellWidth) << p.name;
    ASSERT_GE(h.height, p.cellHeight) << p.name;
    // Counts whole cells only; e.g. a 96 x 64 sheet of 16 x 16 cells holds 6 x 4 = 24 frames, and
    // a partial cell at the edge adds nothing.
    EXPECT_GE((h.width / p.cellWidth) * (h.height / p.cellHeight), p.frames) << p.name;
    if (p.frames == 1) {
      // A single-frame picture must be exactly one cell, with no spare margin.
      EXPECT_TRUE(h.width == p.cellWidth && h.height == p.cellHeight) << p.name;
    }
    // Pictures not loaded at start-up are checked only from their file, never through fPicture.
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
  // The voice list is pinned at 3 x 36 + 3 = 111 entries.
  EXPECT_EQ(fVoiceCatalogue().size(), 3u * 36u + 3u);
  // The loaded count must equal sounds plus voices, so nothing else is loaded as a sound, and the
  // themes are not among them.
  EXPECT_EQ(fSoundCount(), static_cast<int>(fSoundCatalogue().size() + fVoiceCatalogue().size()));
  for (const std::string& name : fVoiceCatalogue()) {
    const DecodedSound* s = fSound(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->rate, 22050) << name;
    EXPECT_EQ(s->channels, 1) << name;
    EXPECT_GT(s->seconds(), 0.1) << name;
  }
}

// The menu plays a theme once from start to end: each must be a whole piece
// of sound, neither silent nor driven into the stops.
TEST_F(AssetCatalogueTest, EveryHouseThemeDecodesToAWholePiece) {
  ASSERT_EQ(fMusicCatalogue().size(), 3u);
  for (const std::string& name : fMusicCatalogue()) {
    DecodedSound s;
    ASSERT_TRUE(fDecodeOgg(fEmbeddedFile(name), s)) << name;
    EXPECT_TRUE(s.rate == 22050 || s.rate == 44100) << name << " at " << s.rate;
    EXPECT_TRUE(s.channels == 1 || s.channels == 2) << name;
    EXPECT_GE(s.seconds(), 30.0) << name;
    EXPECT_LE(s.seconds(), 75.0) << name;
    int peak = 0;
    for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // The peak must exceed a quarter of full scale (8192) and stay below 32767, so the theme is
    // neither near silent nor clipped.
    EXPECT_GT(peak, 32768 / 4) << name;
    EXPECT_LT(peak, 32767) << name;
  }
}

// The catalogue the asset generators write and the lists the game loads from
// must agree kind by kind and in order.
TEST_F(AssetCatalogueTest, WrittenCatalogueNamesWhatTheGameLoads) {
  auto bytes = fEmbeddedFile("catalogue.txt");
  ASSERT_FALSE(bytes.empty());
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::map<std::string, std::vector<std::string>> byKind;
  std::vector<std::string> pictures;
  for (std::string line; std::getline(text, line);) {
    if (line.empty() || line[0] == '#') continue;
    // A line with no space gets npos here, so first is the whole line and substr(npos + 1) wraps
    // to substr(0), storing the whole line again.
    const std::size_t space = line.find(' ');
    const std::string first = line.substr(0, space);
    // Picture rows read "name width height frames"; every other row is "kind rest", grouped by its
    // first word.
    if (first.ends_with(".bmp")) {
      pictures.push_back(line);
    } else {
      byKind[first].push_back(line.substr(space + 1));
    }
  }
  EXPECT_EQ(byKind["sound"], fSoundCatalogue());
  EXPECT_EQ(byKind["voice"], fVoiceCatalogue());
  EXPECT_EQ(byKind["music"], fMusicCatalogue());
  EXPECT_EQ(byKind["font"], std::vector<std::string>{kFontName});
  // Exactly four kinds, so a misspelled or extra kind word fails here.
  EXPECT_EQ(byKind.size(), 4u);
  ASSERT_EQ(pictures.size(), fPictureCatalogue().size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const PictureEntry& p = fPictureCatalogue()[i];
    std::istringstream fields(pictures[i]);
    std::string name;
    int width = 0, height = 0, frames = 0;
    fields >> name >> width >> height >> frames;
    EXPECT_EQ(name, p.name);
    EXPECT_TRUE(width == p.cellWidth && height == p.cellHeight && frames == p.frames) << p.name;
  }
}

TEST_F(AssetCatalogueTest, NothingIsPackedThatTheCatalogueDoesNotName) {
  std::set<std::string> known = {kFontName};
  for (const PictureEntry& p : fPictureCatalogue()) known.insert(p.name);
  for (const std::string& s : fSoundCatalogue()) known.insert(s);
  for (const std::string& v : fVoiceCatalogue()) known.insert(v);
  for (const std::string& m : fMusicCatalogue()) known.insert(m);
  for (std::string_view name : fEmbeddedFileNames()) {
    // Only .txt files may be packed without a catalogue entry.
    bool document = name.ends_with(".txt");  // licences and the list of origins
    EXPECT_TRUE(document || known.count(std::string(name))) << name;
  }
}

TEST_F(AssetCatalogueTest, FontLoadsInBothSizes) {
  auto ttf = fEmbeddedFile(kFontName);
  auto small = gPlatform.screen->loadFont(ttf, 8);
  auto large = gPlatform.screen->loadFont(ttf, 16);
  ASSERT_TRUE(small && large);
  // Exact equality: doubling the point size must double the rendered width of the same text.
  EXPECT_EQ(large->textWidth("ORKWM"), 2 * small->textWidth("ORKWM"));
}

// A frame drawn from the loaded picture equals the matching cell of the file.
void expectFrameIsCell(const char* name, int frame, int cellColumn, int cellRow) {
  // Draws the frame centred at (w / 2, ht / 2) so it covers the screen's top-left w x ht block,
  // then compares that block with cell (cellColumn, cellRow) of the file.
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
  // The pixel-data offset sits at byte 10; only its low three bytes are read.
  const std::size_t offset = static_cast<std::size_t>(bytes[10] | (bytes[11] << 8) | (bytes[12] << 16));
  // BMP rows are padded to a multiple of 4 bytes; e.g. 97 pixels x 3 = 291 rounds up to 292.
  const int rowBytes = (h.width * 3 + 3) & ~3;
  int mismatches = 0;
  for (int y = 0; y < ht; ++y)
    for (int x = 0; x < w; ++x) {
      int fx = cellColumn * w + x, fy = cellRow * ht + y;
      // BMP rows run bottom-up, so file row fy sits at stored row height - 1 - fy.
      const std::uint8_t* p = bytes.data() + offset + static_cast<std::size_t>(h.height - 1 - fy) * rowBytes + fx * 3;
      // Each pixel is stored blue, green, red; this rebuilds it as 0xRRGGBB for the comparison.
      std::uint32_t file = (p[2] << 16) | (p[1] << 8) | p[0];
      mismatches += (screen[static_cast<std::size_t>(y) * 128 + x] & 0xFFFFFFu) != file;
    }
  EXPECT_EQ(mismatches, 0) << name << " frame " << frame;
  // Leaves the screen in Mask blending for the tests after this one.
  s.setBlend(BlendMode::Mask);
}

TEST_F(AssetCatalogueTest, FramesComeFromTheRightCells) {
  ASSERT_EQ(readHeader(fEmbeddedFile("explosions\\blowboom.bmp")).width, 240);
  ASSERT_EQ(readHeader(fEmbeddedFile("explosions\\blowboom.bmp")).height, 48);
  expectFrameIsCell("explosions\\blowboom.bmp", 4, 4, 0);
  BmpHeader rubble = readHeader(fEmbeddedFile("pics\\rubble.bmp"));
  EXPECT_EQ(rubble.width, 96);
  EXPECT_EQ(rubble.height, 64);
  // Rubble cells fall in rows of 6 (96 / 16): frame 6 = 1 x 6 + 0 gives column 0, row 1, and frame
  // 19 = 3 x 6 + 1 gives column 1, row 3.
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
  // The 16 x 16 window from 56 to 71 around the draw point must hold at least one pixel that is
  // not white.
  for (int y = 56; y <= 71; ++y)
    for (int x = 56; x <= 71; ++x) touched += !white(x, y);
  EXPECT_GT(touched, 0);
  // The ring just outside that window, columns and rows 55 and 72 from 50 to 77, must stay white,
  // so the mark stays inside the window.
  for (int i = 50; i < 78; ++i) {
    EXPECT_TRUE(white(55, i) && white(72, i) && white(i, 55) && white(i, 72)) << i;
  }
  // Mask blending is restored so later drawing does not inherit Solid.
  s.setBlend(BlendMode::Mask);
}

}  // namespace
