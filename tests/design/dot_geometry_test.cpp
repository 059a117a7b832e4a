#include "design/dot_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "design/design_fixture.h"

namespace {

using design_testing::Open;
using design_testing::ScriptedProgram;
using design_testing::StartOn;

struct SizeCase {
  const char* adapter;
  uint16_t cw, ch;
  uint8_t xd, yd;
  int16_t ys;
  int16_t width, height, pitchX, pitchY, pin;
};

TEST(DotGeometry, DotSizesFromYsAndDensities) {
  const SizeCase cases[] = {
      {"EGA", 16, 16, 1, 1, 7, 7, 7, 7, 7, 3},
      {"EGA", 16, 16, 2, 1, 7, 8, 7, 4, 7, 3},
      {"EGA", 16, 16, 3, 1, 12, 12, 12, 4, 12, 5},
      {"EGA", 16, 16, 1, 1, 0, 12, 12, 12, 12, 5},
      {"EGA", 16, 16, 2, 1, 0, 12, 12, 6, 12, 5},
      // Automatic with XD = 3 on a large character: the smallest width with two
      // pixels a step is 6, and the height one less fits it.
      {"VGA", 255, 255, 3, 1, 0, 6, 5, 2, 5, 2},
      {"VGA", 255, 255, 1, 1, 0, 3, 3, 3, 3, 1},
      // No size fits these densities: 12-pixel dots, a pitch of at least one pixel.
      {"EGA", 16, 16, 5, 4, 0, 12, 12, 2, 3, 5},
      {"EGA", 16, 16, 7, 1, 0, 12, 12, 1, 12, 5},
      {"EGA", 16, 16, 255, 255, 0, 12, 12, 1, 1, 5},
      // A fixed YS that fits no density keeps its size.
      {"EGA", 16, 16, 4, 1, 3, 3, 3, 1, 3, 1},
      // YS outside 3 to 12 is drawn as the nearest of the two.
      {"EGA", 16, 16, 1, 1, 20, 12, 12, 12, 12, 5},
      {"EGA", 16, 16, 1, 1, -4, 3, 3, 3, 3, 1},
      // The automatic divisor XD + CW - 1 wraps to 0 in 16 bits.
      {"EGA", 65535, 1, 2, 1, 0, 4, 3, 2, 3, 1},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.adapter) + " " + std::to_string(c.cw) + "x" + std::to_string(c.ch) +
                 " XD " + std::to_string(c.xd) + " YD " + std::to_string(c.yd) + " YS " +
                 std::to_string(c.ys));
    ScriptedProgram p("");
    StartOn(p, c.adapter, c.cw, c.ch);
    p->font.current.XD = c.xd;
    p->font.current.YD = c.yd;
    p->display.YS = c.ys;
    Open(p);
    const design::DotGeometry& g = p->design.geometry;
    EXPECT_EQ(g.DotWidth, c.width);
    EXPECT_EQ(g.DotHeight, c.height);
    EXPECT_EQ(g.DotPitchX, c.pitchX);
    EXPECT_EQ(g.DotPitchY, c.pitchY);
    EXPECT_EQ(g.PinOffsetX, c.pin);
    EXPECT_EQ(g.PinOffsetY, c.pin);
    EXPECT_EQ(p->display.YS, c.ys);
    // The grid and its border stay inside the grid area.
    EXPECT_GE(g.GridLeft, 1);
    EXPECT_GE(g.GridTop, 1);
    EXPECT_LE(g.GridLeft + g.DotWidth + g.LastViewColumn * g.DotPitchX, p->display.GridAreaRight);
    EXPECT_LE(g.GridTop + g.DotHeight + g.LastViewRow * g.DotPitchY, p->display.GridAreaBottom);
  }
}

TEST(DotGeometry, EgaExampleCentresTheGrid) {
  ScriptedProgram p("");
  StartOn(p, "EGA");
  Open(p);
  const design::DotGeometry& g = p->design.geometry;
  EXPECT_EQ(g.ViewColumns, 16);
  EXPECT_EQ(g.ViewRows, 16);
  EXPECT_EQ(g.GridLeft, 151);
  EXPECT_EQ(g.GridTop, 70);
  // A character larger than the area is shown in part: 41 columns of 12 pixels.
  ScriptedProgram large("");
  StartOn(large, "EGA", 100, 100);
  large->display.YS = 12;
  Open(large);
  EXPECT_EQ(large->design.geometry.ViewColumns, 41);
  EXPECT_EQ(large->design.geometry.ViewRows, 27);
}

TEST(DotGeometry, ZeroSizesAndDensitiesBecomeOne) {
  ScriptedProgram p("");
  StartOn(p, "VGA");
  font::CurrentCharacter& c = p->font.current;
  c.CW = 0, c.CH = 0, c.XD = 0, c.YD = 0;
  design::ComputeDotGeometry(*p);
  EXPECT_EQ(c.CW, 1);
  EXPECT_EQ(c.CH, 1);
  EXPECT_EQ(c.XD, 1);
  EXPECT_EQ(c.YD, 1);
  EXPECT_EQ(c.LastColumn, 0);
  EXPECT_EQ(p->design.geometry.ViewColumns, 1);
}

TEST(DotGeometry, PicturesFollowThePatternOfTheDotHeight) {
  struct Pattern {
    int16_t ys;
    std::array<int, 12> rowWidths;
  };
  const Pattern patterns[] = {
      {12, {5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5, 0}},
      {11, {5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5}},
      {10, {3, 7, 7, 9, 9, 9, 7, 7, 3, 0}},
      {8, {3, 5, 7, 7, 7, 5, 3, 0}},
      {7, {3, 5, 7, 7, 7, 5, 3}},
      {6, {3, 5, 5, 5, 3, 0}},
      {4, {3, 3, 3, 0}},
      {3, {3, 3, 3}},
  };
  for (const Pattern& pattern : patterns) {
    SCOPED_TRACE("YS " + std::to_string(pattern.ys));
    ScriptedProgram p("");
    StartOn(p, "VGA");
    p->display.YS = pattern.ys;
    Open(p);
    const design::DotGeometry& g = p->design.geometry;
    const uint8_t dot = static_cast<uint8_t>(p->display.Q2), pen = static_cast<uint8_t>(p->display.Q3);
    ASSERT_EQ(g.DotImage.width, pattern.ys);
    ASSERT_EQ(g.DotImage.height, pattern.ys);
    const auto at = [&](const platform::SavedPicture& picture, int x, int y) {
      return picture.pixels[static_cast<size_t>(y * picture.width + x)];
    };
    int penPixels = 0;
    for (int y = 0; y < pattern.ys; ++y) {
      int width = 0;
      for (int x = 0; x < pattern.ys; ++x) {
        width += at(g.DotImage, x, y) == dot;
        EXPECT_EQ(at(g.EraseImage, x, y), 0);
        const bool inSquare = std::abs(x - g.PinOffsetX) <= 1 && std::abs(y - g.PinOffsetY) <= 1;
        EXPECT_EQ(at(g.PenImage, x, y), inSquare ? pen : 0) << x << "," << y;
        penPixels += inSquare;
      }
      EXPECT_EQ(width, pattern.rowWidths[static_cast<size_t>(y)]) << "row " << y;
    }
    EXPECT_EQ(penPixels, 9);
    EXPECT_EQ(at(g.DotImage, g.PinOffsetX, g.PinOffsetY), dot);
  }
}

TEST(DotGeometry, PaletteAndTheTwoColourDisplaysColours) {
  ScriptedProgram colour("");
  StartOn(colour, "EGA");
  Open(colour);
  const auto& palette = colour->platform.graphics.palette;
  EXPECT_EQ((std::array<int, 4>{palette[0], palette[1], palette[2], palette[3]}),
            (std::array<int, 4>{0, 3, 5, 15}));
  EXPECT_EQ(colour->platform.graphics.colour, 3);

  for (const char* adapter : {"MCGA", "HercMono"}) {
    SCOPED_TRACE(adapter);
    ScriptedProgram p("");
    StartOn(p, adapter);
    design::DisplaySettings& d = p->display;
    d.Q0 = 4, d.Q1 = 5, d.Q2 = 6, d.Q3 = 7;
    design::ComputeDotGeometry(*p);  // closed: the colours stay
    EXPECT_EQ(d.Q1, 5);
    Open(p);
    EXPECT_EQ((std::array<int, 4>{d.Q0, d.Q1, d.Q2, d.Q3}), (std::array<int, 4>{0, 1, 1, 1}));
    EXPECT_EQ(p->platform.graphics.model, platform::ColourModel::TwoColour);
  }
}

}  // namespace
