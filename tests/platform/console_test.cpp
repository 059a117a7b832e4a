#include "platform/console.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "program.h"
#include "support/typed_keys.h"

namespace {

using platform::CellAt;
using platform::RowText;

TEST(TextConsole, WritesWrapAndScrollInsideTheWindowOnly) {
  platform::TextConsole c;
  for (int row = 1; row <= 25; ++row) platform::CellAt(c, 1, row).character = 'o';
  platform::SetWindow(c, 11, 3, 15, 4);
  platform::WriteText(c, "abcdefgh");  // wraps after five columns
  EXPECT_EQ(RowText(c, 3).substr(10, 5), "abcde");
  EXPECT_EQ(RowText(c, 4).substr(10, 5), "fgh  ");
  platform::WriteText(c, "i\r\nk");  // the line end at the bottom scrolls the window
  EXPECT_EQ(RowText(c, 3).substr(10, 5), "fghi ");
  EXPECT_EQ(RowText(c, 4).substr(10, 5), "k    ");
  EXPECT_EQ(platform::WhereX(c), 2);
  EXPECT_EQ(platform::WhereY(c), 2);
  // Nothing outside the window moved.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(CellAt(c, 1, row).character, 'o') << row;
  EXPECT_EQ(RowText(c, 2).substr(10, 5), "     ");
  EXPECT_EQ(RowText(c, 5).substr(10, 5), "     ");
  // Backspace stops at the window's left column; bell writes nothing.
  platform::WriteText(c, "\b\b\a*");
  EXPECT_EQ(RowText(c, 4).substr(10, 5), "*    ");
}

TEST(TextConsole, RefusesWindowsAndPositionsOffTheScreen) {
  platform::TextConsole c;
  platform::SetWindow(c, 2, 20, 79, 24);
  for (const auto& [left, top, right, bottom] :
       {std::array{0, 1, 80, 25}, std::array{1, 1, 81, 25}, std::array{1, 0, 80, 25},
        std::array{1, 1, 80, 26}, std::array{40, 1, 39, 25}, std::array{1, 10, 80, 9}}) {
    platform::SetWindow(c, left, top, right, bottom);
    EXPECT_EQ(c.windowLeft, 2);
    EXPECT_EQ(c.windowBottom, 24);
  }
  platform::GotoXY(c, 78, 5);
  EXPECT_EQ(c.cursorColumn, 79);
  EXPECT_EQ(c.cursorRow, 24);
  platform::GotoXY(c, 79, 1);  // past the window's right column
  platform::GotoXY(c, 1, 6);   // below its bottom
  platform::GotoXY(c, 0, 1);
  EXPECT_EQ(c.cursorColumn, 79);
  EXPECT_EQ(c.cursorRow, 24);
}

TEST(TextConsole, WritesInPlaceAtTheBottomRightWithoutScrolling) {
  platform::TextConsole c;
  platform::WriteText(c, "top");
  platform::SetTextBackground(c, 1);
  platform::SetTextColour(c, 14);
  platform::GotoXY(c, 80, 25);
  platform::WriteCharacterAt(c, 188);
  EXPECT_EQ(CellAt(c, 80, 25).character, 188);
  EXPECT_EQ(CellAt(c, 80, 25).attribute, 0x07);  // the cell keeps its colour
  EXPECT_EQ(c.cursorColumn, 80);
  EXPECT_EQ(c.cursorRow, 25);
  EXPECT_EQ(RowText(c, 1).substr(0, 3), "top");
}

TEST(ReadLine, EchoesEditsAndKeepsToTheLength) {
  struct Case {
    std::string keys;
    size_t maxLength;
    std::string line;
    std::string shown;  // the start of the console row
  };
  const Case cases[] = {
      {"abc\r", 10, "abc", "abc "},
      {"ab\bc\r", 10, "ac", "ac  "},
      {"\b\bx\r", 10, "x", "x   "},             // backspace on an empty line does nothing
      {"abcdef\r", 3, "abc", "abc "},           // keys past the length are not taken
      {std::string("a\0\x48" "b\x1b\tc\r", 8), 10, "abc", "abc "},  // extended keys and controls
  };
  for (const Case& c : cases) {
    testing_support::TypedProgram p(c.keys);
    EXPECT_EQ(platform::ReadLine(p->platform, c.maxLength), c.line) << c.keys;
    EXPECT_EQ(RowText(p->platform.console, 1).substr(0, c.shown.size()), c.shown) << c.keys;
    EXPECT_EQ(p->platform.console.cursorRow, 2) << c.keys;  // Enter ends the console line
    EXPECT_EQ(p->platform.console.cursorColumn, 1) << c.keys;
  }
}

}  // namespace
