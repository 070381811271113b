// The files packed into the executable (pictures, sounds, voices, font),
// found by their folder-relative names with backslashes: "units\tank.bmp".
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The file's bytes; empty when no such file was packed (reported once on
// standard error per name).
std::span<const std::uint8_t> fEmbeddedFile(std::string_view name);
// Every packed name, in sorted order.
std::vector<std::string_view> fEmbeddedFileNames();
