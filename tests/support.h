// Shared test helpers: a scratch folder to run in, the headless platform
// with a memory screen, and a fake clock with the stand-ins that install it.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"

struct yUnit;

// Makes a fresh temporary folder and makes it the working folder for the
// lifetime of the object; restores and deletes it afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return mPath; }

 private:
  std::filesystem::path mPath, mPrevious;
};

// Sets an environment variable (or removes it, for a null value) for the
// lifetime of the object, then puts back what was there: the games a test
// starts inherit the environment, so no test leaves its choice to the next.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string mName, mSaved;
  bool mHad = false;
};

// A building just created, made complete as the building pass leaves it:
// full strength and counted among its owner's finished buildings.
yUnit* fFinished(yUnit* building);

// Starts the headless platform with a memory screen of the given size.
void fStartTestPlatform(int width = 320, int height = 240);
// The same, with the game's view laid out for that screen and every picture
// loaded, for tests that play whole frames; the stop undoes it all.
void fStartPictureScreen(int width, int height);
void fStopPictureScreen();

// A clock that moves only when told (or by the delays it is asked for).
class FakeClock final : public Clock {
 public:
  std::int64_t millisecs() override { return now; }
  void delay(int ms) override {
    delays.push_back(ms);
    now += ms;
  }
  std::int64_t now = 1000;
  std::vector<int> delays;
};

// A fake clock, and the hand when one is given, in the platform's place for
// the lifetime of the object; the platform's own clock, event source and
// frame pacing come back afterwards, however the test ends.
class PlatformStandIns {
 public:
  explicit PlatformStandIns(std::unique_ptr<EventSource> hand = nullptr);
  ~PlatformStandIns();
  PlatformStandIns(const PlatformStandIns&) = delete;
  PlatformStandIns& operator=(const PlatformStandIns&) = delete;
  FakeClock& clock() const { return *mClock; }

 private:
  FakeClock* mClock;
  std::unique_ptr<Clock> mSavedClock;
  std::unique_ptr<EventSource> mSavedEvents;
  bool mHandGiven, mPaced;
};

std::string fReadText(const std::filesystem::path& file);
// A PNG file's pixels as 0xAARRGGBB rows; empty when it cannot be read.
struct PngPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
PngPixels fReadPng(const std::filesystem::path& file);
void fWriteText(const std::filesystem::path& file, const std::string& text);

// The real executable run with these arguments in the working folder:
// its exit status (-1 when it did not exit normally) and everything it
// printed on standard output and standard error.
struct RunResult {
  int status = -1;
  std::string output;
};
RunResult fRunGame(const std::string& args);

// The real executable started in the background in the working folder,
// its standard output and error going to a file, for a test that acts on
// the running process (a signal). Killed, if still running, on destruction.
class RunningGame {
 public:
  // With a folder the game runs there (its settings and logs its own).
  RunningGame(const std::vector<std::string>& args, const std::string& outputFile, const std::string& folder = "");
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;
  bool started() const { return mPid > 0; }
  int pid() const { return mPid; }  // -1 once it has been waited for
  void signal(int signal) const;
  // The raw wait status once the process has ended within the deadline;
  // -1 when it is still running then.
  int waitForEnd(std::chrono::milliseconds deadline);

 private:
  int mPid = -1;
};
// True once the file exists, false if the deadline passes first.
bool fWaitForFile(const std::filesystem::path& file, std::chrono::milliseconds deadline);
std::vector<std::string> fSplitLines(const std::string& text);  // at "\r\n"
