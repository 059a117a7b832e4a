/*
 * Renders text consoles and a graphics surface into RGB pictures and checks chosen pixels against
 * the PC colours. Text cells are 8 x 16 pixels, so 80 columns by 25 rows make 640 x 400, while a
 * graphics picture keeps the size of its mode.
 */
#include "frontend/screen_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/palettes.h"

namespace {

using frontend::ScreenPicture;

// The cell's 8 x 16 pixels as rows of '#' (foreground) and '.' (background).
std::string CellPixels(const ScreenPicture& picture, int column, int row, uint32_t foreground) {
  std::string rows;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Columns and rows count from 1, pixels from 0: column 3, row 2 begins at x 16, y 16.
      const size_t index =
          static_cast<size_t>((row - 1) * 16 + y) * picture.width + (column - 1) * 8 + x;
      rows += picture.rgb[index] == foreground ? '#' : '.';
    }
    rows += '\n';
  }
  return rows;
}

const std::string kGlyphA =  // unifont's A
    "........\n........\n........\n........\n"
    "...##...\n..#..#..\n..#..#..\n.#....#.\n"
    ".#....#.\n.######.\n.#....#.\n.#....#.\n"
    ".#....#.\n.#....#.\n........\n........\n";

TEST(ScreenPicture, TextCellsShowTheirGlyphInTheirColours) {
  platform::TextConsole c;
  // The low four bits, 14, are the foreground and the next three, 1, the background. The top bit
  // must not turn background 1 into 9.
  platform::CellAt(c, 3, 2) = {'A', 0x9E};  // yellow on blue, the blink bit set
  // Keeps the cursor's underline out of the cells checked here.
  c.cursorColumn = 40;
  ScreenPicture picture;
  frontend::PictureOfTextScreen(c, true, picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 400);
  ASSERT_EQ(picture.rgb.size(), 640u * 400u);
  EXPECT_EQ(CellPixels(picture, 3, 2, platform::PcColour(14)), kGlyphA);
  EXPECT_EQ(picture.rgb[static_cast<size_t>(16) * 640 + 16], platform::PcColour(1));  // blue
  EXPECT_EQ(picture.rgb[0], platform::PcColour(0));
}

TEST(ScreenPicture, CursorIsAnUnderlineInTheCellsForeground) {
  platform::TextConsole c;
  platform::CellAt(c, 5, 3) = {' ', 0x1C};
  c.cursorColumn = 5;
  c.cursorRow = 3;
  std::string blank;
  for (int y = 0; y < 16; ++y) blank += "........\n";
  std::string expectedUnderline;
  // The underline fills the last two of the 16 pixel rows, 14 and 15.
  for (int y = 0; y < 16; ++y) expectedUnderline += y < 14 ? "........\n" : "########\n";
  ScreenPicture picture;
  frontend::PictureOfTextScreen(c, true, picture);
  EXPECT_EQ(CellPixels(picture, 5, 3, platform::PcColour(12)), expectedUnderline);
  // The flag alone hides the cursor; the console still has its position.
  frontend::PictureOfTextScreen(c, false, picture);
  EXPECT_EQ(CellPixels(picture, 5, 3, platform::PcColour(12)), blank);
}

TEST(ScreenPicture, GraphicsPixelsShowThroughThePalette) {
  platform::GraphicsSurface g;
  platform::EnterGraphicsMode(g, 640, 350, platform::ColourModel::Sixteen, 0, "EGA");
  platform::SetPaletteEntry(g, 1, 4);
  platform::PutPixel(g, 10, 20, 1);
  platform::PutPixel(g, 11, 20, 2);
  ScreenPicture picture;
  frontend::PictureOfGraphics(g, picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 350);
  // Entry 1 was remapped to colour 4, while the untouched entry 2 still shows colour 2.
  EXPECT_EQ(picture.rgb[20 * 640 + 10], platform::PcColour(4));
  EXPECT_EQ(picture.rgb[20 * 640 + 11], platform::PcColour(2));
  EXPECT_EQ(picture.rgb[0], platform::PcColour(0));
}

}  // namespace
