// The flood fill: exactly the clear area joined to the pen, however large and branched.
#include "design/flood_fill.h"

#include <gtest/gtest.h>

#include "design/operations_fixture.h"
#include "design/dot_operations.h"

namespace {

using design::DotOperation;
using operations_testing::OpenScreen;
using operations_testing::PlacePen;
using font_testing::MakeBlank;
using font_testing::MakeCharacter;
using font_testing::NewProgram;
using font_testing::Picture;
using font_testing::PictureOf;

const Picture kOutline = {
    "........",
    ".XXXXX..",
    ".X...X..",
    ".X.X.X..",
    ".X...X..",
    ".XXXXX..",
    "........",
};

TEST(FloodFill, FillsTheClearAreaAroundThePen) {
  const struct {
    const char* name;
    int x, y;
    Picture after;
  } cases[] = {
      {"inside the outline: exactly the enclosed dots", 2, 2,
       {"........", ".XXXXX..", ".XXXXX..", ".XXXXX..", ".XXXXX..", ".XXXXX..", "........"}},
      {"on a side of the outline: both areas it touches", 1, 3,
       {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"}},
      {"on a corner of the outline: the outside only", 1, 1,
       {"XXXXXXXX", "XXXXXXXX", "XX...XXX", "XX.X.XXX", "XX...XXX", "XXXXXXXX", "XXXXXXXX"}},
  };
  for (const auto& t : cases) {
    auto p = NewProgram();
    ASSERT_TRUE(MakeCharacter(*p, 'A', {}, kOutline));
    PlacePen(*p, t.x, t.y);
    design::RunDotOperation(*p, DotOperation::FloodFill);
    EXPECT_EQ(PictureOf(*p), t.after) << t.name;
  }
}

constexpr uint16_t kSide = 255;

// A 255 x 255 character, all set but for a maze: an H-tree of corridors one dot wide
// whose 4,096 ends lie at the same distance from its centre (126, 126), so that the
// fill's front holds thousands of dots at once; and one clear dot walled off at (254, 254).
void MakeMaze(Program& p) {
  ASSERT_TRUE(MakeBlank(p, 'M', {}, kSide, kSide));
  for (uint16_t y = 0; y < kSide; ++y)
    for (uint16_t x = 0; x < kSide; ++x) font::SetDot(p, x, y, true);
  // A corridor between two crossings of the maze's coarse grid (every second dot).
  auto carve = [&](int x0, int y0, int x1, int y1) {
    for (int y = 2 * std::min(y0, y1); y <= 2 * std::max(y0, y1); ++y)
      for (int x = 2 * std::min(x0, x1); x <= 2 * std::max(x0, x1); ++x)
        font::SetDot(p, static_cast<uint16_t>(x), static_cast<uint16_t>(y), false);
  };
  auto tree = [&](auto& self, int cx, int cy, int half) -> void {
    if (half < 1) return;
    carve(cx - half, cy, cx + half, cy);
    for (int x : {cx - half, cx + half}) {
      carve(x, cy - half, x, cy + half);
      for (int y : {cy - half, cy + half}) self(self, x, y, half / 2);
    }
  };
  tree(tree, 63, 63, 32);
  font::SetDot(p, kSide - 1, kSide - 1, false);
}

// Every dot of the maze's character is set but the walled-off one.
void ExpectMazeFilled(const Program& p) {
  int clear = 0;
  for (uint16_t y = 0; y < kSide; ++y)
    for (uint16_t x = 0; x < kSide; ++x)
      if (!font::GetDot(p, x, y)) ++clear;
  EXPECT_EQ(clear, 1);
  EXPECT_FALSE(font::GetDot(p, kSide - 1, kSide - 1));
}

TEST(FloodFill, FillsABranchedMazeOnTheLargestCharacter) {
  auto p = NewProgram();
  MakeMaze(*p);
  PlacePen(*p, 126, 126);
  design::RunDotOperation(*p, DotOperation::FloodFill);
  ExpectMazeFilled(*p);
}

TEST(FloodFill, DrawsTheMazeDotByDotBeyondTheView) {
  auto p = NewProgram();
  MakeMaze(*p);
  OpenScreen(*p, 126, 126);
  ASSERT_LT(p->design.geometry.ViewColumns, kSide);  // the fill goes past the view's edges
  design::RunDotOperation(*p, DotOperation::FloodFill);
  ExpectMazeFilled(*p);
  const std::vector<uint8_t> drawn = operations_testing::Pixels(*p);
  EXPECT_EQ(operations_testing::FirstDifference(*p, drawn, operations_testing::RedrawnPixels(*p)), "");
}

TEST(FloodFill, WithoutMemoryForTheWorkListNothingChanges) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeCharacter(*p, 'A', {}, kOutline));
  p->platform.memory.budget = p->platform.memory.inUse;
  PlacePen(*p, 2, 2);
  design::RunDotOperation(*p, DotOperation::FloodFill);
  EXPECT_EQ(PictureOf(*p), kOutline);
  EXPECT_EQ(p->platform.memory.granted.size(), 1u);  // only the character's record
}

TEST(FloodFill, EndsOnASizeLargerThanTheRecord) {
  // A script can set CW and CH without a rebuild: the dots past the record read clear
  // and cannot be set, and the fill must still end, soon, without looking at them all.
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 'A', {}, 8, 2));
  p->font.current.CW = 65535;
  p->font.current.CH = 65535;
  design::FloodFill(*p, 0, 0);
  for (uint16_t y = 0; y < 2; ++y)
    for (uint16_t x = 0; x < 8; ++x) EXPECT_TRUE(font::GetDot(*p, x, y)) << x << "," << y;
  EXPECT_EQ(p->platform.memory.granted.size(), 1u);
}

}  // namespace
