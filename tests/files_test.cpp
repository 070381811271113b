// File helpers: crash-safe replacement, size limits, log line ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support.h"

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  ScratchFolder folder;
  ASSERT_TRUE(fWriteFileAtomically("data.txt", "first version, long"));
  ASSERT_TRUE(fWriteFileAtomically("data.txt", "second"));
  EXPECT_EQ(fReadText("data.txt"), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(Files, AtomicWriteIntoMissingFolderFailsWithoutTouchingAnything) {
  ScratchFolder folder;
  EXPECT_FALSE(fWriteFileAtomically("missing/data.txt", "x"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

TEST(Files, ReadRefusesFilesOverTheLimit) {
  ScratchFolder folder;
  fWriteFileAtomically("big.txt", std::string(100, 'a'));
  EXPECT_FALSE(fReadWholeFile("big.txt", 99));
  EXPECT_EQ(fReadWholeFile("big.txt", 100)->size(), 100u);
  EXPECT_FALSE(fReadWholeFile("."));
  EXPECT_FALSE(fReadWholeFile("absent"));
}

TEST(Files, LogLinesEndWithCarriageReturnLineFeed) {
  ScratchFolder folder;
  {
    TextLog log;
    ASSERT_TRUE(log.open("a.log"));
    log.writeLine("one");
    log.writeLine("two");
  }
  EXPECT_EQ(fReadText("a.log"), "one\r\ntwo\r\n");
  TextLog unopened;
  unopened.writeLine("nowhere");  // swallowed, no crash
  EXPECT_FALSE(unopened.isOpen());
}

// Things planted where the game reads and writes its files: a FIFO must
// never make it wait, a link must never lead its writes elsewhere.
TEST(Files, PlantedLinksAndFifosAreNeitherFollowedNorWaitedOn) {
  ScratchFolder folder;
  fWriteText("victim.txt", "keep me");
  std::filesystem::create_symlink("victim.txt", "link.txt");
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  // Reading: only regular files themselves.
  EXPECT_FALSE(fReadWholeFile("pipe"));
  EXPECT_FALSE(fReadWholeFile("link.txt"));
  // Writing: a link or a FIFO at the destination is not replaced; names a
  // guesser could plant beside it are never used.
  EXPECT_FALSE(fWriteFileAtomically("link.txt", "overwritten"));
  EXPECT_FALSE(fWriteFileAtomically("pipe", "overwritten"));
  std::filesystem::create_symlink("victim.txt", "data.txt.tmp");
  ASSERT_EQ(mkfifo("data.txt.XXXXXX", 0644), 0);
  EXPECT_TRUE(fWriteFileAtomically("data.txt", "mine"));
  EXPECT_EQ(fReadText("data.txt"), "mine");
  EXPECT_EQ(fReadText("victim.txt"), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  // Logs: the same.
  TextLog log;
  EXPECT_FALSE(log.open("pipe"));
  EXPECT_FALSE(log.open("link.txt"));
  EXPECT_EQ(fReadText("victim.txt"), "keep me");
  EXPECT_TRUE(log.open("fresh.log"));
}

TEST(Files, FoldersAreCreatedAndListed) {
  ScratchFolder folder;
  EXPECT_TRUE(fCreateFolder("music/combat (add your own)"));
  EXPECT_TRUE(fCreateFolder("music"));  // already there
  EXPECT_TRUE(fFolderExists("music/combat (add your own)"));
  EXPECT_EQ(fListFolder("music"), (std::vector<std::string>{"combat (add your own)"}));
  EXPECT_TRUE(fListFolder("absent").empty());
}
