// The five status lines under the top bar and the five-line message log,
// written by many subsystems and drawn by the sidebar.
#pragma once
#include <array>
#include <string>

extern std::array<std::string, 5> gNoticeLines;  // newest first
extern int gNoticeScroll;                        // makes a new notice slide into place
extern std::array<std::string, 5> gMessageLines;

// A new status line: the others move down one place, the fifth drops out.
void fNotice(const std::string& text);
void fClearNotices();
