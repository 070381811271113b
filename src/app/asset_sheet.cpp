// Contact-sheet layout and drawing.
#include "app/asset_sheet.h"

#include <algorithm>

#include "app/asset_catalogue.h"
#include "app/asset_loading.h"
#include "platform/embedded_files.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "world/asset_store.h"
#include "world/view.h"

namespace {

constexpr int kSheetWidth = 1600;
constexpr int kMargin = 8;
constexpr int kGap = 4;
constexpr int kLabelHeight = 12;
// The houses' colours as a computer side shows them (blue, red, green).
constexpr Rgb kHouseColours[] = {{60, 90, 200}, {200, 50, 40}, {50, 170, 60}};

bool isMask(const std::string& name) { return name.find("-m") != std::string::npos; }

// The body a colour layer belongs to: "units\tank-m.bmp" -> "units\tank.bmp".
std::string bodyOf(const std::string& maskName) {
  std::string body = maskName;
  body.erase(body.find("-m"), 2);
  return body;
}

// Small pictures are shown twice their size so their pixels can be judged.
int zoomFor(const PictureEntry& p) { return std::max(p.cellWidth, p.cellHeight) <= 32 ? 2 : 1; }

// One block of the sheet: a picture's frames under a label; a colour layer
// gets one block per house, drawn over its body.
struct Placement {
  const PictureEntry* entry;
  std::string label;
  std::string body;
  Rgb tint{255, 255, 255};
  int x = 0, y = 0;
};

struct Grid {
  int zoom, cellW, cellH, perRow, lines;
};

Grid gridFor(const PictureEntry& p) {
  Grid g;
  g.zoom = zoomFor(p);
  g.cellW = p.cellWidth * g.zoom + kGap;
  g.cellH = p.cellHeight * g.zoom + kGap;
  g.perRow = std::max(1, (kSheetWidth - 2 * kMargin) / g.cellW);
  g.lines = (p.frames + g.perRow - 1) / g.perRow;
  return g;
}

std::vector<Placement> layout(int& height) {
  std::vector<Placement> rows;
  const char* houses[] = {"Valorne", "Draskar", "Qirell"};
  for (const PictureEntry& p : fPictureCatalogue()) {
    std::string label = p.name + " " + std::to_string(p.cellWidth) + "x" + std::to_string(p.cellHeight);
    if (p.frames > 1) label += " *" + std::to_string(p.frames);
    if (isMask(p.name)) {
      for (int h = 0; h < 3; ++h) rows.push_back({&p, label + " " + houses[h], bodyOf(p.name), kHouseColours[h]});
    } else {
      rows.push_back({&p, label, {}});
    }
  }
  // Shelf packing: blocks side by side while they fit, then a new shelf.
  int x = kMargin, y = kMargin, shelfHeight = 0;
  for (Placement& row : rows) {
    Grid g = gridFor(*row.entry);
    int width = std::max(std::min(row.entry->frames, g.perRow) * g.cellW, static_cast<int>(row.label.size()) * 8) + 3 * kGap;
    int blockHeight = kLabelHeight + g.lines * g.cellH + kGap;
    if (x + width > kSheetWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += shelfHeight;
      shelfHeight = 0;
    }
    row.x = x;
    row.y = y;
    x += width;
    shelfHeight = std::max(shelfHeight, blockHeight);
  }
  height = y + shelfHeight + kMargin;
  return rows;
}

void drawRow(Screen& s, const Placement& row, const Image& image) {
  const Grid g = gridFor(*row.entry);
  const int zoom = g.zoom, cellW = g.cellW, cellH = g.cellH, perRow = g.perRow;
  const Image* body = row.body.empty() ? nullptr : fPicture(row.body);
  s.setScale(1, 1);
  fText(row.label, static_cast<float>(row.x), static_cast<float>(row.y + 3), 1);
  s.setScale(static_cast<float>(zoom), static_cast<float>(zoom));
  for (int frame = 0; frame < image.frames(); ++frame) {
    float x = row.x + (frame % perRow) * cellW + image.width() * zoom * 0.5f;
    float y = row.y + kLabelHeight + (frame / perRow) * cellH + image.height() * zoom * 0.5f;
    s.setColor(255, 255, 255);
    s.setBlend(BlendMode::Mask);
    if (body) {
      s.drawImage(body, x, y, std::min(frame, body->frames() - 1));
      s.setColor(row.tint.r, row.tint.g, row.tint.b);
    }
    s.drawImage(&image, x, y, frame);
  }
  s.setScale(1, 1);
  s.setColor(255, 255, 255);
}

}  // namespace

bool fWriteAssetSheet(const std::string& file) {
  int height = 0;
  std::vector<Placement> rows = layout(height);
  // Pictures belong to the screen that loaded them, so the sheet is the screen.
  gPlatform.screen = gPlatform.ui->openScreen("sheet", kSheetWidth, height, false);
  if (!gPlatform.screen) return false;
  fLoadFonts();
  fLoadPictures();
  Screen& s = *gPlatform.screen;
  std::vector<std::unique_ptr<Image>> later;  // pictures a screen loads when it opens
  s.clear();
  s.setBlend(BlendMode::Solid);
  s.setColor(48, 44, 40);  // a neutral ground, so transparent black shows as a gap
  s.drawRect(0, 0, kSheetWidth, static_cast<float>(height));
  for (const Placement& row : rows) {
    const PictureEntry& p = *row.entry;
    const Image* image = fPicture(p.name);
    if (!image && !p.atStartUp) {
      later.push_back(s.loadImage(fEmbeddedFile(p.name), p.cellWidth, p.cellHeight, p.frames, p.flags));
      image = later.back().get();
    }
    if (image) drawRow(s, row, *image);
  }
  bool written = fWritePng(file, s.readPixels(), kSheetWidth, height);
  later.clear();
  fUnloadScreenAssets();
  gPlatform.screen.reset();
  return written;
}
