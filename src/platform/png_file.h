// PNG encoding of 0xAARRGGBB pixels (screenshots, map previews).
#pragma once
#include <cstdint>
#include <span>
#include <string>

// The PNG file's bytes; empty when the size is unusable.
std::string fEncodePng(std::span<const std::uint32_t> pixels, int width, int height);
// Encodes and writes crash-safely; false on any failure.
bool fWritePng(const std::string& path, std::span<const std::uint32_t> pixels, int width, int height);
