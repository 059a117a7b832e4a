#pragma once
// Screen pictures as PNG files: 8-bit RGB, one PNG pixel per picture pixel.
#include <string>

#include "frontend/screen_picture.h"

namespace frontend {

// Writes the picture to the file; false when it cannot be written (or the picture is
// empty or its pixels do not match its size).
bool WritePng(const ScreenPicture& picture, const std::string& path);

}  // namespace frontend
