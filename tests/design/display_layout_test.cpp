#include "design/display_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  int16_t driver, mode;
  uint16_t maxX, maxY;
  uint8_t highestColour;
  bool monochrome;
  uint16_t textMode, gridWidth, gridHeight, textSize;
  uint8_t highestPalette;
};

void ExpectRow(const design::DisplaySettings& d, const Row& r) {
  SCOPED_TRACE("driver " + std::to_string(r.driver));
  EXPECT_EQ(d.GraphicsMode, r.mode);
  EXPECT_EQ(d.ScreenMaxX, r.maxX);
  EXPECT_EQ(d.ScreenMaxY, r.maxY);
  EXPECT_EQ(d.HighestColour, r.highestColour);
  EXPECT_EQ(d.MonochromeDisplay, r.monochrome);
  EXPECT_EQ(d.TextScreenMode, r.textMode);
  EXPECT_EQ(d.GridAreaWidth, r.gridWidth);
  EXPECT_EQ(d.GridAreaHeight, r.gridHeight);
  EXPECT_EQ(d.GridAreaRight, r.gridWidth - 1);
  EXPECT_EQ(d.GridAreaBottom, r.gridHeight - 1);
  EXPECT_EQ(d.StatusTextSize, r.textSize);
  EXPECT_EQ(d.HighestPalette, r.highestPalette);
  EXPECT_TRUE(d.GraphicsAvailable);
}

TEST(DisplayLayout, EveryAdapterRow) {
  const Row rows[] = {
      {1, 3, 319, 199, 3, false, 3, 248, 189, 4, 3},
      {2, 5, 639, 479, 0, true, 3, 496, 463, 6, 0},
      {3, 1, 639, 349, 15, false, 3, 496, 333, 6, 0},
      {4, 1, 639, 349, 3, false, 3, 496, 333, 6, 0},
      {5, 3, 639, 349, 0, true, 7, 496, 333, 6, 0},
      {6, 0, 639, 479, 255, false, 3, 496, 463, 6, 0},
      {7, 0, 719, 347, 0, true, 7, 576, 331, 6, 0},
      {8, 5, 639, 399, 0, true, 3, 496, 383, 6, 0},
      {9, 2, 639, 479, 15, false, 3, 496, 463, 6, 0},
      {10, 0, 719, 349, 0, true, 3, 576, 333, 6, 0},
  };
  for (const Row& r : rows) {
    design::DisplaySettings d;
    d.GraphicsDriver = r.driver;
    d.GraphicsMode = 77;  // the adapter's own mode replaces any earlier one
    design::ComputeGraphicsLayout(d);
    ExpectRow(d, r);
  }
}

TEST(DisplayLayout, UnknownDriverKeepsTheScreen) {
  for (int driver : {0, 11, -2}) {
    design::DisplaySettings d;
    d.GraphicsDriver = 7;
    design::ComputeGraphicsLayout(d);
    d.GraphicsDriver = static_cast<int16_t>(driver);
    design::ComputeGraphicsLayout(d);
    EXPECT_FALSE(d.GraphicsAvailable) << driver;
    EXPECT_EQ(d.ScreenMaxX, 719) << driver;
    EXPECT_EQ(d.GridAreaWidth, 576) << driver;
    EXPECT_EQ(d.TextScreenMode, 7) << driver;
  }
}

TEST(DisplayLayout, CgaPaletteChoice) {
  design::DisplaySettings d;
  d.GraphicsDriver = 1;
  design::ComputeGraphicsLayout(d);

  ASSERT_TRUE(design::ChooseCgaPalette(d, 4));
  ExpectRow(d, {1, 4, 639, 199, 0, true, 3, 568, 189, 4, 3});
  ASSERT_TRUE(design::ChooseCgaPalette(d, 1));
  ExpectRow(d, {1, 1, 319, 199, 3, false, 3, 248, 189, 4, 3});

  EXPECT_FALSE(design::ChooseCgaPalette(d, 5));
  EXPECT_EQ(d.GraphicsMode, 1);

  design::DisplaySettings vga;
  vga.GraphicsDriver = 9;
  design::ComputeGraphicsLayout(vga);
  EXPECT_FALSE(design::ChooseCgaPalette(vga, 0));  // no palettes outside CGA
  EXPECT_EQ(vga.GraphicsMode, 2);
}

TEST(DisplayLayout, AdapterNames) {
  struct Spelling {
    const char* text;
    int16_t driver;  // 0: not accepted
  };
  const Spelling spellings[] = {
      {"CGA", 1},     {"cga", 1},      {"Cga", 0},       {"EGAMono", 5}, {"EGAMONO", 5},
      {"egamono", 5}, {"EgaMono", 0},  {"HERCMONO", 7},  {"ibm8514", 6}, {"IBM8514", 6},
      {"PC3270", 10}, {"none", -2},    {"NONE", -2},     {"None", 0},    {"", 0},
      {"VGA ", 0},
  };
  for (const Spelling& s : spellings) {
    std::optional<int16_t> driver = design::AdapterNumber(s.text);
    EXPECT_EQ(driver.value_or(0), s.driver) << '"' << s.text << '"';
  }
  EXPECT_EQ(design::AdapterName(8), "ATT400");
  EXPECT_EQ(design::AdapterName(0), "NONE");
  EXPECT_EQ(design::AdapterName(-2), "NONE");
}

TEST(DisplayLayout, DetectionTakesTheNamedAdapter) {
  design::DisplaySettings d;
  design::DetectGraphicsAdapter(d, "");
  EXPECT_EQ(d.GraphicsDriver, 9);
  EXPECT_EQ(d.GraphicsMode, 2);

  design::DetectGraphicsAdapter(d, "HercMono");
  EXPECT_EQ(d.GraphicsDriver, 7);
  EXPECT_EQ(d.GraphicsMode, 0);
  EXPECT_EQ(d.TextScreenMode, 7);

  design::DetectGraphicsAdapter(d, "NONE");
  EXPECT_EQ(d.GraphicsDriver, -2);
  EXPECT_FALSE(d.GraphicsAvailable);

  design::DetectGraphicsAdapter(d, "cga");  // detection makes graphics available again
  EXPECT_TRUE(d.GraphicsAvailable);
  EXPECT_EQ(d.GraphicsMode, 3);
}

}  // namespace
