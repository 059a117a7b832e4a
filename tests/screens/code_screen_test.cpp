// The code table and the commands of the code screen.
#include "screens/code_screen.h"

#include <gtest/gtest.h>

#include "screens/code_listing.h"
#include "screens_fixture.h"

namespace {

using screens_testing::Format;
using screens_testing::MakeBlank;
using screens_testing::MakeCharacter;
using screens_testing::PictureOf;
using screens_testing::ScreenProgram;

// Function keys are numbered in sequence from F1, so the 63 and 66 expected further down are F5
// and F8.
constexpr uint8_t kF1 = 59, kF2 = 60;

std::string Entries(const std::string& entry, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += entry;
  return text;
}

// A font of the codes 0x41 and 0x42 only, the last one current.
void FontOf41And42(Program& p) {
  MakeBlank(p, 0x41, Format{}, 16, 16);
  MakeBlank(p, 0x42, Format{}, 16, 16);
  // A new program already has a character at code 0, which would otherwise show up in the table.
  font::DeleteCharacter(p, 0);
}

TEST(ListFontCodes, ShowsEachCodeInItsColumnInHexAndDecimal) {
  ScreenProgram p("");
  FontOf41And42(*p);
  screens::ListFontCodes(*p);
  const std::string margin(7, ' ');
  EXPECT_EQ(p.Row(1), margin + " Current code is: 42.  Font codes are (hex):");
  EXPECT_EQ(p.Row(2), "");
  // The table has 16 columns of four characters, 64 in all. The expected text stops at 63 because
  // the blank that ends the last column is not part of the row read back.
  EXPECT_EQ(p.Row(3), margin + Entries(" -- ", 16).substr(0, 63));
  // The high hex digit picks the column and the low digit the row, counted from row 3. Code 41
  // therefore stands after four empty columns on row 3 + 1, code 42 one row lower, and row 18
  // holds the codes that end in F.
  EXPECT_EQ(p.Row(4), margin + Entries(" -- ", 4) + " 41 " + Entries(" -- ", 11).substr(0, 43));
  EXPECT_EQ(p.Row(5), margin + Entries(" -- ", 4) + " 42 " + Entries(" -- ", 11).substr(0, 43));
  EXPECT_EQ(p.Row(18), margin + Entries(" -- ", 16).substr(0, 63));

  // With HD at 0 the codes are printed in decimal, but each keeps its place: 65 stands where 41
  // stood. Code 7 lands in the first column of row 3 + 7 = 10.
  p->shell.HD = 0;
  MakeBlank(*p, 7, Format{}, 16, 16);
  screens::ListFontCodes(*p);
  EXPECT_EQ(p.Row(1), margin + " Current code is: 7.  Font codes are (decimal):");
  EXPECT_EQ(p.Row(4), margin + Entries(" -- ", 4) + " 65 " + Entries(" -- ", 11).substr(0, 43));
  EXPECT_EQ(p.Row(10), margin + "  7 " + Entries(" -- ", 15).substr(0, 59));
}

TEST(CodeScreen, ShowsItsCommandsAndFunctionKeys) {
  ScreenProgram p("<Esc>");
  screens::CodeManagementScreen(*p);
  EXPECT_EQ(p->shell.PendingKey, 0);
  const auto& shown = p->platform.shownConsole;
  EXPECT_EQ(platform::RowText(shown, 20).substr(0, 50),
            "\xBA Enter one of the following one-letter commands: ");
  // Taking the text from position 1 skips the frame character at the start of the row.
  EXPECT_EQ(platform::RowText(shown, 21).substr(1, 73),
            " S to Select, A to Add, D to Delete, C to Copy, M to Merge, R to Replace,");
  EXPECT_EQ(platform::RowText(shown, 22).substr(1, 73),
            " K to select and stay here, Esc to go to main menu, or any function key. ");
  EXPECT_EQ(platform::RowText(shown, 25),
            " F1-Design F3-Char F5-Font F7-Config F9-Exit F4-Load F6-Save F8-Print F10-DOS   ");
}

struct PendingCase {
  const char* keys;
  uint8_t pendingKey;
};

// The screen reports where to go next through PendingKey: 0 after Esc, or the number of a function
// key. A new program's current code is 0, so "00" names the current character; S then leaves F1,
// while K leaves F2 to stay on this screen.
TEST(CodeScreen, LeavesTheKeyOfTheNextScreen) {
  const PendingCase cases[] = {
      {"<F5>", 63},        // a function key at the command
      {"x<Up><F8>", 66},   // other keys ask again
      {"s<Esc>", 0},       // a cancelled code
      {"s4<F3>", 0},       // a function key while the code is typed
      {"s00", kF1},        // the current code
      {"k00", kF2},
  };
  for (const PendingCase& c : cases) {
    ScreenProgram p(c.keys);
    screens::CodeManagementScreen(*p);
    EXPECT_EQ(p->shell.PendingKey, c.pendingKey) << c.keys;
    // A script with keys left over would mean that the screen ended early and passed them on to
    // whatever reads next.
    EXPECT_EQ(p.StepsLeft(), 0u) << c.keys;
  }
}

TEST(CodeScreen, SelectOfAnEmptyCodeCreatesABlankOfTheSameGeometry) {
  // S, K and A are expected to do the same for a code that holds nothing; only the key left
  // pending differs.
  for (const char* keys : {"s41", "k41", "a41"}) {
    ScreenProgram p(keys);
    // The current character lends its geometry to the new one: 3 columns, 2 rows and format 2 have
    // to reappear at code 41, without the dots.
    MakeCharacter(*p, 5, Format{2, 8, 1}, {"X..", "..X"});
    screens::CodeManagementScreen(*p);
    const font::CurrentCharacter& c = p->font.current;
    EXPECT_EQ(c.CurrentCode, 0x41) << keys;
    EXPECT_EQ(c.CW, 3) << keys;
    EXPECT_EQ(c.CH, 2) << keys;
    EXPECT_EQ(c.DF, 2) << keys;
    EXPECT_EQ(PictureOf(*p), (font_testing::Picture{"...", "..."})) << keys;
    EXPECT_EQ(p->shell.PendingKey, keys[0] == 'k' ? kF2 : kF1) << keys;
    EXPECT_EQ(p->table.numeric[9].value, 0x41) << keys;  // CC mirrors the new code
  }
}

TEST(CodeScreen, AddReplacesAnExistingCharacterAndSelectKeepsIt) {
  ScreenProgram select("s41"), add("a41");
  for (ScreenProgram* p : {&select, &add}) {
    MakeCharacter(**p, 0x41, Format{}, {"XX"});
    // Code 3 has to be made after code 41 so that it is the current one. Its 4x4 size then shows
    // whether A really built a new blank: S keeps the old "XX", while A gives four rows of four
    // dots.
    MakeBlank(**p, 3, Format{}, 4, 4);
    screens::CodeManagementScreen(**p);
  }
  EXPECT_EQ(PictureOf(*select), (font_testing::Picture{"XX"}));
  EXPECT_EQ(PictureOf(*add), (font_testing::Picture(4, "....")));
}

TEST(CodeScreen, NotEnoughMemoryForANewCharacterIsReportedWithItsTag) {
  // The tag tells which operation ran out of memory; S and K share one. The final \n is a key that
  // the failure path must read, since no step may be left over.
  const std::pair<const char*, const char*> cases[] = {
      {"a41\n", "m09:"}, {"s41\n", "m10:"}, {"k41\n", "m10:"}, {"c41\n", "m11:"}};
  for (const auto& [keys, tag] : cases) {
    ScreenProgram p(keys);
    // Setting the budget from what is already in use leaves room for just 32 more bytes, whatever
    // the program took to start.
    p->platform.memory.budget = p->platform.memory.inUse + 32;
    screens::CodeManagementScreen(*p);
    EXPECT_EQ(p->shell.PendingKey, kF2) << keys;
    // A failed command must leave the old character current and the new slot empty, with no
    // half-made record behind.
    EXPECT_EQ(p->font.current.CurrentCode, 0) << keys;
    EXPECT_EQ(p->font.store.slots[0x41].record, nullptr) << keys;
    // The messages follow the echo of the code; the frame's side is 3 bytes of UTF-8.
    EXPECT_TRUE(p.Shows("\xBANot enough memory.  ")) << keys;
    EXPECT_TRUE(p.Shows(std::string("\xBA") + tag + " Value too large or not enough memory."))
        << keys;
    EXPECT_EQ(p.StepsLeft(), 0u) << keys;
  }
}

TEST(CodeScreen, CopyMakesTheCopyCurrentAndKeepsTheSource) {
  ScreenProgram p("c41");
  MakeCharacter(*p, 5, Format{1, 8, 1}, {"X.X", ".X."});
  // The picture cannot show this value, so finding 77 again at code 41 proves that the character
  // variables are copied as well.
  p->font.current.CharacterVariables[2] = 77;
  font::StoreCurrentCharacter(*p);
  screens::CodeManagementScreen(*p);
  EXPECT_EQ(p->shell.PendingKey, kF1);
  EXPECT_EQ(p->font.current.CurrentCode, 0x41);
  EXPECT_EQ(PictureOf(*p), (font_testing::Picture{"X.X", ".X."}));
  EXPECT_EQ(p->font.current.CharacterVariables[2], 77);
  // Selecting code 5 replaces the current character, so the checks on the copy have to come before
  // this.
  ASSERT_TRUE(font::SelectCharacter(*p, 5));
  EXPECT_EQ(PictureOf(*p), (font_testing::Picture{"X.X", ".X."}));
  // The two codes must not share a record, or changing or deleting one would affect the other.
  EXPECT_NE(p->font.store.slots[5].record, p->font.store.slots[0x41].record);
}

TEST(CodeScreen, CopyOntoAnExistingCodeReplacesItOnlyWithX) {
  for (const char* keys : {"c41n", "c41<Esc>", "c41x"}) {
    ScreenProgram p(keys);
    MakeCharacter(*p, 0x41, Format{}, {"..", ".."});
    // Code 5 is made last and so is the source of the copy; code 41 is the character at risk.
    MakeCharacter(*p, 5, Format{}, {"XX"});
    screens::CodeManagementScreen(*p);
    EXPECT_EQ(p->shell.PendingKey, kF1) << keys;
    // The fourth key is the answer to the question about replacing: 'n', the '<' of Esc, or 'x'.
    const bool replaced = keys[3] == 'x';
    EXPECT_EQ(p->font.current.CurrentCode, replaced ? 0x41 : 5) << keys;
    // CurrentCode is checked first because this call changes it. Code 41 is then read in each
    // case, to show that it was either replaced or left untouched.
    ASSERT_TRUE(font::SelectCharacter(*p, 0x41));
    const font_testing::Picture expected =
        replaced ? font_testing::Picture{"XX"} : font_testing::Picture{"..", ".."};
    EXPECT_EQ(PictureOf(*p), expected) << keys;
  }
}

TEST(CodeScreen, CopyOntoItselfChangesNothing) {
  // The script holds no answer key, so copying a code onto itself must not ask about replacing it.
  ScreenProgram p("c00");
  screens::CodeManagementScreen(*p);
  EXPECT_EQ(p->shell.PendingKey, kF1);
  for (int code = 1; code < 256; ++code) EXPECT_EQ(p->font.store.slots[code].record, nullptr);
}

TEST(CodeScreen, DeletingTheWholeFontLeavesABlankAtCode0WithTheCurrentParameters) {
  ScreenProgram p("d00-FF\n");
  MakeCharacter(*p, 0x41, Format{1, 8, 1}, {"XX"});
  // Made last, this character is the current one, so its format 2 and its 3x3 size must survive in
  // the blank, not those of code 41.
  MakeCharacter(*p, 0x30, Format{2, 8, 1}, {"X.X", "XXX", "..X"});
  screens::CodeManagementScreen(*p);
  EXPECT_EQ(p->shell.PendingKey, kF2);
  for (int code = 1; code < 256; ++code) EXPECT_EQ(p->font.store.slots[code].record, nullptr);
  const font::CurrentCharacter& c = p->font.current;
  EXPECT_EQ(c.CurrentCode, 0);
  EXPECT_EQ(c.DF, 2);
  EXPECT_EQ(c.CW, 3);
  // The parentheses matter: they make a picture of three equal rows, where braces would list the
  // rows one by one.
  EXPECT_EQ(PictureOf(*p), (font_testing::Picture(3, "...")));
}

TEST(CodeScreen, DeletingARangeSelectsTheFirstCharacterLeft) {
  // Each program starts with codes 0, 30, 41 and 50, and 30 is current. The first range removes 30
  // and 41, so the choice falls back to code 0. The second removes code 0, after which 30 is the
  // lowest left. The third ends before it starts and deletes nothing.
  ScreenProgram inside("d30-41\n"), outside("d00-20\n"), backwards("d41-30\n");
  for (ScreenProgram* p : {&inside, &outside, &backwards}) {
    MakeCharacter(**p, 0x50, Format{}, {"X"});
    MakeCharacter(**p, 0x41, Format{}, {"XX"});
    MakeCharacter(**p, 0x30, Format{}, {"XXX"});
    screens::CodeManagementScreen(**p);
  }
  EXPECT_EQ(inside->font.current.CurrentCode, 0);
  EXPECT_EQ(inside->font.store.slots[0x41].record, nullptr);
  EXPECT_NE(inside->font.store.slots[0x50].record, nullptr);
  EXPECT_EQ(outside->font.current.CurrentCode, 0x30);
  EXPECT_EQ(PictureOf(*outside), (font_testing::Picture{"XXX"}));
  EXPECT_EQ(outside->font.store.slots[0].record, nullptr);
  EXPECT_NE(backwards->font.store.slots[0x41].record, nullptr);  // an empty range
}

TEST(CodeScreen, MergeLaysTheOtherCharacterOverTheCurrentOne) {
  ScreenProgram p("m41");
  // The two differ in the second Format number, 9 against 8, and in format 2 that does not prevent
  // the merge. The same difference in format 3 is refused in the next test.
  MakeCharacter(*p, 0x41, Format{2, 9, 1}, {"X..", "..X"});
  MakeCharacter(*p, 5, Format{2, 8, 1}, {".X.", "..X"});
  screens::CodeManagementScreen(*p);
  EXPECT_EQ(p->shell.PendingKey, kF1);
  // A dot is set where either character has one: "X.." over ".X." gives "XX.", and the dot that
  // both share stays single.
  EXPECT_EQ(PictureOf(*p), (font_testing::Picture{"XX.", "..X"}));
}

TEST(CodeScreen, MergeOfDifferentLayoutsIsRefused) {
  struct Case {
    Format other;
    uint16_t cw;
  };
  // Format 3 characters with different wires; a different width; an empty code.
  const Case cases[] = {{{3, 9, 1}, 3}, {{3, 8, 1}, 4}};
  for (const Case& c : cases) {
    ScreenProgram p("m41\n");
    MakeBlank(*p, 0x41, c.other, c.cw, 2);
    MakeCharacter(*p, 5, Format{3, 8, 1}, {".X.", "..X"});
    screens::CodeManagementScreen(*p);
    EXPECT_EQ(p->shell.PendingKey, kF2);
    EXPECT_TRUE(
        p.Shows("\xBA Cannot merge. First make DF,CH,CW,(and YD,PW if DF=2 or 3) the same."));
    // A refused merge must leave the current picture as it was.
    EXPECT_EQ(PictureOf(*p), (font_testing::Picture{".X.", "..X"}));
  }
  // Code 41 holds nothing in a new program, so there is nothing to merge, and the screen asks to
  // be shown again through F2.
  ScreenProgram empty("m41\n");
  screens::CodeManagementScreen(*empty);
  EXPECT_EQ(empty->shell.PendingKey, kF2);
}

TEST(CodeScreen, ReplaceMovesTheCurrentCharacter) {
  ScreenProgram p("r41\n");
  MakeCharacter(*p, 0x41, Format{}, {"."});
  MakeCharacter(*p, 5, Format{}, {"XX"});
  screens::CodeManagementScreen(*p);
  // Copy leaves F1 pending, but a successful replace leaves no key.
  EXPECT_EQ(p->shell.PendingKey, 0);
  EXPECT_EQ(p->font.current.CurrentCode, 0x41);
  // This is what sets replace apart from copy: the source code is emptied once its character has
  // moved.
  EXPECT_EQ(p->font.store.slots[5].record, nullptr);
  EXPECT_EQ(PictureOf(*p), (font_testing::Picture{"XX"}));
  // The entry that mirrors the current code has to follow the move, or it would still name the
  // emptied code 5.
  EXPECT_EQ(p->table.numeric[9].value, 0x41);
  EXPECT_TRUE(p.Shows("\xBA Old data for code 41 is replaced."));
}

}  // namespace
