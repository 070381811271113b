// PNG encoding through libpng into memory.
#include "platform/png_file.h"

#include <png.h>

#include <vector>

#include "platform/files.h"

namespace {
// libpng's write callback: appends each piece of encoded bytes to the std::string registered as
// the I/O pointer by png_set_write_fn, so the whole file collects in memory.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// The output is a string in memory, so a flush has nothing to do.
void noFlush(png_structp) {}
}  // namespace

std::string fEncodePng(std::span<const std::uint32_t> pixels, int width, int height) {
  // Refuses a zero or negative size and a span shorter than width × height, so the row loop below
  // never reads past the pixels.
  if (width < 1 || height < 1 || pixels.size() < static_cast<std::size_t>(width) * height) return {};
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // A libpng error longjmps back to this setjmp, which frees the write structs and returns empty;
  // a null info struct takes the same path.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return {};
  }
  png_set_write_fn(png, &out, appendToString, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      // Drops the alpha byte: 0xFF336699 gives the row bytes 0x33, 0x66, 0x99.
      row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool fWritePng(const std::string& path, std::span<const std::uint32_t> pixels, int width, int height) {
  std::string bytes = fEncodePng(pixels, width, height);
  // An empty encoding means failure, so nothing is written then.
  return !bytes.empty() && fWriteFileAtomically(path, bytes);
}
