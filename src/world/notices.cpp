// Storage of the notice and message lines.
#include "world/notices.h"

#include <algorithm>

#include "world/game_options.h"

std::array<std::string, 5> gNoticeLines;
int gNoticeScroll = 0;
std::array<std::string, 5> gMessageLines;
std::array<int, 5> gMessageFactions{};
float gMessageTimer = 0;

namespace {
constexpr float kPostedMessageFrames = 300;  // a new line stays at least this long
}

void fNotice(const std::string& text) {
  // Copies from the bottom up, so each line is read before it is overwritten; the fifth line is
  // overwritten without being saved, which drops it.
  for (std::size_t i = gNoticeLines.size() - 1; i > 0; --i) gNoticeLines[i] = gNoticeLines[i - 1];
  gNoticeLines[0] = text;
  gNoticeScroll = 15;
}

void fClearNotices() {
  for (auto& line : gNoticeLines) line.clear();
  for (auto& line : gMessageLines) line.clear();
}

void fPostMessage(const std::string& text, int faction, int ownSide) {
  // Empty text is ignored. With `ownSide` set, a message whose sender is not the local faction is
  // not stored at all.
  if (text.empty() || (ownSide != 0 && faction != gLocalFaction)) return;
  // Lines are packed from the top, so after this scroll the last slot is empty and the search
  // below always finds a slot. For example, with five full lines the oldest leaves and `free`
  // becomes 4.
  if (!gMessageLines.back().empty()) fScrollMessages();
  const auto free = static_cast<std::size_t>(
      std::find(gMessageLines.begin(), gMessageLines.end(), std::string()) - gMessageLines.begin());
  gMessageLines[free] = text;
  gMessageFactions[free] = faction;
  gMessageTimer = kPostedMessageFrames;
}

void fScrollMessages() {
  // Rotating left by one moves the oldest line and its faction to the back, where they are
  // cleared.
  std::rotate(gMessageLines.begin(), gMessageLines.begin() + 1, gMessageLines.end());
  std::rotate(gMessageFactions.begin(), gMessageFactions.begin() + 1, gMessageFactions.end());
  gMessageLines.back().clear();
  gMessageFactions.back() = 0;
}
