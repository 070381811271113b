// Test helpers.
#include "support.h"

#include <cstdlib>

#include <png.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "app/asset_loading.h"
#include "interface/screen_frames.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/unit.h"
#include "world/view.h"
#include "world/world_state.h"

// Keeps the old working folder before switching so the destructor can return to it. The folder
// name ends in a number from std::random_device, and create_directories makes any missing parents.
ScratchFolder::ScratchFolder() {
  mPrevious = std::filesystem::current_path();
  std::random_device random;
  mPath = std::filesystem::temp_directory_path() / ("orkwm-test-" + std::to_string(random()));
  std::filesystem::create_directories(mPath);
  std::filesystem::current_path(mPath);
}

// Restores the old working folder before deleting, so later relative paths resolve there again.
// The error_code overload of remove_all keeps a failed delete from throwing out of a destructor.
ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(mPrevious);
  std::error_code ec;
  std::filesystem::remove_all(mPath, ec);
}

// mHad records whether the variable existed at all, so a variable set to an empty string comes
// back as empty rather than being removed. A null value unsets the variable.
ScopedEnv::ScopedEnv(const char* name, const char* value) : mName(name) {
  if (const char* old = std::getenv(name)) {
    mHad = true;
    mSaved = old;
  }
  value ? setenv(name, value, 1) : unsetenv(name);
}

// Puts back the saved value, or removes the variable if there was none before.
ScopedEnv::~ScopedEnv() { mHad ? setenv(mName.c_str(), mSaved.c_str(), 1) : unsetenv(mName.c_str()); }

// Members are set up in declaration order, so the platform's clock is moved out into mSavedClock
// before the fake takes its place. mHandGiven is read before the hand is moved. mClock does not
// own the clock; gPlatform.clock does, so clock() is valid only until the destructor swaps it out.
// With no hand, the event source is left as it was.
PlatformStandIns::PlatformStandIns(std::unique_ptr<EventSource> hand)
    : mSavedClock(std::move(gPlatform.clock)), mHandGiven(hand != nullptr), mPaced(gScreenFramesPaced) {
  auto clock = std::make_unique<FakeClock>();
  mClock = clock.get();
  gPlatform.clock = std::move(clock);
  if (mHandGiven) mSavedEvents = std::exchange(gPlatform.events, std::move(hand));
}

// Reinstalling the saved clock destroys the fake, so references from clock() must not outlive this
// object.
PlatformStandIns::~PlatformStandIns() {
  gPlatform.clock = std::move(mSavedClock);
  if (mHandGiven) gPlatform.events = std::move(mSavedEvents);
  gScreenFramesPaced = mPaced;
}

// Buildtimer 0 marks construction done. One count for the building's code moves from the owner's
// BIndex to its Index. The owner from fPlayerByID is used without a null check.
yUnit* fFinished(yUnit* b) {
  yPlayer* owner = fPlayerByID(b->owner);
  b->Buildtimer = 0;
  b->currentstrength = b->strength;
  --owner->BIndex[b->Index];
  ++owner->Index[b->Index];
  return b;
}

void fStartTestPlatform(int width, int height) {
  fStartHeadlessPlatform();
  gPlatform.screen = gPlatform.ui->openScreen("test", width, height, false);
}

// The steps run in a fixed order: the screen is opened, then the view is laid out for its size,
// then the pictures are loaded.
void fStartPictureScreen(int width, int height) {
  fStartTestPlatform(width, height);
  fSetScreenSize(width, height);
  fLoadPictures();
}

// Undoes fStartPictureScreen in reverse order: assets first, then the screen, then the default
// 800x600 layout.
void fStopPictureScreen() {
  fUnloadScreenAssets();
  gPlatform.screen.reset();
  fSetScreenSize(800, 600);
}

// Binary mode keeps "\r\n" intact for fSplitLines. A file that cannot be opened gives an empty
// string.
std::string fReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Splits only at "\r\n"; a lone "\n" stays inside a line. A trailing terminator adds no empty last
// line: "a\r\n\r\nb" gives {"a", "", "b"}, "a\r\n" gives {"a"}, and "" gives nothing.
std::vector<std::string> fSplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Truncates the file and writes the bytes unchanged.
void fWriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// The command goes through the shell, so args is split and expanded there, and "2>&1" merges
// standard error into the captured output. If popen fails, the result has status -1 and empty
// output.
RunResult fRunGame(const std::string& args) {
  RunResult result;
  std::string command = std::string(ORKWM_EXECUTABLE) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // fgets fills at most 511 characters per call, so longer lines arrive in pieces and are appended
  // in order.
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  // pclose gives a wait status; a process ended by a signal is reported as -1.
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// argv points into `words`, which lives until after fork, so the child's execv still sees valid
// strings. The child exits with 126 if the folder cannot be entered. If the output file cannot be
// opened, output stays on the inherited streams. execv does not search PATH. _exit ends the child
// without running the parent's exit handlers or flushing its stdio buffers. If fork fails it
// returns -1, so started() is false.
RunningGame::RunningGame(const std::vector<std::string>& args, const std::string& outputFile, const std::string& folder) {
  std::vector<std::string> words{ORKWM_EXECUTABLE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  mPid = pid;
}

// SIGKILL followed by waitpid reaps the child, so no zombie outlives the test. It is skipped once
// waitForEnd has reaped the process.
RunningGame::~RunningGame() {
  if (mPid <= 0) return;
  kill(mPid, SIGKILL);
  waitpid(mPid, nullptr, 0);
}

// Does nothing once the process has been reaped or never started.
void RunningGame::signal(int signal) const {
  if (mPid > 0) kill(mPid, signal);
}

// Polls with WNOHANG every 10 ms. The process is checked before the deadline, so a zero deadline
// still gets one check. On success mPid becomes -1, so neither the destructor nor signal touches a
// pid that may have been reused. The raw status is decoded with WIFEXITED and similar macros.
int RunningGame::waitForEnd(std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (mPid > 0) {
    int status = 0;
    if (waitpid(mPid, &status, WNOHANG) == mPid) {
      mPid = -1;
      return status;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// Existence is checked before the deadline, so an existing file returns true even with a zero
// deadline. It only checks that the file exists, not that writing has finished.
bool fWaitForFile(const std::filesystem::path& file, std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The libpng simplified API needs version set before begin_read. Any failure returns the default
// PngPixels with width 0, height 0 and no pixels.
PngPixels fReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngPixels out;
  if (!png_image_begin_read_from_file(&image, file.string().c_str())) return out;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  // The size is multiplied in size_t so large images do not overflow int. A row stride of 0 asks
  // libpng for tightly packed rows of width pixels.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels = std::move(pixels);
  return out;
}
