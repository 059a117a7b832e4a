#include "frontend/terminal_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::TerminalPicture;
using platform::GraphicsSurface;

// A 16-colour surface from rows of hexadecimal pixel values.
GraphicsSurface Surface(const std::vector<std::string>& rows) {
  GraphicsSurface g;
  platform::EnterGraphicsMode(g, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                              platform::ColourModel::Sixteen, 0, "EGA");
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.pixels[static_cast<size_t>(y * g.width + x)] =
          static_cast<uint8_t>(std::stoi(std::string(1, rows[y][x]), nullptr, 16));
  return g;
}

// The cells as words: "U/L" for a half block (upper and lower colour in hexadecimal),
// ".C" for a middle dot in colour C, the character for a text cell; rows end in "|".
std::string Cells(const TerminalPicture& t) {
  std::string text;
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      const frontend::TerminalCell& cell = t.cells[static_cast<size_t>(row * t.columns + column)];
      const auto hex = [](uint8_t colour) { return "0123456789ABCDEF"[colour & 15]; };
      if (column > 0) text += ' ';
      if (cell.character == frontend::kUpperHalfBlock)
        text += {hex(cell.foreground), '/', hex(cell.background)};
      else if (cell.character == frontend::kMiddleDot)
        text += {'.', hex(cell.foreground)};
      else
        text += static_cast<char>(cell.character);
    }
    text += '|';
  }
  return text;
}

TEST(TerminalGraphics, SamplesShowDiscsPinsAndLinesApart) {
  struct Case {
    const char* what;
    std::vector<std::string> pixels;
    int columns, rows;
    const char* cells;
  };
  const Case cases[] = {
      {"a disc's edge in the next cell is not shown there",
       {"55555000", "55555000", "55555000", "55555000"}, 2, 1, "5/5 0/0|"},
      {"a pin alone is a middle dot",
       {"00000000", "00000000", "00000030", "00000000"}, 2, 1, "0/0 .3|"},
      {"a pin beside a disc's edge is still shown",
       {"55555000", "55555030", "55555000", "55555000"}, 2, 1, "5/5 .3|"},
      {"a line is a half block",
       {"00000000", "33333333", "00000000", "00000000"}, 2, 1, "3/0 3/0|"},
      {"a small square is no pin",
       {"00000000", "00000000", "00000330", "00000330"}, 2, 1, "0/0 0/3|"},
      {"a terminal larger than the screen repeats pixels", {"50", "00"}, 4, 2,
       "5/5 5/5 0/0 0/0|0/0 0/0 0/0 0/0|"},
      {"a cell takes the colour most of its pixels have",
       {"11112222", "11222222", "11122222", "11112222"}, 2, 1, "1/1 2/2|"},
  };
  for (const Case& c : cases) {
    TerminalPicture t;
    frontend::PictureForTerminal(Surface(c.pixels), c.columns, c.rows, 16, t);
    EXPECT_EQ(Cells(t), c.cells) << c.what;
  }
}

TEST(TerminalGraphics, ColoursAreTheNearestTheTerminalHas) {
  GraphicsSurface g = Surface({"FF", "FF"});  // white
  TerminalPicture t;
  frontend::PictureForTerminal(g, 1, 1, 16, t);
  EXPECT_EQ(Cells(t), "F/F|");
  frontend::PictureForTerminal(g, 1, 1, 8, t);
  EXPECT_EQ(Cells(t), "7/7|");  // light grey
  platform::SetPaletteEntry(g, 15, 1);  // the palette decides what the pixel shows
  frontend::PictureForTerminal(g, 1, 1, 16, t);
  EXPECT_EQ(Cells(t), "1/1|");
}

// Texts on a 640 x 350 screen, on a terminal of 80 x 25: one cell is 8 x 14 pixels.
GraphicsSurface PanelScreen(const std::vector<platform::ShownText>& texts) {
  GraphicsSurface g;
  platform::EnterGraphicsMode(g, 640, 350, platform::ColourModel::Sixteen, 0, "EGA");
  platform::SetTextSize(g, 6);
  g.texts = texts;
  return g;
}

std::string RowText(const TerminalPicture& t, int row, int first, int count) {
  std::string text;
  for (int column = first; column < first + count; ++column) {
    const char32_t c = t.cells[static_cast<size_t>(row * t.columns + column)].character;
    text += c == frontend::kUpperHalfBlock ? '_' : static_cast<char>(c);
  }
  return text;
}

TEST(TerminalGraphics, TextsAreWrittenAtTheirScaledPlaces) {
  GraphicsSurface g = PanelScreen({});
  platform::SetColour(g, 14);
  platform::OutTextXY(g, 496, 116, "Cmd: ");
  platform::OutTextXY(g, 496 + platform::TextWidth(g, "Cmd: "), 116, "Ag");
  platform::SetColour(g, 3);
  platform::OutTextXY(g, 0, 333, " F3-Char");
  ASSERT_EQ(g.texts.size(), 3u);
  TerminalPicture t;
  frontend::PictureForTerminal(g, 80, 25, 16, t);
  // The value follows its label; the texts' strokes, descenders too, are not drawn as
  // blocks.
  EXPECT_EQ(RowText(t, 8, 60, 20), "__Cmd: Ag___________");
  EXPECT_EQ(RowText(t, 24, 0, 10), " F3-Char__");
  const frontend::TerminalCell& c = t.cells[8 * 80 + 62];
  EXPECT_EQ(c.foreground, 14);
  EXPECT_EQ(c.background, 0);
  for (const frontend::TerminalCell& cell : t.cells)
    if (cell.character == frontend::kUpperHalfBlock) {
      EXPECT_EQ(cell.foreground, 0);
      EXPECT_EQ(cell.background, 0);
    }
}

TEST(TerminalGraphics, LaterTextsOfTheSameRowOverrideEarlierOnes) {
  struct Case {
    const char* what;
    std::vector<platform::ShownText> texts;
    int first;  // the row's columns first to first + 9
    const char* row;
  };
  const Case cases[] = {
      {"an earlier text is cut where a later one starts",
       {{0, 0, 7, "LONGTEXT"}, {16, 4, 7, "xy"}}, 0, "LOxy______"},
      {"an earlier text within a later one's columns gives way",
       {{24, 0, 7, "abc"}, {16, 4, 7, "wxyz"}}, 0, "__wxyz____"},
      {"texts that do not meet both stay", {{0, 0, 7, "ab"}, {40, 4, 7, "cd"}}, 0, "ab___cd___"},
      {"a text is cut at the terminal's edge", {{600, 0, 7, "0123456789"}}, 70, "_____01234"},
  };
  for (const Case& c : cases) {
    TerminalPicture t;
    frontend::PictureForTerminal(PanelScreen(c.texts), 80, 25, 16, t);
    EXPECT_EQ(RowText(t, 0, c.first, 10), c.row) << c.what;
  }
}

}  // namespace
