#pragma once
// Reads a PNG file back for tests: its size and its pixels as 0xRRGGBB.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngFile {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // row by row
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// False when the file is no readable PNG.
inline bool ReadPng(const std::string& path, PngFile& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return false;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(bytes.size() / 3);
  for (size_t i = 0; i < out.rgb.size(); ++i)
    out.rgb[i] = uint32_t{bytes[3 * i]} << 16 | uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
  return true;
}

}  // namespace testing_support
