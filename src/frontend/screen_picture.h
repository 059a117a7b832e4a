#pragma once
// The screen as a picture of 24-bit colours: a text screen drawn with the 8 x 16 glyphs
// (640 x 400), or the graphics surface pixel for pixel through its palette. The PNG
// writer and the window front-end show these.
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"

namespace frontend {

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
};

// The text screen with its cell colours; the cursor drawn as the PC drew it when
// showCursor is set.
void PictureOfTextScreen(const platform::TextConsole& c, bool showCursor, ScreenPicture& out);
void PictureOfGraphics(const platform::GraphicsSurface& g, ScreenPicture& out);

}  // namespace frontend
