// The five status lines under the top bar and the five-line message log,
// written by many subsystems and drawn by the sidebar.
#pragma once
#include <array>
#include <string>

extern std::array<std::string, 5> gNoticeLines;
extern std::array<std::string, 5> gMessageLines;

void fClearNotices();
