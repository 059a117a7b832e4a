#include "frontend/screen_dumps.h"

#include <cstdio>

#include "frontend/png_writer.h"
#include "platform/screen_text.h"

namespace frontend {

std::string ShownScreenText(const platform::Platform& p) {
  return p.shownGraphics ? platform::GraphicsTextForm(p.graphics)
                         : platform::ScreenText(p.shownConsole);
}

void PictureOfShownScreen(const platform::Platform& p, ScreenPicture& out) {
  if (p.shownGraphics)
    PictureOfGraphics(p.graphics, out);
  else
    PictureOfTextScreen(p.shownConsole, true, out);
}

bool WriteScreenDumps(const ScreenDumps& dumps, const platform::Platform& p) {
  bool written = true;
  if (!dumps.screenFile.empty() && !platform::WriteTextFile(ShownScreenText(p), dumps.screenFile)) {
    std::fprintf(stderr, "quillet: cannot write the screen dump %s\n", dumps.screenFile.c_str());
    written = false;
  }
  if (!dumps.pngFile.empty()) {
    ScreenPicture picture;
    PictureOfShownScreen(p, picture);
    if (!WritePng(picture, dumps.pngFile)) {
      std::fprintf(stderr, "quillet: cannot write the picture %s\n", dumps.pngFile.c_str());
      written = false;
    }
  }
  return written;
}

}  // namespace frontend
