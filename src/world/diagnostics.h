// How the game reports on itself: the debug trace (kept only in debug
// builds), the battle log of pass timings (switched by F12) and the
// start-up lines on standard output.
#pragma once
#include <string>
#include <string_view>

extern unsigned char gBattleLog;  // 1 while the battle log is written

// Creates (empties) "ORKWM1.log" and "ORKWM2.log" and starts the log clock.
void fOpenBattleLogs();
void fCloseBattleLogs();
// One battle-log line: milliseconds since the previous line, ";", text.
// Goes to "ORKWM1.log" on the simulating machine, "ORKWM2.log" on a client.
void fProfile(std::string_view text);
// A debug trace line "(cycle) a: text, (b,c)"; discarded in release builds.
void fLog(std::string_view text, int a = 0, int b = 0, int c = 0);
// A progress line on standard output.
void fPrint(std::string_view line);
// Debug trace lines go here as well when set (tests read them).
void fSetTraceSink(void (*sink)(const std::string& line));
std::string fFormatTrace(std::string_view text, int a, int b, int c);
