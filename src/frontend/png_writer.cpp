#include "frontend/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace frontend {

bool WritePng(const ScreenPicture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height)
    return false;
  std::vector<uint8_t> bytes(picture.rgb.size() * 3);
  for (size_t i = 0; i < picture.rgb.size(); ++i) {
    bytes[3 * i] = static_cast<uint8_t>(picture.rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<uint8_t>(picture.rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<uint8_t>(picture.rgb[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // Snapshots are written at every wait: speed counts more than size (a fifth of the
  // time, about twice the bytes).
  image.flags = PNG_IMAGE_FLAG_FAST;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace frontend
