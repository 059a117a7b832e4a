#pragma once
// The screen files a run leaves behind when it ends: --dump-screen writes the text form
// of the last screen shown (at the last wait for input), --dump-png its picture. Written
// both at a normal end and when a key script runs out.
#include <string>

#include "frontend/screen_picture.h"
#include "platform/platform.h"

namespace frontend {

struct ScreenDumps {
  std::string screenFile;  // empty: none
  std::string pngFile;     // empty: none
};

// The text form of the screen shown last: the text screen's rows, or the graphics text
// form when it was the graphics screen.
std::string ShownScreenText(const platform::Platform& p);
// The picture of the screen shown last: the text screen with its cursor, or the
// graphics surface pixel for pixel.
void PictureOfShownScreen(const platform::Platform& p, ScreenPicture& out);

// Writes the dumps asked for; false (with a line on standard error) when one fails.
bool WriteScreenDumps(const ScreenDumps& dumps, const platform::Platform& p);

}  // namespace frontend
