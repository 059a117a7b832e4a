// Rebuilds that change format, wires, passes or size keep every dot at its coordinates;
// rebuilds that are too large or do not fit change nothing.
#include <gtest/gtest.h>

#include <random>

#include "font_fixture.h"

namespace {

using font::ReshapeOp;
using font_testing::Format;
using font_testing::MakeBlank;
using font_testing::MakeCharacter;
using font_testing::NewProgram;
using font_testing::Picture;
using font_testing::PictureOf;

// Rebuilds the current character into the format through the program's own operations.
bool ConvertTo(Program& p, Format f) {
  // Each step sets one target field, prepares and then rebuilds, and the next step starts from the
  // rebuilt record. A refused step returns at once, with the steps before it already in force.
  font::TargetGeometry& t = p.font.target;
  t.DF = f.DF;
  if (!font::PrepareReshape(p, ReshapeOp::ChangeFormat, 0)) return false;
  font::ReshapeCurrentCharacter(p, ReshapeOp::ChangeFormat, 0);
  t.PW = f.PW;
  if (!font::PrepareReshape(p, ReshapeOp::ChangeWires, 0)) return false;
  font::ReshapeCurrentCharacter(p, ReshapeOp::ChangeWires, 0);
  t.YD = f.YD;
  if (!font::PrepareReshape(p, ReshapeOp::ChangePasses, 0)) return false;
  font::ReshapeCurrentCharacter(p, ReshapeOp::ChangePasses, 0);
  return true;
}

Picture Diagonals(uint16_t cw, uint16_t ch) {
  Picture rows(ch, std::string(cw, '.'));
  // Row 1, for example, begins .XX..X: dot 1 lies on the diagonal, and dots 2 and 5 give the sums
  // 3 and 6.
  for (uint16_t y = 0; y < ch; ++y)
    for (uint16_t x = 0; x < cw; ++x)
      if ((x + y) % 3 == 0 || x == y) rows[y][x] = 'X';
  return rows;
}

TEST(FormatConversion, SixteenBySixteenThroughEveryFormat) {
  struct Step {
    Format format;
    uint16_t dl;
  };
  // The steps chain, each converting the result of the one before. With 24 wires, 3 bytes a column
  // cover all 16 rows in one stripe: 3 x 16 = 48. Seven wires in 3 passes cover 21 rows with one
  // byte a column: 16 x 3 = 48. Format 1 ignores wires and passes: 2 x 16 = 32.
  const Step steps[] = {{{2, 8, 1}, 32}, {{3, 8, 1}, 32}, {{3, 24, 1}, 48},
                        {{3, 7, 3}, 48}, {{1, 7, 3}, 32}};
  auto p = NewProgram();
  const Picture picture = Diagonals(16, 16);
  ASSERT_TRUE(MakeCharacter(*p, 0x41, {1, 8, 1}, picture));
  for (const Step& s : steps) {
    ASSERT_TRUE(ConvertTo(*p, s.format));
    const font::CurrentCharacter& c = p->font.current;
    EXPECT_EQ(c.DF, s.format.DF);
    EXPECT_EQ(c.PW, s.format.PW);
    EXPECT_EQ(c.YD, s.format.YD);
    EXPECT_EQ(c.DL, s.dl);
    EXPECT_EQ(p->font.store.slots[0x41].size, 40 + s.dl);
    EXPECT_EQ(PictureOf(*p), picture) << "DF " << int{s.format.DF} << " PW "
                                      << int{s.format.PW} << " YD " << int{s.format.YD};
  }
  EXPECT_EQ(p->platform.memory.inUse, 80u);  // the old records were released
}

TEST(FormatConversion, RandomCharactersSurviveEveryPairOfFormats) {
  // The fixed seed gives the same sizes and pictures on every run, so a failing pair can be
  // repeated.
  std::mt19937 random(20240611);
  // Nine wires spill one bit into a second byte per column, one wire in one pass makes every row
  // its own stripe, and 16 wires in 4 passes span 64 rows, more than the tallest picture of 60.
  const Format formats[] = {{1, 8, 1}, {2, 8, 1}, {3, 8, 1}, {3, 8, 2},
                            {3, 9, 1}, {3, 24, 3}, {3, 1, 1}, {3, 16, 4}};
  for (int round = 0; round < 12; ++round) {
    const auto cw = static_cast<uint16_t>(1 + random() % 60);
    const auto ch = static_cast<uint16_t>(1 + random() % 60);
    Picture picture(ch, std::string(cw, '.'));
    for (auto& row : picture)
      for (char& dot : row) dot = random() % 2 ? 'X' : '.';
    for (const Format& from : formats)
      for (const Format& to : formats) {
        auto p = NewProgram();
        ASSERT_TRUE(MakeCharacter(*p, 7, from, picture));
        ASSERT_TRUE(ConvertTo(*p, to));
        ASSERT_EQ(PictureOf(*p), picture)
            << cw << " x " << ch << " from DF " << int{from.DF} << "/" << int{from.PW} << "/"
            << int{from.YD} << " to DF " << int{to.DF} << "/" << int{to.PW} << "/"
            << int{to.YD};
        ASSERT_TRUE(ConvertTo(*p, from));
        ASSERT_EQ(PictureOf(*p), picture) << "and back";
      }
  }
}

TEST(FormatConversion, NarrowingDropsColumnsAndWideningAddsBlankOnes) {
  auto p = NewProgram();
  const Picture full(16, std::string(16, 'X'));
  ASSERT_TRUE(MakeCharacter(*p, 0, {1, 8, 1}, full));
  font::TargetGeometry& t = p->font.target;
  t.CW = 8;
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ChangeWidth, 0));
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ChangeWidth, 0);
  EXPECT_EQ(PictureOf(*p), Picture(16, std::string(8, 'X')));
  EXPECT_EQ(p->font.current.DL, 16);
  t.CW = 16;
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ChangeWidth, 0));
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ChangeWidth, 0);
  // The narrowing dropped the right half for good, so widening has only 8 columns to copy and the
  // new ones stay clear.
  EXPECT_EQ(PictureOf(*p), Picture(16, "XXXXXXXX........"));
  t.CH = 4;
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ChangeHeight, 0));
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ChangeHeight, 0);
  EXPECT_EQ(PictureOf(*p), Picture(4, "XXXXXXXX........"));
}

TEST(FormatConversion, PresetReplacesEveryTargetField) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeCharacter(*p, 0, {1, 8, 1}, {"X..", ".X.", "..X"}));
  font::TargetGeometry& t = p->font.target;
  t = font::TargetGeometry{};
  t.CW = 4;
  t.CH = 3;
  t.DF = 2;
  t.PW = 8;
  t.YD = 1;
  t.LO = -1;  // taken at once, so the dots keep their coordinates
  t.TO = 15;
  t.EP = 5;
  ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ApplyPreset, 0));
  EXPECT_EQ(p->font.current.LO, -1);  // offsets take effect at once
  font::ReshapeCurrentCharacter(*p, ReshapeOp::ApplyPreset, 0);
  const font::CurrentCharacter& c = p->font.current;
  EXPECT_EQ(c.DF, 2);
  EXPECT_EQ(c.EP, 5);
  // The dots stay in columns 0 to 2, and the added fourth column is clear.
  EXPECT_EQ(PictureOf(*p), (Picture{"X...", ".X..", "..X."}));
}

struct LimitCase {
  const char* what;
  Format format;
  uint16_t cw, ch;
  bool accepted;
};

TEST(FormatConversion, DataLengthLimit) {
  // The limit lies between records of 65,520 and 65,521 bytes, 40 more than the data; the larger
  // would round up to 65,536 in 16-byte units. A row of 64 dots takes 8 bytes, and 8 x 8,185 =
  // 65,480; a row of 24 takes 3, and 3 x 21,827 = 65,481. A row of 65,535 dots takes 8,192 bytes,
  // so 8 rows make 65,536, which would pass as an empty length if cut to 16 bits.
  const LimitCase cases[] = {
      {"DL 65,480", {1, 8, 1}, 64, 8185, true},
      {"DL 65,481", {1, 8, 1}, 24, 21827, false},
      {"DL 65,536, 0 in 16 bits", {1, 8, 1}, 65535, 8, false},
      {"format 3 DL past 32 bits of byte counts", {3, 255, 255}, 65535, 65535, false},
  };
  for (const LimitCase& k : cases) {
    auto p = NewProgram();
    ASSERT_TRUE(MakeBlank(*p, 0, {1, 8, 1}, 8, 8));
    font::CurrentCharacter& c = p->font.current;
    font::TargetGeometry& t = p->font.target;
    // Format and width go straight into the working values, which then no longer match the 8 x 8
    // record. This is enough because only the preparation runs: it combines them with the target
    // height, and no dots are copied.
    c.DF = k.format.DF;
    c.PW = k.format.PW;
    c.YD = k.format.YD;
    c.CW = k.cw;
    t.CH = k.ch;
    EXPECT_EQ(font::PrepareReshape(*p, ReshapeOp::ChangeHeight, 0), k.accepted) << k.what;
    // The screen and the return value have to agree: the message appears exactly when the size is
    // refused.
    EXPECT_EQ(font_testing::ScreenText(*p).find("Values too large.") == std::string::npos,
              k.accepted)
        << k.what;
  }
}

TEST(FormatConversion, RebuildThatDoesNotFitChangesNothing) {
  auto p = NewProgram();
  const Picture picture = Diagonals(16, 16);
  ASSERT_TRUE(MakeCharacter(*p, 0, {3, 8, 1}, picture));
  p->platform.memory.budget = 80 + 80;  // room for one more record of at most 79 bytes
  font::CurrentCharacter& c = p->font.current;
  const uint8_t* record = c.record;
  p->font.target.PW = 24;  // DL 48: a record of 88 bytes
  // The old record stays in place while a new one is made, so the 88 bytes, granted as 96, would
  // have to fit in the 80 left beside it.
  EXPECT_FALSE(font::PrepareReshape(*p, ReshapeOp::ChangeWires, 0));
  EXPECT_NE(font_testing::ScreenText(*p).find("Not enough memory."), std::string::npos);
  // Lack of memory and excessive length are separate refusals, each with its own message.
  EXPECT_EQ(font_testing::ScreenText(*p).find("Values too large."), std::string::npos);
  EXPECT_EQ(c.record, record);
  EXPECT_EQ(c.PW, 8);
  EXPECT_EQ(c.DF, 3);
  EXPECT_EQ(c.DL, 32);
  EXPECT_EQ(p->font.store.slots[0].size, 72);
  EXPECT_EQ(PictureOf(*p), picture);
}

TEST(FormatConversion, LongRebuildsAreAnnouncedOutsideTheDesignScreen) {
  for (bool designScreen : {false, true}) {
    auto p = NewProgram();
    ASSERT_TRUE(MakeBlank(*p, 0, {1, 8, 1}, 8, 16));
    p->display.DesignScreenActive = designScreen;
    p->font.target.CH = 8001;  // DL 8,001
    ASSERT_TRUE(font::PrepareReshape(*p, ReshapeOp::ChangeHeight, 0));
    font::ReshapeCurrentCharacter(*p, ReshapeOp::ChangeHeight, 0);
    EXPECT_EQ(p->font.current.DL, 8001);
    // The left side is true when the text is found, so the notice is required with the flag off
    // and forbidden with it on.
    EXPECT_EQ(font_testing::ScreenText(*p).find("Doing a lot of number crunching...") !=
                  std::string::npos,
              !designScreen);
  }
}

}  // namespace
