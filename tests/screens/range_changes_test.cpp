// Character changes made over a range of codes, with their lines and their reports.
#include "screens/range_changes.h"

#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace {

using screens::EditorCycle;
using screens_testing::Format;
using screens_testing::MakeBlank;
using screens_testing::MakeCharacter;
using screens_testing::PictureOf;
using screens_testing::ScreenProgram;

// The cycle covers the whole one-byte range, 0 to 255, so codes without a character are passed
// over as well. The start code is the one that must be selected again when the run ends.
EditorCycle AllCodes(uint8_t start) {
  EditorCycle cycle;
  cycle.ApplyToAllCodes = true;
  cycle.first = 0;
  cycle.last = 255;
  cycle.startCode = start;
  return cycle;
}

TEST(DirectChange, ChangesEveryCharacterListsItsCodeAndSelectsTheStartAgain) {
  ScreenProgram p("");
  MakeBlank(*p, 0x41, Format{}, 8, 8);
  MakeBlank(*p, 0x42, Format{}, 8, 8);
  ASSERT_TRUE(font::SelectCharacter(*p, 0x41));
  EditorCycle cycle = AllCodes(0x41);
  // The window keeps the reports within rows 20 to 23. Three characters exist, since the fixture
  // has already made a blank at code 0, so their lines land on rows 20, 21 and 22 in code order.
  platform::SetWindow(p->platform.console, 2, 20, 79, 23);
  screens::ApplyDirectChange(*p, cycle, false, [](font::CurrentCharacter& c) { c.TO = 5; });
  EXPECT_FALSE(cycle.ApplyToAllCodes);
  EXPECT_EQ(p->font.current.CurrentCode, 0x41);
  for (uint8_t code : std::initializer_list<uint8_t>{0x00, 0x41, 0x42}) {
    ASSERT_TRUE(font::SelectCharacter(*p, code));
    EXPECT_EQ(p->font.current.TO, 5) << int{code};
  }
  EXPECT_EQ(p.Row(20), " 00 changed.");
  EXPECT_EQ(p.Row(21), " 41 changed.");
  EXPECT_EQ(p.Row(22), " 42 changed.");
}

TEST(PendingRebuild, ReportsEachCodeThatDoesNotFitAndGoesOnWithTheRest) {
  // The two line feeds answer the waits after the two failures; a third failure would find no key
  // left.
  ScreenProgram p("\n\n");
  MakeCharacter(*p, 0x41, Format{}, {"X.", ".X"});
  MakeBlank(*p, 0x42, Format{}, 16, 2000);
  MakeBlank(*p, 0x43, Format{}, 16, 1800);
  MakeCharacter(*p, 0x50, Format{}, {"XX", "X."});
  ASSERT_TRUE(font::SelectCharacter(*p, 0x41));
  // Width 200 needs 25 bytes a row: 50,000 and 45,000 bytes for the tall characters.
  p->platform.memory.budget = p->platform.memory.inUse + 20000;
  // The 20,000 spare bytes are ample for the short characters: at 25 bytes a row, two rows take 50
  // bytes and the 16-row blank at code 0 takes 400.
  EditorCycle cycle = AllCodes(0x41);
  cycle.pendingRebuild = font::ReshapeOp::ChangeWidth;
  p->font.target.CW = 200;
  screens::RunPendingRebuild(*p, cycle);
  EXPECT_EQ(p.StepsLeft(), 0u);  // one wait for each tall character
  EXPECT_FALSE(cycle.ApplyToAllCodes);
  EXPECT_FALSE(cycle.pendingRebuild);
  EXPECT_EQ(p->font.current.CurrentCode, 0x41);
  // A failed rebuild leaves the old width of 16 in place. Code 0x50 comes after both failures, so
  // its width of 200 proves that the run went on.
  const std::pair<uint8_t, uint16_t> widths[] = {{0, 200}, {0x41, 200}, {0x42, 16}, {0x43, 16}, {0x50, 200}};
  for (const auto& [code, width] : widths) {
    ASSERT_TRUE(font::SelectCharacter(*p, code));
    EXPECT_EQ(p->font.current.CW, width) << int{code};
  }
  ASSERT_TRUE(font::SelectCharacter(*p, 0x50));
  // Widening adds blank columns on the right: "XX" keeps its place and the third column is empty.
  EXPECT_EQ(PictureOf(*p)[0].substr(0, 3), "XX.");
  EXPECT_EQ(p->font.current.CH, 2);
  // The report of the last failure stands beside the character's parameters.
  EXPECT_TRUE(p.Shows("Values too high or storage too low to ch"));
  EXPECT_TRUE(p.Shows(" CC.Character code (hex): 43"));
  EXPECT_TRUE(p.Shows(" 50 changed."));
}

}  // namespace
