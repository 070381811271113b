// The settings file: exact format, read rules, bad lines and limits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/settings.h"
#include "support.h"
#include "world/diagnostics.h"
#include "world/game_options.h"

namespace {

std::vector<std::string> gTrace;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings live in globals that outlive a test, so every test first resets them by reading the
    // defaults text; running this before the sink is set keeps those fifteen lines out of gTrace.
    fApplySettingsText(fDefaultsText);  // every test starts from the defaults
    // The defaults text has no line for these two switches, yet a low volume turns them off, so
    // they are set back by hand.
    gSoundOn = gMusicOn = 1;
    gTrace.clear();
    // The sink only gathers lines into gTrace, which EveryReadLineIsTraced counts from zero.
    fSetTraceSink([](const std::string& line) { gTrace.push_back(line); });
  }
  // Reset so that the lambda feeding gTrace is not called once the fixture is gone.
  void TearDown() override { fSetTraceSink(nullptr); }
  ScratchFolder folder;
  static const std::string fDefaultsText;
};

// Fifteen lines with no Multi-Threading line, so the first save, which writes sixteen, shows which
// line the saver adds itself.
const std::string SettingsTest::fDefaultsText =
    "Name,Orrun 2 Fan\r\nSound Volume,0.5\r\nMusic Volume,0.5\r\nVerbose,0\r\nFullscreen,0\r\n"
    "Last Faction,0\r\nLast Red,0\r\nLast Green,0\r\nLast Blue,0\r\nShift-Add,1\r\nAuto-Order,1\r\n"
    "Last Cap,100\r\nLast Starting Credits,1500\r\nLast Starting Units,1\r\nServer List URL,http://localhost:10190/orkwm\r\n";

// The expected text shows volumes written with nine decimals, Multi-Threading placed after
// Auto-Order, and CRLF after every line including the last.
TEST_F(SettingsTest, FirstSaveWritesTheSixteenLinesInOrder) {
  fSaveSettings();
  std::string text = fReadText("config.ini");
  EXPECT_EQ(text,
            "Name,Orrun 2 Fan\r\nSound Volume,0.500000000\r\nMusic Volume,0.500000000\r\nVerbose,0\r\n"
            "Fullscreen,0\r\nLast Faction,0\r\nLast Red,0\r\nLast Green,0\r\nLast Blue,0\r\nShift-Add,1\r\n"
            "Auto-Order,1\r\nMulti-Threading,0\r\nLast Cap,100\r\nLast Starting Credits,1500\r\n"
            "Last Starting Units,1\r\nServer List URL,http://localhost:10190/orkwm\r\n");
  // The save must leave no file under the temporary name behind.
  EXPECT_FALSE(std::filesystem::exists("config.ini.tmp"));
}

// Every value is moved off its default, so a pass cannot come from what the globals already held.
TEST_F(SettingsTest, RoundTripKeepsEveryValue) {
  gLocalName = "Desert Fox";
  gSoundVolume = 0.25f;
  gMusicVolume = 0.75f;
  gVerbose = 1;
  gFullscreen = 1;
  gLocalFaction = 1;
  gLocalRed = 12, gLocalGreen = 34, gLocalBlue = 200;
  gShiftAdd = 0;
  gAutoOrder = 0;
  gUnitCap = 250;
  gStartCredits = 3000;
  // Zero starting units is inside the range; ReadRules shows that 4 is cut back to 1.
  gStartUnits = 0;
  gServerListURL = "https://games.example.org/list";
  fSaveSettings();
  // Wipe the globals before loading, so each check below reads what came from the file.
  fApplySettingsText(fDefaultsText);
  fLoadSettings();
  EXPECT_EQ(gLocalName, "Desert Fox");
  EXPECT_FLOAT_EQ(gSoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(gMusicVolume, 0.75f);
  EXPECT_EQ(gVerbose, 1);
  EXPECT_EQ(gFullscreen, 1);
  EXPECT_EQ(gLocalFaction, 1);
  EXPECT_EQ(gLocalRed, 12);
  EXPECT_EQ(gLocalGreen, 34);
  EXPECT_EQ(gLocalBlue, 200);
  EXPECT_EQ(gShiftAdd, 0);
  EXPECT_EQ(gAutoOrder, 0);
  EXPECT_EQ(gUnitCap, 250);
  EXPECT_EQ(gStartCredits, 3000);
  EXPECT_EQ(gStartUnits, 0);
  EXPECT_EQ(gServerListURL, "https://games.example.org/list");
}

// A path that does not exist changes nothing.
TEST_F(SettingsTest, MissingFileKeepsDefaults) {
  fLoadSettings("no-such-file.ini");
  EXPECT_EQ(gLocalName, "Orrun 2 Fan");
  EXPECT_EQ(gUnitCap, 100);
}

TEST_F(SettingsTest, LowVolumeSwitchesSoundOffButKeepsTheVolume) {
  // 0.05 switches sound off while 0.06 leaves music on; the volume itself is kept either way.
  fApplySettingsText("Sound Volume,0.05\r\nMusic Volume,0.06\r\n");
  EXPECT_EQ(gSoundOn, 0);
  EXPECT_FLOAT_EQ(gSoundVolume, 0.05f);
  EXPECT_EQ(gMusicOn, 1);
}

TEST_F(SettingsTest, ReadRules) {
  struct Case {
    const char* text;
    std::string (*read)();
    const char* expected;
  };
  // Beyond the noted cases: Multi-Threading always reads back as 0, colours clamp to 0..255 (999
  // gives 255, -5 gives 0), a volume above 1 becomes 1, 1000 units becomes 250, 10 credits becomes
  // 1000, and a URL stays at its default unless it is http or https with no space.
  const Case cases[] = {
      {"Last Faction,3", [] { return std::to_string(gLocalFaction); }, "2"},  // observer returns as house 2
      {"Name,Sand,Walker", [] { return gLocalName; }, "Sand"},                 // cut at the first comma
      {"Last Cap,150\r\nLast Cap,200", [] { return std::to_string(gUnitCap); }, "200"},  // last one wins
      {"Multi-Threading,1", [] { return std::to_string(gMultiThreading); }, "0"},
      {"Last Red,999", [] { return std::to_string(gLocalRed); }, "255"},
      {"Last Green,-5", [] { return std::to_string(gLocalGreen); }, "0"},
      {"Sound Volume,7.5", [] { return std::to_string(gSoundVolume); }, "1.000000"},
      {"Last Cap,1000", [] { return std::to_string(gUnitCap); }, "250"},
      {"Last Cap,120", [] { return std::to_string(gUnitCap); }, "100"},  // onto the lobby's steps of 50
      {"Last Starting Credits,10", [] { return std::to_string(gStartCredits); }, "1000"},
      {"Last Starting Units,4", [] { return std::to_string(gStartUnits); }, "1"},
      {"Verbose,yes", [] { return std::to_string(gVerbose); }, "0"},  // not a number: ignored
      {"Server List URL,ftp://x.org", [] { return gServerListURL; }, "http://localhost:10190/orkwm"},
      {"Server List URL,http://a b", [] { return gServerListURL; }, "http://localhost:10190/orkwm"},
      {"Server List URL,https://list.example.org:8080/x", [] { return gServerListURL; },
       "https://list.example.org:8080/x"},
  };
  // Each case starts from the defaults, so one case's value cannot leak into the next.
  for (const Case& c : cases) {
    fApplySettingsText(fDefaultsText);
    fApplySettingsText(c.text);
    EXPECT_EQ(c.read(), c.expected) << c.text;
  }
}

TEST_F(SettingsTest, MalformedLinesAreIgnored) {
  // Blank lines, a line with no comma, an empty key, a key with no value, an unknown key and
  // non-text bytes all pass without effect; the last line ends in a bare LF.
  fApplySettingsText("\r\n\r\nno comma here\r\n,\r\nLast Cap\r\nUnknown Key,5\r\n\xff\xfe,\x01\r\nLast Cap,50\n");
  EXPECT_EQ(gUnitCap, 50);  // the good line after the bad ones still counts
  EXPECT_EQ(gLocalName, "Orrun 2 Fan");
}

TEST_F(SettingsTest, EveryReadLineIsTraced) {
  fApplySettingsText("Unknown Key,5\r\n");
  // One trace line for the key and one for the value.
  ASSERT_EQ(gTrace.size(), 2u);
  EXPECT_NE(gTrace[0].find("fvSetting:Unknown Key"), std::string::npos);
  EXPECT_NE(gTrace[1].find("fvData:5"), std::string::npos);
}

TEST_F(SettingsTest, LinesEndInCrLfLfOrALoneCrAndAByteOrderMarkIsSkipped) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    fApplySettingsText(fDefaultsText);
    // The byte order mark sits right before the first key; if it were kept, the key would not
    // match Name.
    const std::string text = std::string("\xEF\xBB\xBFName,Zed") + end + "Verbose,1" + end + "Last Cap,200" + end;
    fApplySettingsText(text);
    EXPECT_EQ(gLocalName, "Zed") << "line end " << static_cast<int>(end[0]);
    EXPECT_EQ(gVerbose, 1);
    EXPECT_EQ(gUnitCap, 200);
  }
}

TEST_F(SettingsTest, ANameIsWrittenAsItWillBeReadBack) {
  // The comma goes, the text is cut to kMaxNameLength, and the newline falls past the cut: "Ann
  // the Long-Na".
  gLocalName = "Ann, the Long-Named Commander\nof sand";
  fSaveSettings();
  fApplySettingsText(fDefaultsText);
  fLoadSettings();
  EXPECT_EQ(gLocalName, "Ann the Long-Na");
  EXPECT_LE(gLocalName.size(), kMaxNameLength);
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAloneOnExit) {
  struct Case {
    const char* what;
    void (*plant)();
  };
  // 2u << 20 is 2,097,152 bytes; with the FIFO and the link, these are three files the loader
  // refuses to read.
  const Case cases[] = {
      {"too large", [] { fWriteText("config.ini", std::string(2u << 20, 'x')); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("config.ini", 0644), 0); }},
      {"a link", [] {
         fWriteText("elsewhere.ini", "Name,Elsewhere\r\n");
         std::filesystem::create_symlink("elsewhere.ini", "config.ini");
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("config.ini");
    c.plant();
    // symlink_status does not follow the link, so a link must still show as a link after the save.
    const auto before = std::filesystem::symlink_status("config.ini").type();
    testing::internal::CaptureStdout();
    fLoadSettings();
    const std::string told = testing::internal::GetCapturedStdout();
    EXPECT_NE(told.find("could not be read"), std::string::npos) << c.what;
    EXPECT_EQ(gLocalName, "Orrun 2 Fan") << c.what << ": the defaults are played";
    // Saving after a failed read must not replace the file, so a file the player cannot see into
    // is not lost.
    fSaveSettings();
    EXPECT_EQ(std::filesystem::symlink_status("config.ini").type(), before) << c.what;
    if (before == std::filesystem::file_type::regular) {
      EXPECT_EQ(std::filesystem::file_size("config.ini"), 2u << 20);
    }
  }
  // The link's target must be untouched as well.
  EXPECT_EQ(fReadText("elsewhere.ini"), "Name,Elsewhere\r\n");
  // Once a readable file is loaded, saving works again.
  std::filesystem::remove("config.ini");
  fWriteText("config.ini", "Name,Back\r\n");
  fLoadSettings();
  gLocalName = "Saved";
  fSaveSettings();
  EXPECT_NE(fReadText("config.ini").find("Name,Saved"), std::string::npos);
}

TEST_F(SettingsTest, UnwritableFileIsSkippedSilently) {
  // A path in a missing folder: the save neither throws nor makes the folder.
  fSaveSettings("no-such-folder/config.ini");
  EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

}  // namespace
