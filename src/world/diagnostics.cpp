// The battle-log files, the debug trace and standard-output lines.
#include "world/diagnostics.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/platform.h"
#include "world/world_state.h"

// Zero makes fProfile return at once; any other value writes lines.
unsigned char gBattleLog = 0;

namespace {
TextLog gHostLog;    // "ORKWM1.log"
TextLog gClientLog;  // "ORKWM2.log"
std::int64_t gLogTime = 0;
// In release builds a null sink means fLog builds no line at all.
void (*gTraceSink)(const std::string&) = nullptr;

// Without a platform clock every time reads 0, so each battle-log line shows an elapsed time of 0.
std::int64_t now() { return gPlatform.clock ? gPlatform.clock->millisecs() : 0; }
}  // namespace

void fOpenBattleLogs() {
  gHostLog.open("ORKWM1.log");
  gClientLog.open("ORKWM2.log");
  // Restarting the clock here makes the first fProfile line measure from the opening of the logs.
  gLogTime = now();
}

void fCloseBattleLogs() {
  gHostLog.close();
  gClientLog.close();
}

void fProfile(std::string_view text) {
  if (gBattleLog == 0) return;
  std::int64_t t = now();
  std::int64_t elapsed = t - gLogTime;
  // Each line holds the gap since the previous line, not since the opening: lines at 100 ms and
  // 250 ms write 100 and 150.
  gLogTime = t;
  std::string line = std::to_string(elapsed);
  line += ';';
  line += text;
  (gNetMode != 2 ? gHostLog : gClientLog).writeLine(line);
}

std::string fFormatTrace(std::string_view text, int a, int b, int c) {
  std::string line;
  line.append("(").append(std::to_string(gCycle)).append(") ").append(std::to_string(a)).append(": ");
  line.append(text).append(", (").append(std::to_string(b)).append(",").append(std::to_string(c)).append(")");
  return line;
}

void fLog(std::string_view text, int a, int b, int c) {
#ifdef NDEBUG
  // In release builds the line is formatted only when a sink will take it.
  if (!gTraceSink) return;
#endif
  std::string line = fFormatTrace(text, a, b, c);
  if (gTraceSink) gTraceSink(line);
#ifndef NDEBUG
  std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

void fPrint(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushing after each line writes it out at once, even when stdout is buffered.
  std::fflush(stdout);
}

void fSetTraceSink(void (*sink)(const std::string& line)) { gTraceSink = sink; }
