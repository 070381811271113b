// "config.ini": the local player's preferences and the last game options,
// one "key,value" line each, lines ended by 13 10.
#pragma once
#include <string>
#include <string_view>

inline constexpr const char* kSettingsFile = "config.ini";

// Applies the lines of a settings file to the settings globals. Unknown
// keys, lines without a comma and malformed numbers are ignored; every
// value is limited to what the game can use.
void fApplySettingsText(std::string_view text);
// The sixteen lines of the current settings, in their fixed order.
std::string fSettingsText();

// Reads the file; a missing file leaves the defaults.
void fLoadSettings(const std::string& path = kSettingsFile);
// Writes the file crash-safely; a file that cannot be written is skipped.
void fSaveSettings(const std::string& path = kSettingsFile);

// Whether a server-list address may be used: http or https with a host.
bool fIsServerListURL(std::string_view url);
