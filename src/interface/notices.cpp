// Storage of the notice and message lines.
#include "interface/notices.h"

std::array<std::string, 5> gNoticeLines;
std::array<std::string, 5> gMessageLines;

void fClearNotices() {
  for (auto& line : gNoticeLines) line.clear();
  for (auto& line : gMessageLines) line.clear();
}
