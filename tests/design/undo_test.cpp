// Undo and redo on the design screen: each command or pen stroke is one step, and taking
// it back gives the record and the working values exactly as they were.
#include "design/undo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/editor_fixture.h"

namespace {

using operations_testing::OpenScreen;
using editor_testing::SetMacro;
using editor_testing::Type;
using font_testing::MakeCharacter;
using font_testing::NewProgram;
using font_testing::Picture;
using font_testing::PictureOf;

// The current character as undo must give it back: the record's bytes and the values.
struct State {
  std::vector<uint8_t> record;
  font::CurrentCharacter values;
  bool operator==(const State&) const = default;
};

State StateOf(const Program& p) {
  const font::StoreSlot& slot = p.font.store.slots[p.font.current.CurrentCode];
  State s{{slot.record, slot.record + slot.size}, p.font.current};
  s.values.record = s.values.DotData = nullptr;
  s.values.DotCapacity = 0;
  return s;
}

bool Shows(const Program& p, const std::string& text) {
  for (const platform::ShownText& t : p.platform.graphics.texts)
    if (t.text == text) return true;
  return false;
}

const Picture kOutline = {"........", ".XXXXX..", ".X...X..", ".X...X..", ".XXXXX..", "........"};

std::unique_ptr<Program> ScreenOn(const Picture& rows, int x, int y) {
  auto p = NewProgram();
  EXPECT_TRUE(MakeCharacter(*p, 'A', {}, rows));
  p->font.current.LO = 1;
  p->font.current.TO = 4;
  p->font.cell.AW = 3;
  p->font.cell.AH = 2;
  font::StoreCurrentCharacter(*p);
  OpenScreen(*p, x, y);
  return p;
}

TEST(Undo, EachChangeIsOneStepThatUndoAndRedoReplay) {
  struct Case {
    const char* name;
    const char* keys;
  };
  const Case cases[] = {
      {"a pen stroke", "<Ins><Right><Right><Down><Ins>"},
      {"an erasing stroke", "<Up><Del><Right><Right><Right>"},
      {"one + press", "<Right>+"},
      {"a flood fill", "F"},
      {"a row fill", "RF"},
      {"a shift", "2SR"},
      {"a stretch", "2EL"},
      {"a trim", "TL"},
      {"a resize to size A", "AA"},
      {"a rotation", "O"},
      {"a format change", "3AF"},
      {"an offset", "C5O"},
      {"a width", "C3W"},
      {"a macro", "M"},
  };
  for (const Case& c : cases) {
    auto p = ScreenOn(kOutline, 2, 2);
    SetMacro(*p, "SL0CX+");
    const State before = StateOf(*p);
    ASSERT_TRUE(Type(*p, c.keys)) << c.name;
    const State after = StateOf(*p);
    ASSERT_NE(after, before) << c.name;
    ASSERT_TRUE(Type(*p, "<x1A>"));
    EXPECT_EQ(StateOf(*p), before) << c.name;
    EXPECT_TRUE(Shows(*p, "Undone")) << c.name;
    ASSERT_TRUE(Type(*p, "<x19>"));
    EXPECT_EQ(StateOf(*p), after) << c.name;
    EXPECT_TRUE(Shows(*p, "Redone")) << c.name;
  }
}

TEST(Undo, StrokesAndPressesAreSeparateSteps) {
  auto p = ScreenOn(kOutline, 2, 2);
  ASSERT_TRUE(Type(*p, "+<Right>+<Ins><Down><Down>I"));
  const Picture strokes = PictureOf(*p);
  ASSERT_TRUE(Type(*p, "<x1A>"));  // the inversion
  ASSERT_TRUE(Type(*p, "<x1A>"));  // the stroke: both dots down from (3, 2)
  EXPECT_EQ(PictureOf(*p), (Picture{"........", ".XXXXX..", ".XXX.X..", ".X...X..",
                                    ".XXXXX..", "........"}));
  ASSERT_TRUE(Type(*p, "<x1A><x1A>"));  // the two presses
  EXPECT_EQ(PictureOf(*p), kOutline);
  ASSERT_TRUE(Type(*p, "<x19><x19><x19>"));
  EXPECT_NE(PictureOf(*p), strokes);
  ASSERT_TRUE(Type(*p, "<x19>"));
  EXPECT_EQ(PictureOf(*p), strokes);
}

TEST(Undo, AtLeastTwoHundredStepsAndThenNothingToUndo) {
  auto p = ScreenOn(kOutline, 0, 0);
  ASSERT_TRUE(Type(*p, std::string(201, 'I')));
  for (int i = 0; i < 201; ++i) ASSERT_TRUE(Type(*p, "<x1A>"));
  EXPECT_EQ(PictureOf(*p), kOutline);
  ASSERT_TRUE(Type(*p, "<x1A>"));
  EXPECT_TRUE(Shows(*p, "Nothing to "));
  // The next key brings the pen keys back on that line.
  ASSERT_TRUE(Type(*p, "<Right>"));
  EXPECT_FALSE(Shows(*p, "Nothing to "));
  EXPECT_TRUE(Shows(*p, "Ins=Write"));
  // A new change after undoing drops what could have been redone.
  ASSERT_TRUE(Type(*p, "+<x19>"));
  EXPECT_TRUE(Shows(*p, "redo"));
}

TEST(Undo, HistoryIsCappedByDroppingTheOldestSteps) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeCharacter(*p, 'A', {}, Picture(720, std::string(720, '.'))));
  OpenScreen(*p, 0, 0);
  // Each inversion of a 720 x 720 character changes its 64,800 dot bytes: the cap holds
  // some 130 of them. The bytes are inverted directly, as a command would change them.
  constexpr int kInversions = 140;
  for (int i = 0; i < kInversions; ++i) {
    design::BeginChange(*p);
    for (uint16_t b = 0; b < p->font.current.DotCapacity; ++b) p->font.current.DotData[b] ^= 0xFF;
    design::EndChange(*p);
  }
  const design::UndoHistory& h = p->design.undo;
  EXPECT_LE(h.bytes, design::kUndoHistoryCap);
  ASSERT_LT(h.steps.size(), static_cast<size_t>(kInversions));
  const size_t kept = h.steps.size();
  for (size_t i = 0; i < kept; ++i) ASSERT_TRUE(Type(*p, "<x1A>"));
  EXPECT_EQ(font::GetDot(*p, 0, 0), (kInversions - kept) % 2 == 1);
  ASSERT_TRUE(Type(*p, "<x1A>"));
  EXPECT_TRUE(Shows(*p, "Nothing to "));
}

TEST(Undo, APendingCommandIsCancelledFirst) {
  auto p = ScreenOn(kOutline, 2, 2);
  ASSERT_TRUE(Type(*p, "I3S<x1A>L"));
  EXPECT_EQ(PictureOf(*p), kOutline);
  EXPECT_EQ(p->design.command.CommandLetter1, 'L');
  EXPECT_EQ(p->design.command.CommandCount, 0);
}

TEST(Undo, KeysInsideAMacroAreIgnoredAndTheMacroIsOneStep) {
  auto p = ScreenOn(kOutline, 2, 2);
  SetMacro(*p, "I\x1A" "SL\x19");
  ASSERT_TRUE(Type(*p, "M"));
  const Picture expected = {"XXXXXXX.", ".....XX.", ".XXX.XX.", ".XXX.XX.", ".....XX.", "XXXXXXX."};
  EXPECT_EQ(PictureOf(*p), expected);
  ASSERT_TRUE(Type(*p, "<x1A>"));
  EXPECT_EQ(PictureOf(*p), kOutline);
}

TEST(Undo, HistoryEndsWithTheVisitAndWithAnotherCode) {
  auto p = ScreenOn(kOutline, 2, 2);
  ASSERT_FALSE(Type(*p, "I<Esc>"));
  const Picture inverted = PictureOf(*p);
  OpenScreen(*p, 2, 2);
  ASSERT_TRUE(Type(*p, "<x1A>"));
  EXPECT_EQ(PictureOf(*p), inverted);
  EXPECT_TRUE(Shows(*p, "Nothing to "));

  ASSERT_TRUE(MakeCharacter(*p, 'B', {}, kOutline));
  ASSERT_TRUE(font::SelectCharacter(*p, 'A'));
  OpenScreen(*p, 2, 2);
  ASSERT_TRUE(Type(*p, "IVN<x1A>"));
  EXPECT_EQ(p->font.current.CurrentCode, 'B');
  EXPECT_EQ(PictureOf(*p), kOutline);
  ASSERT_TRUE(font::SelectCharacter(*p, 'A'));
  EXPECT_EQ(PictureOf(*p), kOutline);  // A inverted twice
}

}  // namespace
