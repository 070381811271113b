// File access over the C and C++ standard libraries.
#include "platform/files.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::optional<std::string> fReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // Only a regular file itself: never through a link, never waiting on a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < data.size()) {
      const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    bytes = std::move(data);
  }
  ::close(fd);
  return bytes;
}

namespace {

// Whether the path names nothing, or a regular file itself (a link, a FIFO
// or a device is never read as one of our files nor replaced).
bool absentOrRegular(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool fWriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (!absentOrRegular(path)) return false;
  // A fresh, exclusively created name: nothing planted beside the file
  // (a link, a FIFO) is ever opened or written through.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0;
  ok = writeAll(fd, bytes) && ok;
  ok = fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

bool fPathIsUnusable(const std::string& path) { return !absentOrRegular(path); }

bool fFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool fFolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool fCreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::vector<std::string> fListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

bool TextLog::open(const std::string& path) {
  close();
  // Never through a link, never waiting on a FIFO, and only onto a regular file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return false;
  }
  mFile = fdopen(fd, "wb");
  if (!mFile) ::close(fd);
  return mFile != nullptr;
}

void TextLog::writeLine(std::string_view line) {
  if (!mFile) return;
  std::fwrite(line.data(), 1, line.size(), mFile);
  std::fwrite("\r\n", 1, 2, mFile);
}

void TextLog::close() {
  if (mFile) std::fclose(mFile);
  mFile = nullptr;
}
