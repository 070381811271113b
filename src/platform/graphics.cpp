// Drawing-state helpers shared by every screen: colours, and the record of
// where pictures land.
#include "platform/graphics.h"

#include <algorithm>

namespace {
// Colour arguments outside 0..255 are pinned to the nearest end.
std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }
}  // namespace

void Screen::setColor(int r, int g, int b) { mState.color = {clampByte(r), clampByte(g), clampByte(b)}; }

// The viewport cut to the screen. The result is empty when the viewport lies wholly off screen.
ScreenBox Screen::visibleBox() const {
  return {std::max(mViewport.left, 0.0f), std::max(mViewport.top, 0.0f),
          std::min(mViewport.right, static_cast<float>(mWidth)), std::min(mViewport.bottom, static_cast<float>(mHeight))};
}

bool Screen::place(const ScreenBox& box) {
  // Counted even when the picture turns out to be off screen.
  ++mCounts.pictures;
  const ScreenBox visible = visibleBox();
  if (!box.overlaps(visible)) {
    ++mCounts.offScreen;
    return false;
  }
  // Clipped to the visible box, so the ink bounds never reach past what drawing can change.
  const ScreenBox inked{std::max(box.left, visible.left), std::max(box.top, visible.top),
                        std::min(box.right, visible.right), std::min(box.bottom, visible.bottom)};
  // Empty ink means nothing has been drawn since forgetInk. The first box replaces it, and later
  // boxes grow it to their union.
  mInk = mInk.empty() ? inked
                      : ScreenBox{std::min(mInk.left, inked.left), std::min(mInk.top, inked.top),
                                  std::max(mInk.right, inked.right), std::max(mInk.bottom, inked.bottom)};
  return true;
}
