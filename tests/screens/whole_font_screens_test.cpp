// The code screen and the F5 screen for a font of more than one page or with Unicode
// mappings: the page line, the characters in the table, the page keys, and the commands
// working on the page in force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/glyph_pages.h"
#include "screens/code_listing.h"
#include "screens/code_screen.h"
#include "screens/parameter_screen.h"
#include "screens/whole_font_lines.h"
#include "screens_fixture.h"

namespace {

using screens_testing::Format;
using screens_testing::MakeBlank;
using screens_testing::MakeCharacter;
using screens_testing::PictureOf;
using screens_testing::ScreenProgram;

const std::string kMargin(7, ' ');
const std::u32string kMark(1, font::kSequenceMark);
const std::string kPageKeys = " PgUp or - for the preceding page, PgDn or + for the next one.";

std::string Entries(const std::string& entry, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += entry;
  return text;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The text of the prompt frame's row, inside the frame.
std::string PromptRow(const Program& p, int row) {
  return Trimmed(platform::RowText(p.platform.shownConsole, row).substr(1, 78));
}

// Codes 0x41 and 0x42 of page 0, 0x41 current.
void Page0Of41And42(Program& p) {
  MakeBlank(p, 0x42, Format{}, 8, 8);
  MakeBlank(p, 0x41, Format{}, 8, 8);
  font::DeleteCharacter(p, 0);
}

TEST(MappingText, ListsTheItemsAndCutsThemToTheWidth) {
  struct Case {
    std::u32string mapping;
    size_t width;
    std::string text;
  };
  const Case cases[] = {
      {U"A", 40, "U+0041"},
      {U"A\u0391\u0410", 40, "U+0041, U+0391, U+0410"},
      {U"\U0001F600\U0010FFFF\uFFFE", 40, "U+1F600, U+10FFFF, U+FFFE"},
      {U"A" + kMark + U"A\u0300" + kMark + U"\u00C5", 40, "U+0041, U+0041+U+0300, U+00C5"},
      {kMark + kMark + U"A", 40, "U+0041"},  // an empty sequence is no item
      {U"", 40, ""},
      {U"ABC", 22, "U+0041, U+0042, U+0043"},  // exactly the width
      {U"ABCD", 22, "U+0041, U+0042, ..."},     // the cut needs room after an item
      {U"AB", 5, "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(screens::MappingText(c.mapping, c.width), c.text);
  }
}

TEST(WholeFontScreens, PageLineGlyphCountAndPageKeysByFont) {
  struct Case {
    const char* font;
    void (*make)(Program&);
    std::string pageLine;  // row 2 of the code screen
    std::vector<std::string> fontLines;  // rows 6 and 7 of the F5 screen
  };
  const Case cases[] = {
      {"256 codes without mappings", Page0Of41And42, "", {"", ""}},
      {"two pages",
       [](Program& p) {
         font::SwitchPage(p, 1);
         MakeBlank(p, 0x42, Format{}, 8, 8);
         font::SwitchPage(p, 0);
         Page0Of41And42(p);
       },
       " Page 0 of pages 0-1.",
       {" Glyphs held: 3", " Page in force: 0 of pages 0-1"}},
      {"an empty page in force",
       [](Program& p) {
         Page0Of41And42(p);
         font::SwitchPage(p, 2);
       },
       " Page 2 of pages 0-2.",
       {" Glyphs held: 2", " Page in force: 2 of pages 0-2"}},
      {"the current code mapped",
       [](Program& p) {
         Page0Of41And42(p);
         p.font.store.slots[0x41].unicode = U"A\u0391" + kMark + U"A\u0300";
       },
       " Page 0, the only page.  Code 41 maps to U+0041, U+0391, U+0041+U+0300",
       {" Glyphs held: 2", " Page in force: 0, the only page"}},
      {"another code mapped, in decimal",
       [](Program& p) {
         Page0Of41And42(p);
         p.font.store.slots[0x42].unicode = U"B";
         p.shell.HD = 0;
       },
       " Page 0, the only page.  Code 65 has no mapping.",
       {" Glyphs held: 2", " Page in force: 0, the only page"}},
      {"a mapping longer than the line",
       [](Program& p) {
         Page0Of41And42(p);
         p.font.store.slots[0x41].unicode = U"ABCDEFGHIJ";
       },
       " Page 0, the only page.  Code 41 maps to U+0041, U+0042, U+0043, ...",
       {" Glyphs held: 2", " Page in force: 0, the only page"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    ScreenProgram p("<Esc>");
    c.make(*p);
    screens::CodeManagementScreen(*p);
    const std::string row2 = Trimmed(platform::RowText(p->platform.shownConsole, 2));
    EXPECT_EQ(row2, c.pageLine.empty() ? "" : kMargin + c.pageLine);
    EXPECT_LE(row2.size(), 79u);
    EXPECT_EQ(PromptRow(*p, 23), c.pageLine.empty() ? "" : kPageKeys);
    screens::ParameterScreen(*p, screens::ScreenKind::Font, false);
    EXPECT_EQ(p.Row(5), " OO.Font Orientation: Portrait");
    EXPECT_EQ((std::vector<std::string>{p.Row(6), p.Row(7)}), c.fontLines);
  }
}

TEST(WholeFontScreens, MappedCodesShowTheirCharactersAcrossTheWholeWidth) {
  ScreenProgram p("");
  MakeBlank(*p, 0xF1, Format{}, 8, 8);
  MakeBlank(*p, 0x41, Format{}, 8, 8);
  MakeBlank(*p, 0x42, Format{}, 8, 8);
  MakeBlank(*p, 0x0D, Format{}, 8, 8);
  font::DeleteCharacter(*p, 0);
  font::StoreSlot* slots = p->font.store.slots.data();
  slots[0x41].unicode = U"A\u0391";
  slots[0x42].unicode = U"\u0416";        // no PC character: the middle dot
  slots[0x0D].unicode = U"\u266A";        // the PC's symbol of byte 13, put in place
  slots[0xF1].unicode = kMark + U"\u00B1";  // the first character of a sequence
  screens::ListFontCodes(*p);
  const std::string empty = " --  ";
  EXPECT_EQ(p.Row(3), Entries(empty, 16).substr(0, 78));
  EXPECT_EQ(p.Row(4), Entries(empty, 4) + " 41 A" + Entries(empty, 10) + " F1 ±");
  EXPECT_EQ(p.Row(5), Entries(empty, 4) + " 42 ·" + Entries(empty, 11).substr(0, 53));
  EXPECT_EQ(p.Row(16), " 0D ♪" + Entries(empty, 15).substr(0, 73));
  // An unmapped character shows a blank after its entry.
  slots[0x41].unicode.clear();
  p->shell.HD = 0;
  screens::ListFontCodes(*p);
  EXPECT_EQ(p.Row(4), Entries(empty, 4) + " 65  " + Entries(empty, 10) + "241 ±");
  EXPECT_EQ(p.Row(1), kMargin + " Current code is: 13.  Font codes are (decimal):");
  EXPECT_EQ(p.Row(2), kMargin + " Page 0, the only page.  Code 13 maps to U+266A");
}

TEST(WholeFontScreens, PageKeysMoveUpToThePageAfterTheLastThatHolds) {
  struct Case {
    const char* keys;
    uint16_t page;
  };
  const Case cases[] = {
      {"<PgDn><Esc>", 1},       {"+<Esc>", 1},         {"<PgDn>++<PgDn><Esc>", 2},
      {"<PgDn><PgUp><Esc>", 0}, {"-<PgUp><Esc>", 0},   {"<PgDn><PgDn><PgDn>-<Esc>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenProgram p(c.keys);
    font::SwitchPage(*p, 1);
    MakeCharacter(*p, 0x41, Format{}, {"XXX"});
    font::SwitchPage(*p, 0);
    MakeCharacter(*p, 0x41, Format{}, {"X", "X"});
    screens::CodeManagementScreen(*p);
    EXPECT_EQ(p->shell.PendingKey, 0);
    EXPECT_EQ(p->font.store.CurrentPage, c.page);
    // The current code refers to the page's character, and the table follows it.
    const uint16_t width = c.page == 1 ? 3 : c.page == 0 ? 1 : p->font.current.CW;
    EXPECT_EQ(p->font.current.record, p->font.store.slots[0x41].record);
    EXPECT_EQ(p->table.numeric[10].value, width);
  }
}

TEST(WholeFontScreens, CommandsWorkOnThePageInForce) {
  // Page 1 holds 0x41 and 0x42, page 0 holds 0x41: each command is typed on page 1.
  const auto twoPages = [](ScreenProgram& p) {
    MakeCharacter(*p, 0x41, Format{}, {"X."});
    font::SwitchPage(*p, 1);
    MakeCharacter(*p, 0x42, Format{}, {"XX", "XX"});
    MakeCharacter(*p, 0x41, Format{}, {".X"});
    p->font.store.slots[0x41].unicode = U"\u0416";
  };
  ScreenProgram add("<PgDn>a43"), copy("<PgDn>c44"), remove("<PgDn>d41-42\n"),
      replace("<PgDn>r42\n");
  for (ScreenProgram* p : {&add, &copy, &remove, &replace}) {
    twoPages(*p);
    font::SwitchPage(**p, 0);
    screens::CodeManagementScreen(**p);
    EXPECT_EQ((*p)->font.store.CurrentPage, 1);
  }
  EXPECT_EQ(add->font.current.CurrentCode, 0x43);
  EXPECT_NE(add->font.store.slots[0x43].record, nullptr);
  EXPECT_EQ(copy->font.store.slots[0x44].unicode, U"\u0416");
  EXPECT_EQ(PictureOf(*copy), (font_testing::Picture{".X"}));
  // Deleting all of page 1 leaves it empty, with no blank: the font is one page again.
  EXPECT_EQ(remove->font.current.record, nullptr);
  EXPECT_EQ(font::PageCount(remove->font.store), 1u);
  EXPECT_EQ(replace->font.store.slots[0x41].record, nullptr);
  EXPECT_EQ(replace->font.store.slots[0x42].unicode, U"\u0416");
  for (ScreenProgram* p : {&add, &copy, &remove, &replace}) {
    font::SwitchPage(**p, 0);
    ASSERT_TRUE(font::SelectCharacter(**p, 0x41));
    EXPECT_EQ(PictureOf(**p), (font_testing::Picture{"X."}));
    for (const uint8_t code : {uint8_t{0x42}, uint8_t{0x43}, uint8_t{0x44}}) EXPECT_EQ((*p)->font.store.slots[code].record, nullptr);
  }
}

}  // namespace
