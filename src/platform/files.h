// Files and folders beside the game: whole-file reads, crash-safe writes,
// log files, folder creation and listing. Paths are plain relative or
// absolute file-system paths.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file's bytes, or nothing when it cannot be read. Files larger than
// maxBytes are refused so a hostile file cannot exhaust memory.
std::optional<std::string> fReadWholeFile(const std::string& path, std::size_t maxBytes = 64u << 20);

// Writes to a temporary file in the same folder and renames it over the old
// one, so a crash or a full disk never leaves a half-written file.
bool fWriteFileAtomically(const std::string& path, std::string_view bytes);

// Something is at the path that is not a regular file (a link, a FIFO, a
// folder): the game neither reads it as one of its files nor replaces it.
bool fPathIsUnusable(const std::string& path);
bool fFileExists(const std::string& path);
bool fFolderExists(const std::string& path);
bool fCreateFolder(const std::string& path);  // true when it exists afterwards
// Entry names (no "." or ".."), in the order the system returns them.
std::vector<std::string> fListFolder(const std::string& path);

// A text file written line by line, each line ended by 13 10. Opening
// replaces an old file; a file that cannot be created stays closed and
// swallows writes.
class TextLog {
 public:
  TextLog() = default;
  TextLog(const TextLog&) = delete;
  TextLog& operator=(const TextLog&) = delete;
  ~TextLog() { close(); }
  bool open(const std::string& path);
  bool isOpen() const { return mFile != nullptr; }
  void writeLine(std::string_view line);
  void close();

 private:
  std::FILE* mFile = nullptr;
};
