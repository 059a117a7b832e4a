// Each reshape operation's new size, offsets and dots, in every data format.
#include <gtest/gtest.h>

#include "font_fixture.h"

namespace {

using font::ReshapeOp;
using font_testing::Format;
using font_testing::MakeCharacter;
using font_testing::NewProgram;
using font_testing::Picture;
using font_testing::PictureOf;

struct Offsets {
  // Empty braces in a case stand for these values, so an empty `to` after an empty `from` states
  // that LO, TO and EP stay as they were.
  int16_t LO = 0, TO = 15, EP = 16;
};

// One run of one operation: the dots and offsets before it, and those that must follow. The fields
// are filled by position, so a case that sets `cell` or `targetOR` has to give every field in
// front of it; the orientation cases write an empty cell only to reach the last field.
struct ReshapeCase {
  const char* name;
  ReshapeOp op;
  uint8_t argument;
  Picture before;
  Offsets from;
  Picture after;
  Offsets to;
  uint8_t OR = 0;        // the character's orientation
  font::FontCell cell{};  // FW, FH, BL, OO, AW, AH, BW, BH
  // From portrait to landscape LO becomes -TO and TO becomes LO + width - 1: LO 1 and TO 10 with 8
  // columns give -10 and 8. The way back sets LO to TO - height + 1 and TO to -LO: -10 and 8 with
  // 3 rows give 6 and 10. The dots stay as they are.
  uint8_t targetOR = 0;  // for ChangeOrientation
};

// FitFontCell redraws the character into this cell. In the portrait case, 4 wide and 3 high with
// BL 2, a dot at column x, row y lands at column LO + x, row BL - TO + y. With LO 2 and TO 1 the
// dot at 0,0 goes to 2,1, while the one at 2,1 would need column 4, past the last column 3, and is
// lost. LO then becomes 0 and TO becomes BL.
font::FontCell Cell(uint16_t fw, uint16_t fh, uint16_t bl) { return {fw, fh, bl, 0, 1, 1, 1, 1}; }
// ScaleToA multiplies by A over B and ScaleToB by B over A, while the Resize operations bring the
// character to A or B dots whatever its size. Width, LO and EP follow the W values, height and TO
// the H values. With AW 3 and BW 2, ten columns become 15, LO 4 becomes 6, and new column 14 is
// read from old column 14 * 2 / 3 = 9.
font::FontCell Sizes(uint16_t aw, uint16_t ah, uint16_t bw, uint16_t bh) {
  return {16, 16, 15, 0, aw, ah, bw, bh};
}

// Columns numbered in binary from the top row down, so that every column is told apart.
const Picture kSevenColumns = {".X.X.X.", "..XX..X", "....XXX"};
const Picture kFourColumns = {".X.X", "..XX"};

// Shrinking drops each nth line and stretching repeats it. EP 16 shrunk with n 3 loses 16 / 3 = 5
// and becomes 11; stretched with n 2 it gains 8 and becomes 24. EP follows the width while OR is 0
// and the height while OR is 1. Trimming moves an offset by the blank lines cut in front: three
// columns take LO from 2 to 5, four rows take TO from 15 to 11. A blank character keeps one line,
// with LO set to 0 or TO set to the cell's BL.
const ReshapeCase kCases[] = {
    {"ShrinkWidth n 3 keeps columns 0 1 3 4 6", ReshapeOp::ShrinkWidth, 3, kSevenColumns,
     {2, 10, 16}, {".XX..", "..X.X", "...XX"}, {2, 10, 11}},
    {"ShrinkWidth n below 2 counts as 2", ReshapeOp::ShrinkWidth, 0, kFourColumns, {},
     {"..", ".X"}, {0, 15, 8}},
    {"ShrinkWidth in landscape keeps EP", ReshapeOp::ShrinkWidth, 2, kFourColumns, {},
     {"..", ".X"}, {}, 1},
    {"ShrinkHeight n 2 keeps rows 0 2", ReshapeOp::ShrinkHeight, 2, {"X.", ".X", "XX", ".."},
     {0, 15, 10}, {"X.", "XX"}, {0, 15, 5}, 1},
    {"StretchWidth n 2 repeats columns 1 3", ReshapeOp::StretchWidth, 2, kFourColumns, {},
     {".XX.XX", "...XXX"}, {0, 15, 24}},
    {"StretchWidth n 1 doubles every column", ReshapeOp::StretchWidth, 1, {"X."}, {},
     {"XX.."}, {0, 15, 32}},
    {"StretchHeight n 3 repeats row 2", ReshapeOp::StretchHeight, 3, {"X.", ".X", "XX"}, {},
     {"X.", ".X", "XX", "XX"}, {}},
    {"Rotate a quarter turn", ReshapeOp::Rotate, 0, {"X.X", ".X."}, {1, 5, 7},
     {"X.", ".X", "X."}, {1, 5, 7}},
    {"TrimWidth to the inked columns", ReshapeOp::TrimWidth, 0, {"...X.X..", "....X..."},
     {2, 15, 16}, {"X.X", ".X."}, {5, 15, 16}},
    {"TrimWidth of a blank character", ReshapeOp::TrimWidth, 0, {"....", "...."}, {3, 9, 4},
     {".", "."}, {0, 9, 4}},
    {"TrimHeight to the inked rows", ReshapeOp::TrimHeight, 0,
     {"..", "..", "..", "..", "X.", "..", "..", "..", "..", ".X", "..", ".."}, {},
     {"X.", "..", "..", "..", "..", ".X"}, {0, 11, 16}},
    {"TrimHeight of a blank character", ReshapeOp::TrimHeight, 0, {"..", ".."}, {1, 4, 2},
     {".."}, {1, 12, 2}, 0, Cell(16, 16, 12)},
    {"FitFontCell in portrait drops what leaves the cell", ReshapeOp::FitFontCell, 0,
     {"X..", "..X"}, {2, 1, 3}, {"....", "..X.", "...."}, {0, 2, 3}, 0, Cell(4, 3, 2)},
    {"FitFontCell in landscape", ReshapeOp::FitFontCell, 0, {"X..", "..X"}, {-2, 3, 3},
     {"X...", "..X.", "...."}, {-2, 3, 3}, 1, Cell(4, 3, 2)},
    {"ChangeOrientation portrait to landscape", ReshapeOp::ChangeOrientation, 0,
     {"X.......", ".......X"}, {1, 10, 9}, {"X.......", ".......X"}, {-10, 8, 9}, 0, {}, 1},
    {"ChangeOrientation landscape to portrait", ReshapeOp::ChangeOrientation, 0,
     {"X.", ".X", ".."}, {-10, 8, 9}, {"X.", ".X", ".."}, {6, 10, 9}, 1, {}, 0},
    {"ScaleToA 3 to 2 samples column 9 for column 14", ReshapeOp::ScaleToA, 0,
     {"........XX"}, {4, 15, 16}, {"............XXX"}, {6, 15, 24}, 0, Sizes(3, 1, 2, 1)},
    {"ScaleToA truncates offsets toward zero", ReshapeOp::ScaleToA, 0, {"X.X."}, {-3, -5, 5},
     {"XX"}, {-1, -2, 2}, 0, Sizes(1, 1, 2, 2)},
    {"ScaleToB is the reverse ratio", ReshapeOp::ScaleToB, 0, {"X."}, {-1, 3, 2},
     {"XX..", "XX.."}, {-2, 6, 4}, 0, Sizes(1, 1, 2, 2)},
    {"ScaleToA below one dot is raised to 1", ReshapeOp::ScaleToA, 0, {"X."}, {},
     {"X"}, {0, 0, 4}, 0, Sizes(1, 1, 4, 32)},
    {"ResizeToA halves", ReshapeOp::ResizeToA, 0, {"X.X.", "....", "XX..", "...."}, {4, 15, 16},
     {"XX", "X."}, {2, 7, 8}, 0, Sizes(2, 2, 1, 1)},
    {"ResizeToB doubles", ReshapeOp::ResizeToB, 0, {"X.", ".X"}, {3, 5, 2},
     {"XX..", "XX..", "..XX", "..XX"}, {6, 10, 4}, 0, Sizes(1, 1, 4, 4)},
};

TEST(ReshapeOperations, SizeOffsetsAndDotsInEveryFormat) {
  const Format formats[] = {{1, 8, 1}, {2, 8, 1}, {3, 8, 2}, {3, 9, 1}};
  for (const ReshapeCase& k : kCases)
    for (const Format& f : formats) {
      SCOPED_TRACE(testing::Message() << k.name << ", DF " << int{f.DF} << " PW " << int{f.PW});
      auto p = NewProgram();
      p->font.cell = k.cell;
      ASSERT_TRUE(MakeCharacter(*p, 0x61, f, k.before));
      font::CurrentCharacter& c = p->font.current;
      c.LO = k.from.LO;
      c.TO = k.from.TO;
      c.EP = k.from.EP;
      c.OR = k.OR;
      p->font.target.OR = k.targetOR;
      // The two calls go as a pair with the same operation and argument: the first tells whether
      // the rebuild can go ahead, the second carries it out. A false result ends the whole test
      // here, so the remaining cases would not run.
      ASSERT_TRUE(font::PrepareReshape(*p, k.op, k.argument));
      font::ReshapeCurrentCharacter(*p, k.op, k.argument);
      EXPECT_EQ(PictureOf(*p), k.after);
      EXPECT_EQ(c.CW, k.after[0].size());
      EXPECT_EQ(c.CH, k.after.size());
      EXPECT_EQ(c.LastColumn, c.CW - 1);
      EXPECT_EQ(c.LastRow, c.CH - 1);
      EXPECT_EQ(c.LO, k.to.LO);
      EXPECT_EQ(c.TO, k.to.TO);
      EXPECT_EQ(c.EP, k.to.EP);
      EXPECT_EQ(c.DF, f.DF);
      // The record is exactly as large as the new layout, and it is the only one left.
      EXPECT_EQ(p->font.store.slots[0x61].size, font::HeaderSize + c.DL);
      // Memory is counted in units of 16 bytes, so a record of 33 bytes would count as 48.
      EXPECT_EQ(p->platform.memory.inUse, (font::HeaderSize + c.DL + 15u) / 16 * 16);
      // The header holds the new values once the caller stores, as every caller does.
      font::StoreCurrentCharacter(*p);
      // Selecting reads the character back from the store, so the checks below see stored values.
      // `c` is a reference to the current character and stays usable across the call.
      ASSERT_TRUE(font::SelectCharacter(*p, 0x61));
      EXPECT_EQ(PictureOf(*p), k.after);
      EXPECT_EQ(c.LO, k.to.LO);
      EXPECT_EQ(c.OR, k.op == ReshapeOp::ChangeOrientation ? k.targetOR : k.OR);
    }
}

// A 16 x 16 pattern with a distinct dot at every position whose coordinates differ in
// their parity, so that sampling errors show.
Picture Pattern16() {
  // One step right adds 7, which is 2 modulo 5, and one step down adds 3. Row 0 therefore runs
  // "X..X." and repeats every five dots, a period that a sampling step of two does not share.
  Picture rows(16, std::string(16, '.'));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x * 7 + y * 3) % 5 < 2) rows[y][x] = 'X';
  return rows;
}

TEST(ReshapeOperations, ResizeToASamplesEveryOtherDot) {
  auto p = NewProgram();
  p->font.cell = Sizes(8, 8, 1, 1);
  const Picture source = Pattern16();
  ASSERT_TRUE(MakeCharacter(*p, 0, {1, 8, 1}, source));
  font::CurrentCharacter& c = p->font.current;
  c.LO = 4;
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ResizeToA, 0));
  EXPECT_EQ(c.LO, 4);  // scaled offsets wait for the rebuild
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ResizeToA, 0);
  Picture expected(8, std::string(8, '.'));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) expected[y][x] = source[2 * y][2 * x];
  EXPECT_EQ(PictureOf(*p), expected);
  // Scaled by new size over old size: 4 * 8 / 16 = 2.
  EXPECT_EQ(c.LO, 2);
  EXPECT_EQ(c.TO, 7);
  EXPECT_EQ(c.EP, 8);
  // And to 32 x 32: every dot becomes a 2 x 2 block.
  p->font.cell = Sizes(16, 16, 1, 1);
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ResizeToA, 0));
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ResizeToA, 0);
  p->font.cell = Sizes(32, 32, 1, 1);
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ResizeToA, 0));
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ResizeToA, 0);
  const Picture blocks = PictureOf(*p);
  // Checked first because the loops index all 32 rows.
  ASSERT_EQ(blocks.size(), 32u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(blocks[y][x], expected[y / 4][x / 4]) << x << "," << y;
}

TEST(ReshapeOperations, OffsetsOfShrinkChangeEvenWhenTheRebuildDoesNotFit) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeCharacter(*p, 0, {1, 8, 1}, kFourColumns));
  // With the budget equal to what is already in use, no further allocation fits.
  p->platform.memory.budget = p->platform.memory.inUse;
  font::CurrentCharacter& c = p->font.current;
  c.EP = 9;
  EXPECT_FALSE(font::PrepareReshape(*p, ReshapeOp::ShrinkWidth, 3));
  // The shrink rule is applied although the call returned false: 9 - 9 / 3 = 6. Width and dots
  // belong to the rebuild and stay.
  EXPECT_EQ(c.EP, 6);
  EXPECT_EQ(c.CW, 4);
  EXPECT_EQ(PictureOf(*p), kFourColumns);
  // ChangeOrientation changes OR and the offsets, but never the record.
  p->font.target.OR = 1;
  EXPECT_FALSE(font::PrepareReshape(*p, ReshapeOp::ChangeOrientation, 0));
  EXPECT_EQ(c.OR, 1);
  EXPECT_EQ(c.TO, 3);
  EXPECT_EQ(c.LO, -15);
  // Trimming waits for the rebuild.
  EXPECT_FALSE(font::PrepareReshape(*p, ReshapeOp::TrimWidth, 0));
  EXPECT_EQ(c.LO, -15);
}

TEST(ReshapeOperations, OffsetsChangeAtOnceOnlyForTheOperationsThatSaySo) {
  // With no memory left every rebuild is refused, so what the current offsets show is
  // only the immediate change: shrinks, stretches and ChangeOrientation change them at
  // once; trims, FitFontCell and the scalings only when their rebuild is installed.
  struct TimingCase {
    ReshapeOp op;
    uint8_t argument;
    uint8_t OR;
    Offsets after;
  };
  // The values are chosen so that an early change would show. A trim would move LO to 5 or TO to
  // 8, FitFontCell would put LO at 0, and each scaling has a ratio other than 1.
  const Offsets unchanged{4, 10, 12};
  const TimingCase cases[] = {
      {ReshapeOp::ShrinkWidth, 2, 0, {4, 10, 6}},   {ReshapeOp::ShrinkHeight, 2, 1, {4, 10, 6}},
      {ReshapeOp::StretchWidth, 2, 0, {4, 10, 18}}, {ReshapeOp::StretchHeight, 2, 1, {4, 10, 18}},
      {ReshapeOp::ChangeOrientation, 0, 0, {-10, 7, 12}},
      {ReshapeOp::TrimWidth, 0, 0, unchanged},      {ReshapeOp::TrimHeight, 0, 0, unchanged},
      {ReshapeOp::FitFontCell, 0, 0, unchanged},    {ReshapeOp::ScaleToA, 0, 0, unchanged},
      {ReshapeOp::ScaleToB, 0, 0, unchanged},       {ReshapeOp::ResizeToA, 0, 0, unchanged},
      {ReshapeOp::ResizeToB, 0, 0, unchanged},
  };
  for (const TimingCase& k : cases) {
    // A uint8_t would be streamed as a character; the conversion to int prints the operation as a
    // number.
    SCOPED_TRACE(testing::Message() << "op " << int{static_cast<uint8_t>(k.op)});
    auto p = NewProgram();
    // Against the 4 x 4 character below, ScaleToA doubles, ScaleToB and ResizeToA halve, and
    // ResizeToB quarters.
    p->font.cell = Sizes(2, 2, 1, 1);
    ASSERT_TRUE(MakeCharacter(*p, 0, {1, 8, 1}, {"....", "....", ".X..", "...."}));
    p->platform.memory.budget = p->platform.memory.inUse;
    font::CurrentCharacter& c = p->font.current;
    c.LO = unchanged.LO;
    c.TO = unchanged.TO;
    c.EP = unchanged.EP;
    c.OR = k.OR;
    p->font.target.OR = 1 - k.OR;
    EXPECT_FALSE(font::PrepareReshape(*p, k.op, k.argument));
    EXPECT_EQ(c.LO, k.after.LO);
    EXPECT_EQ(c.TO, k.after.TO);
    EXPECT_EQ(c.EP, k.after.EP);
    EXPECT_EQ(PictureOf(*p), (Picture{"....", "....", ".X..", "...."}));
  }
}

TEST(ReshapeOperations, TrimOfASizeTheRecordDoesNotHoldReadsBlank) {
  // A script made the working size far larger than the record: the trim must neither
  // read past the record nor scan the whole of the claimed size.
  auto p = NewProgram();
  ASSERT_TRUE(MakeCharacter(*p, 0, {1, 8, 1}, {"X"}));
  font::CurrentCharacter& c = p->font.current;
  // At one bit a dot this claims 65535 rows of 8192 bytes, over 500 million bytes, while the
  // record holds a single dot.
  c.CW = 65535;
  c.CH = 65535;
  c.TO = 3;
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::TrimHeight, 0));
  font::ReshapeCurrentCharacter(*p, ReshapeOp::TrimHeight, 0);
  EXPECT_EQ(c.CW, 65535);
  // The character counts as blank, so one row remains and TO is replaced instead of being moved by
  // a number of cut rows.
  EXPECT_EQ(c.CH, 1);
  EXPECT_EQ(c.TO, 15);
  // One row of 65535 dots, rounded up to whole bytes: (65535 + 7) / 8 = 8192.
  EXPECT_EQ(c.DL, 8192);
}

}  // namespace
