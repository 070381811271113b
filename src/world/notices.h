// The five status lines under the top bar and the five-line message log,
// written by many subsystems and drawn by the sidebar.
#pragma once
#include <array>
#include <string>

extern std::array<std::string, 5> gNoticeLines;  // newest first
extern int gNoticeScroll;                        // makes a new notice slide into place
// The message log, oldest first and packed from the top, with each line's
// sender faction; the timer counts frames until the oldest line leaves.
extern std::array<std::string, 5> gMessageLines;
extern std::array<int, 5> gMessageFactions;
extern float gMessageTimer;

// A new status line: the others move down one place, the fifth drops out.
void fNotice(const std::string& text);
void fClearNotices();
// A new line in the message log from a sender faction; with `ownSide` set
// only the sender's own side (the local faction) reads it.
void fPostMessage(const std::string& text, int faction, int ownSide);
// The oldest line leaves the log and the others move up.
void fScrollMessages();
