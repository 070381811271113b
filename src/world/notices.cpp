// Storage of the notice and message lines.
#include "world/notices.h"

std::array<std::string, 5> gNoticeLines;
int gNoticeScroll = 0;
std::array<std::string, 5> gMessageLines;

void fNotice(const std::string& text) {
  for (std::size_t i = gNoticeLines.size() - 1; i > 0; --i) gNoticeLines[i] = gNoticeLines[i - 1];
  gNoticeLines[0] = text;
  gNoticeScroll = 15;
}

void fClearNotices() {
  for (auto& line : gNoticeLines) line.clear();
  for (auto& line : gMessageLines) line.clear();
}
