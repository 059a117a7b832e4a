// The design screen's editor: the command syntax, the pen and its keys, the position,
// offset and size commands, and leaving the screen.
#include "design/editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "design/editor_fixture.h"
#include "shell/main_menu.h"
#include "support/scripted_program.h"

namespace {

using design::PenMode;
using operations_testing::OpenScreen;
using editor_testing::Type;
using font_testing::MakeCharacter;
using font_testing::NewProgram;
using font_testing::Picture;
using font_testing::PictureOf;

Picture Blank(int width, int height) { return Picture(height, std::string(width, '.')); }

// The design screen open on a character of the picture, the pen on dot (x, y).
std::unique_ptr<Program> ScreenOn(const Picture& rows, int x, int y) {
  auto p = NewProgram();
  EXPECT_TRUE(MakeCharacter(*p, 'A', {}, rows));
  OpenScreen(*p, x, y);
  return p;
}

TEST(EditorCommands, CountAndSignMayComeBeforeOrAfterTheFirstLetter) {
  const Picture before = {"..XXXX..", ".X....X.", "XXXXXXXX"};
  const Picture shifted = {"XXX.....", "...X....", "XXXXX..."};
  for (const char* keys : {"S3L", "3SL", "S+3L", "s3l"}) {
    auto p = ScreenOn(before, 0, 0);
    ASSERT_TRUE(Type(*p, keys));
    EXPECT_EQ(PictureOf(*p), shifted) << keys;
    EXPECT_EQ(p->design.command.CommandLetter1, ' ') << keys;
    EXPECT_EQ(p->design.command.CommandCount, 0) << keys;
  }
}

TEST(EditorCommands, PositionCommandsMoveThePenAndStayInTheView) {
  struct Case {
    const char* keys;
    int16_t LO;
    int x, y;  // the pen afterwards, from (7, 7), with TO = 12
  };
  const Case cases[] = {
      {"C+2X", 0, 9, 7},  {"C5X", 0, 5, 7},   {"0CX", 0, 0, 7},  {"C-9X", 0, 0, 7},
      {"C99X", 0, 15, 7}, {"C5X", 2, 3, 7},   {"R0Y", 0, 7, 12}, {"R3Y", 0, 7, 9},
      {"R-3Y", 0, 7, 10}, {"R+9Y", 0, 7, 0},  {"R30Y", 0, 7, 0}, {"R-30Y", 0, 7, 15},
  };
  for (const Case& c : cases) {
    auto p = ScreenOn(Blank(16, 16), 7, 7);
    p->font.current.TO = 12;
    p->font.current.LO = c.LO;
    ASSERT_TRUE(Type(*p, c.keys));
    EXPECT_EQ(p->design.geometry.CursorX, c.x) << c.keys << " LO " << c.LO;
    EXPECT_EQ(p->design.geometry.CursorY, c.y) << c.keys << " LO " << c.LO;
    EXPECT_EQ(p->design.command.CommandLetter1, ' ') << c.keys;
  }
}

TEST(EditorKeys, MovementWrapsAroundInsideTheView) {
  struct Case {
    const char* key;
    int x, y, toX, toY;
  };
  const Case cases[] = {
      {"<Right>", 15, 3, 0, 3}, {"<Left>", 0, 3, 15, 3},  {"<Up>", 4, 0, 4, 15},
      {"<Down>", 4, 15, 4, 0},  {"<PgDn>", 15, 15, 0, 0}, {"<Home>", 0, 0, 15, 15},
      {"<End>", 5, 5, 4, 6},    {"<PgUp>", 5, 5, 6, 4},
  };
  for (const Case& c : cases) {
    auto p = ScreenOn(Blank(16, 16), c.x, c.y);
    ASSERT_TRUE(Type(*p, c.key));
    EXPECT_EQ(p->design.geometry.CursorX, c.toX) << c.key;
    EXPECT_EQ(p->design.geometry.CursorY, c.toY) << c.key;
    EXPECT_TRUE(p->design.CursorMoved) << c.key;
  }
}

TEST(EditorPen, WritesAndErasesTheCellsItEnters) {
  struct Case {
    const char* name;
    int8_t AA;
    const char* keys;
    Picture after;
  };
  const Case cases[] = {
      {"Ins writes the cell and every cell entered", 1, "<Ins><Right><Right><Ins><Right>",
       {"XXX.....", "........"}},
      {"adjacent dots refused with AA = 0", 0, "<Ins><Right><Right><Right><Right>",
       {"X.X.X...", "........"}},
      {"Del erases", 1, "<Ins><Right><Right><Del><Left>", {"X.......", "........"}},
      {"+ writes once and leaves the pen Neutral", 1, "+<Right>", {"X.......", "........"}},
      {"- erases once", 1, "<Ins><Right>-<Right>", {"X.......", "........"}},
      {"extended code 13 ends the mode", 1, "<Ins><x00><x0D><Right>", {"X.......", "........"}},
      {"a command letter ends the mode", 1, "<Ins>Q<Right>", {"X.......", "........"}},
      {"Enter ends the mode", 1, "<Ins>\n<Down>", {"X.......", "........"}},
  };
  for (const Case& c : cases) {
    auto p = ScreenOn(Blank(8, 2), 0, 0);
    p->design.AA = c.AA;
    ASSERT_TRUE(Type(*p, c.keys));
    EXPECT_EQ(PictureOf(*p), c.after) << c.name;
  }
  // With AA = 0 the pen moves on where it may not write.
  auto p = ScreenOn(Blank(8, 2), 0, 0);
  p->design.AA = 0;
  ASSERT_TRUE(Type(*p, "<Ins><Right><Right><Right><Right>"));
  EXPECT_EQ(p->design.geometry.CursorX, 4);
}

TEST(EditorPen, PlusInWriteModeDoesNotWriteAgainAndEndsTheMode) {
  auto p = ScreenOn(Blank(8, 2), 2, 1);
  ASSERT_TRUE(Type(*p, "<Ins>"));
  font::SetDot(*p, 2, 1, false);
  ASSERT_TRUE(Type(*p, "+"));
  EXPECT_FALSE(font::GetDot(*p, 2, 1));
  EXPECT_EQ(p->design.penMode, PenMode::Neutral);
}

TEST(EditorCommands, OffsetsSizesAndFormat) {
  struct Case {
    const char* keys;
    uint16_t CW, CH;
    int16_t LO, TO;
    uint8_t DF;
  };
  // An 8 x 8 character with LO = 1 and TO = 7, the pen on column 2, row 3.
  const Case cases[] = {
      {"CO", 8, 8, 3, 7, 1},    {"C5O", 8, 8, 5, 7, 1},  {"C+5O", 8, 8, 6, 7, 1},
      {"C-5O", 8, 8, -4, 7, 1}, {"RO", 8, 8, 1, 4, 1},   {"R2O", 8, 8, 1, 2, 1},
      {"0CW", 3, 8, 1, 7, 1},   {"C0W", 3, 8, 1, 7, 1},  {"C+2W", 10, 8, 1, 7, 1},
      {"C-2W", 6, 8, 1, 7, 1},  {"C5W", 5, 8, 1, 7, 1},  {"R0H", 8, 4, 1, 7, 1},
      {"R+1H", 8, 9, 1, 7, 1},  {"2AF", 8, 8, 1, 7, 2},  {"4AF", 8, 8, 1, 7, 1},
  };
  for (const Case& c : cases) {
    auto p = ScreenOn(Blank(8, 8), 2, 3);
    p->font.current.LO = 1;
    p->font.current.TO = 7;
    ASSERT_TRUE(Type(*p, c.keys));
    const font::CurrentCharacter& k = p->font.current;
    EXPECT_EQ(k.CW, c.CW) << c.keys;
    EXPECT_EQ(k.CH, c.CH) << c.keys;
    EXPECT_EQ(k.LO, c.LO) << c.keys;
    EXPECT_EQ(k.TO, c.TO) << c.keys;
    EXPECT_EQ(k.DF, c.DF) << c.keys;
    EXPECT_EQ(p->design.command.CommandLetter1, ' ') << c.keys;
  }
}

TEST(EditorCommands, ViewCommandsMoveTheViewInsideTheCharacter) {
  auto p = ScreenOn(Blank(400, 400), 0, 0);
  const design::DotGeometry& g = p->design.geometry;
  ASSERT_LT(g.ViewColumns, 200);
  ASSERT_TRUE(Type(*p, "VR"));
  EXPECT_EQ(g.ViewOriginX, g.LastViewColumn / 2);
  ASSERT_TRUE(Type(*p, "9VR9VD"));
  EXPECT_EQ(g.ViewOriginX, 399 - g.LastViewColumn);
  EXPECT_EQ(g.ViewOriginY, 399 - g.LastViewRow);
  ASSERT_TRUE(Type(*p, "VL"));
  EXPECT_EQ(g.ViewOriginX, 399 - g.LastViewColumn - g.LastViewColumn / 2);
}

TEST(EditorCommands, NextAndPrecedingCodeSkipEmptyCodes) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeCharacter(*p, 'C', {}, Blank(4, 4)));
  ASSERT_TRUE(MakeCharacter(*p, 'A', {}, Blank(8, 8)));
  OpenScreen(*p, 0, 0);
  ASSERT_TRUE(Type(*p, "VN"));
  EXPECT_EQ(p->font.current.CurrentCode, 'C');
  EXPECT_EQ(p->design.geometry.ViewColumns, 4);
  ASSERT_TRUE(Type(*p, "VN"));
  EXPECT_EQ(p->font.current.CurrentCode, 'A');
  ASSERT_TRUE(Type(*p, "VP"));
  EXPECT_EQ(p->font.current.CurrentCode, 'C');
}

TEST(EditorCommands, UnknownLettersStayPendingUntilEsc) {
  auto p = ScreenOn({"XX..", "...."}, 0, 0);
  // S with a second letter it does not list only resets; Q stays pending, so S L after
  // it does nothing.
  ASSERT_TRUE(Type(*p, "SXQSL"));
  EXPECT_EQ(p->design.command.CommandLetter1, 'Q');
  EXPECT_EQ(PictureOf(*p), (Picture{"XX..", "...."}));
  ASSERT_TRUE(Type(*p, "<Esc>SL"));
  EXPECT_EQ(PictureOf(*p), (Picture{"X...", "...."}));
}

TEST(EditorLeaving, EscWithALetterPendingCancelsThenLeaves) {
  auto p = ScreenOn(Blank(8, 8), 0, 0);
  ASSERT_TRUE(Type(*p, "S<Esc>"));
  EXPECT_EQ(p->design.command.CommandLetter1, ' ');
  EXPECT_EQ(p->shell.PendingKey, 0);
  EXPECT_FALSE(Type(*p, "<Esc>"));
  EXPECT_EQ(p->shell.PendingKey, shell::menu::CharacterParameters);
}

TEST(EditorLeaving, FunctionKeysLeaveWithTheViewAtTheCorner) {
  auto p = ScreenOn(Blank(200, 200), 0, 0);
  ASSERT_TRUE(Type(*p, "VR<Ins>"));
  EXPECT_FALSE(Type(*p, "<F6>"));
  EXPECT_EQ(p->shell.PendingKey, 64);
  EXPECT_EQ(p->design.geometry.ViewOriginX, 0);
  EXPECT_EQ(p->design.penMode, PenMode::Neutral);
}

TEST(EditorLeaving, F1OnTheDesignScreenOpensItAgain) {
  // The Ins after the second F1 writes the dot under the pen: the design screen is open
  // again. Esc then goes to the character parameters, Esc to the menu, F9 quits.
  testing_support::ScriptedProgram p("<F1><F1><Ins><Esc><Esc><F9>y");
  shell::RunMainLoop(*p);
  EXPECT_TRUE(font::GetDot(*p, 0, p->font.current.TO));
  EXPECT_EQ(p.StepsLeft(), 0u);
}

TEST(EditorScreen, StatusLinesFollowThePen) {
  // The pen starts on the baseline at the left edge (portrait) or on the reference column
  // in the bottom row (landscape); X counts from the reference column, Y upward from the
  // baseline or from the bottom row.
  struct Case {
    uint8_t OR;
    int16_t LO, TO;
    const char *x, *y;  // after one step right and one down
  };
  const Case cases[] = {{0, -2, 5, "X=-1", "Y=-1"}, {1, -3, 5, "X=1", "Y=7"}};
  for (const Case& c : cases) {
    auto p = NewProgram();
    ASSERT_TRUE(MakeCharacter(*p, 'A', {}, Blank(8, 8)));
    p->font.current.OR = c.OR;
    p->font.current.LO = c.LO;
    p->font.current.TO = c.TO;
    p->display.DesignScreenActive = true;
    design::OpenDesignScreen(*p);
    ASSERT_TRUE(design::EditorTurn(*p));  // the loop's first turn, before any key
    ASSERT_TRUE(Type(*p, "<Right><Down><Ins>"));
    const auto shows = [&p](const std::string& text) {
      for (const platform::ShownText& t : p->platform.graphics.texts)
        if (t.text == text) return true;
      return false;
    };
    EXPECT_TRUE(shows(c.x)) << int{c.OR};
    EXPECT_TRUE(shows(c.y)) << int{c.OR};
    EXPECT_TRUE(shows("Write"));
    EXPECT_TRUE(shows("Neutral"));  // Ins= names what the key switches to next
  }
}

}  // namespace
