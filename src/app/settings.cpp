// Reading and writing the settings file.
#include "app/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "units/codes.h"
#include "world/diagnostics.h"
#include "world/game_options.h"

namespace {

// Set when a settings file is there but could not be read: the player's
// file is then never replaced by ours.
bool gSettingsUnreadable = false;

// The name as the file can keep it: what the lobby shows, with no comma or
// line break to cut it short when it is read back.
std::string storableName(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c >= 32 && c <= 122 && c != ',' && out.size() < kMaxNameLength) out += c;
  return out;
}

std::optional<int> parseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  return static_cast<int>(std::clamp<long long>(value, -1000000000LL, 1000000000LL));
}

std::optional<float> parseFloat(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() || !std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

// Snaps a lobby option onto the values the lobby can show.
int onLobbyGrid(int value, int low, int high, int step) {
  value = std::clamp(value, low, high);
  return low + (value - low) / step * step;
}

std::string volumeText(float volume) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(volume));
  return buffer;
}

void applySetting(std::string_view key, std::string_view value) {
  auto setInt = [&](int& target, int low, int high) {
    if (auto v = parseInt(value)) target = std::clamp(*v, low, high);
  };
  if (key == "Name") {
    gLocalName = storableName(std::string(value));
  } else if (key == "Server List URL") {
    gServerListURL = fIsServerListURL(value) ? std::string(value) : kDefaultServerListURL;
  } else if (key == "Sound Volume" || key == "Music Volume") {
    auto v = parseFloat(value);
    if (!v) return;
    float volume = fVolumeWithin(*v);
    bool sound = key == "Sound Volume";
    (sound ? gSoundVolume : gMusicVolume) = volume;
    if (!(volume > 0.05f)) (sound ? gSoundOn : gMusicOn) = 0;
  } else if (key == "Verbose") {
    setInt(gVerbose, 0, 1);
  } else if (key == "Fullscreen") {
    setInt(gFullscreen, 0, 1);
  } else if (key == "Last Faction") {
    setInt(gLocalFaction, kValorne, kQirell);  // an observer comes back as the last house
  } else if (key == "Last Red") {
    setInt(gLocalRed, 0, 255);
  } else if (key == "Last Green") {
    setInt(gLocalGreen, 0, 255);
  } else if (key == "Last Blue") {
    setInt(gLocalBlue, 0, 255);
  } else if (key == "Shift-Add") {
    setInt(gShiftAdd, 0, 1);
  } else if (key == "Auto-Order") {
    setInt(gAutoOrder, 0, 1);
  } else if (key == "Last Cap") {
    if (auto v = parseInt(value)) gUnitCap = onLobbyGrid(*v, 50, 250, 50);
  } else if (key == "Last Starting Credits") {
    if (auto v = parseInt(value)) gStartCredits = onLobbyGrid(*v, 1000, 3000, 500);
  } else if (key == "Last Starting Units") {
    setInt(gStartUnits, 0, 1);
  }
  // "Multi-Threading" is written but never read back; unknown keys are ignored.
}

}  // namespace

bool fIsServerListURL(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("http://")) rest = url.substr(7);
  else if (url.starts_with("https://")) rest = url.substr(8);
  else return false;
  if (rest.empty() || rest.front() == '/' || url.size() > 512) return false;
  // Spaces or control characters would change the request line itself.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 32 || u == 127;
  });
}

void fApplySettingsText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
  while (!text.empty()) {
    // Lines end in CR LF, LF or a lone CR.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    std::string_view key = line.substr(0, comma);
    std::string_view value = line.substr(comma + 1);
    value = value.substr(0, value.find(','));  // a value ends at its first comma
    fLog("fvSetting:" + std::string(key));
    fLog("fvData:" + std::string(value));
    applySetting(key, value);
  }
}

std::string fSettingsText() {
  std::string out;
  auto line = [&](const char* key, const std::string& value) {
    out += key;
    out += ',';
    out += value;
    out += "\r\n";
  };
  line("Name", storableName(gLocalName));
  line("Sound Volume", volumeText(gSoundVolume));
  line("Music Volume", volumeText(gMusicVolume));
  line("Verbose", std::to_string(gVerbose));
  line("Fullscreen", std::to_string(gFullscreen));
  line("Last Faction", std::to_string(gLocalFaction));
  line("Last Red", std::to_string(gLocalRed));
  line("Last Green", std::to_string(gLocalGreen));
  line("Last Blue", std::to_string(gLocalBlue));
  line("Shift-Add", std::to_string(gShiftAdd));
  line("Auto-Order", std::to_string(gAutoOrder));
  line("Multi-Threading", std::to_string(gMultiThreading));
  line("Last Cap", std::to_string(gUnitCap));
  line("Last Starting Credits", std::to_string(gStartCredits));
  line("Last Starting Units", std::to_string(gStartUnits));
  line("Server List URL", gServerListURL);
  return out;
}

void fLoadSettings(const std::string& path) {
  gSettingsUnreadable = false;
  // A settings file is a few hundred bytes; anything huge is not ours.
  if (auto text = fReadWholeFile(path, 1u << 20)) return fApplySettingsText(*text);
  if (!fPathIsUnusable(path) && !fFileExists(path)) return;  // none yet: the defaults
  gSettingsUnreadable = true;
  fPrint("orkwm: " + path + " could not be read (no permission, too large, or not a plain file); the game " +
         "plays with its default settings and leaves that file as it is.");
}

void fSaveSettings(const std::string& path) {
  if (gSettingsUnreadable) return;
  fWriteFileAtomically(path, fSettingsText());
}
