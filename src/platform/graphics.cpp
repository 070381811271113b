// Drawing-state helpers shared by every screen.
#include "platform/graphics.h"

namespace {
std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }
}  // namespace

void Screen::setColor(int r, int g, int b) { mState.color = {clampByte(r), clampByte(g), clampByte(b)}; }
