/*
 * Draws on an in-memory surface and reads the result back. Entering a graphics mode gives the
 * surface one byte per pixel, and drawing calls then take coordinates relative to the viewport,
 * while the pixel buffer is indexed by full-screen position. The geometry tests reduce the buffer
 * to a bounding box and a pixel count, which are compared with expected values. Beside the pixels
 * the surface keeps a list of the texts drawn, and the last tests check when an entry leaves that
 * list and how the list is printed.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using platform::ColourModel;
using platform::GraphicsSurface;
using platform::PutMode;

// The surface comes back already in graphics mode, because the pixel buffer has no usable size
// before EnterGraphicsMode.
GraphicsSurface Screen(int width, int height, ColourModel model = ColourModel::Sixteen) {
  GraphicsSurface g;
  platform::EnterGraphicsMode(g, width, height, model, 0, "VGA");
  return g;
}

// The full-screen rectangle holding every pixel that is not (or, with zero false, that
// is) 0, and how many there are.
struct Extent {
  // The bounds start inverted so that the first pixel found sets all four through min and max.
  // With no pixel found they stay as they are, so a drawing that leaves no mark compares equal to
  // Extent{}, written {} in the case table.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, count = 0;
  bool operator==(const Extent&) const = default;
};

// The test (pixel == 0) == zero picks non-zero pixels by default and zero pixels when zero is
// true. The second form measures what a clearing call has wiped from a filled screen.
Extent ExtentOf(const GraphicsSurface& g, bool zero = false) {
  Extent e;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if ((g.pixels[static_cast<size_t>(y * g.width + x)] == 0) == zero) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        ++e.count;
      }
  return e;
}

// Assigning the buffer's own size changes the values but keeps the length that the mode gave it.
void FillScreen(GraphicsSurface& g, uint8_t value) { g.pixels.assign(g.pixels.size(), value); }

platform::SavedPicture Picture(int width, int height, uint8_t value) {
  return {width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), value)};
}

TEST(GraphicsSurface, DrawsRelativeToTheViewportAndClipsToIt) {
  struct Case {
    const char* what;
    bool clip;
    void (*draw)(GraphicsSurface&);
    bool clears;  // the drawing clears to 0 on a screen filled with 1
    Extent expected;
  };
  // The viewport covers columns and rows 10 to 19 of a 40x30 screen, so viewport (0, 0) is screen
  // (10, 10). The line from -5 to 30 spans screen columns 5 to 40: clipped it keeps 10 to 19, 10
  // pixels, and unclipped it still stops at the screen's last column, 39, which leaves 35. The bar
  // from (-3, -3) to (4, 4) keeps screen 10 to 14 both ways, 25 pixels. Crossed corners are put in
  // order: 9 and 7 give columns 17 to 19.
  const Case cases[] = {
      {"pixel at the origin", true, [](GraphicsSurface& g) { platform::PutPixel(g, 0, 0, 3); }, false,
       {10, 10, 10, 10, 1}},
      {"pixel beyond the viewport", true, [](GraphicsSurface& g) { platform::PutPixel(g, 10, 0, 3); }, false,
       {}},
      {"pixel beyond the viewport, no clipping", false,
       [](GraphicsSurface& g) { platform::PutPixel(g, 10, 0, 3); }, false, {20, 10, 20, 10, 1}},
      {"line across", true, [](GraphicsSurface& g) { platform::Line(g, -5, 5, 30, 5); }, false,
       {10, 15, 19, 15, 10}},
      {"line across, no clipping", false, [](GraphicsSurface& g) { platform::Line(g, -5, 5, 30, 5); }, false,
       {5, 15, 39, 15, 35}},
      {"diagonal line, far-off ends", true,
       [](GraphicsSurface& g) { platform::Line(g, -1000000000, -1000000000, 1000000000, 1000000000); },
       false, {10, 10, 19, 19, 10}},
      {"bar over a corner", true, [](GraphicsSurface& g) { platform::Bar(g, -3, -3, 4, 4); }, true,
       {10, 10, 14, 14, 25}},
      {"bar with crossed corners", true, [](GraphicsSurface& g) { platform::Bar(g, 9, 9, 7, 8); }, true,
       {17, 18, 19, 19, 6}},
      {"picture over a corner", true,
       [](GraphicsSurface& g) { platform::PutPicture(g, 8, 8, Picture(3, 3, 7), PutMode::Copy); }, false,
       {18, 18, 19, 19, 4}},
      {"clear viewport", false, [](GraphicsSurface& g) { platform::ClearViewport(g); }, true,
       {10, 10, 19, 19, 100}},
  };
  for (const Case& c : cases) {
    GraphicsSurface g = Screen(40, 30);
    // Bars and ClearViewport write 0, which cannot be seen on a fresh screen, so these cases start
    // from a screen full of 1 and count the zeros.
    if (c.clears) FillScreen(g, 1);
    platform::SetViewport(g, 10, 10, 19, 19, c.clip);
    c.draw(g);
    EXPECT_EQ(ExtentOf(g, c.clears), c.expected) << c.what;
  }
}

TEST(GraphicsSurface, LinesIncludeBothEndsInEitherDirection) {
  // The pairs cover a flat slope, the same line reversed, a vertical line, a single point and a
  // steep line that rises.
  const int ends[][4] = {{2, 3, 9, 6}, {9, 6, 2, 3}, {4, 1, 4, 8}, {7, 7, 7, 7}, {1, 9, 6, 0}};
  for (const auto& e : ends) {
    GraphicsSurface g = Screen(12, 12);
    platform::SetColour(g, 5);
    platform::Line(g, e[0], e[1], e[2], e[3]);
    EXPECT_EQ(platform::GetPixel(g, e[0], e[1]), 5);
    EXPECT_EQ(platform::GetPixel(g, e[2], e[3]), 5);
    // For (2, 3) to (9, 6) the longer axis takes 7 steps, so 8 pixels are expected. A gap or a
    // doubled step along the line would change the count. The single point takes 0 steps and still
    // draws 1 pixel.
    const int steps = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
    EXPECT_EQ(ExtentOf(g).count, steps + 1) << "one pixel per step of the longer axis";
  }
}

TEST(GraphicsSurface, PicturesCombineByCopyXorAndOr) {
  GraphicsSurface g = Screen(16, 16);
  // Since 7 and 16 have no common factor, the 16 columns get 16 different rows, which scatters the
  // values 0 to 3 over the screen.
  for (int i = 0; i < 16; ++i) platform::PutPixel(g, i, (i * 7) % 16, static_cast<uint8_t>(i % 4));
  const std::vector<uint8_t> before = g.pixels;
  platform::SavedPicture pattern = Picture(5, 4, 0);
  // The values run 1, 2, 3 and are never 0, so the first XOR changes each pixel under the pattern
  // and the second has something to undo.
  for (size_t i = 0; i < pattern.pixels.size(); ++i) pattern.pixels[i] = static_cast<uint8_t>(i % 3 + 1);
  platform::PutPicture(g, 3, 2, pattern, PutMode::Xor);
  EXPECT_NE(g.pixels, before);
  platform::PutPicture(g, 3, 2, pattern, PutMode::Xor);
  EXPECT_EQ(g.pixels, before) << "XOR twice restores";

  GraphicsSurface h = Screen(4, 4);
  platform::PutPixel(h, 1, 1, 1);
  // The pixel already holding 1 becomes 1 | 2 = 3, while its empty neighbour becomes 0 | 2 = 2.
  platform::PutPicture(h, 1, 1, Picture(2, 1, 2), PutMode::Or);
  EXPECT_EQ(platform::GetPixel(h, 1, 1), 3);
  EXPECT_EQ(platform::GetPixel(h, 2, 1), 2);
  // Copy writes a 0 like any other value; it is not treated as transparent.
  platform::PutPicture(h, 1, 1, Picture(1, 1, 0), PutMode::Copy);
  EXPECT_EQ(platform::GetPixel(h, 1, 1), 0);

  // The corners are inclusive: columns 3 to 7 make a width of 5 and rows 2 to 5 a height of 4. By
  // now the two XORs have cancelled out, so the area holds the scattered pixels again, among them
  // (5, 3) with 1 and (3, 5) with 3.
  const platform::SavedPicture saved = platform::GetPicture(g, 3, 2, 7, 5);
  ASSERT_EQ(saved.width, 5);
  ASSERT_EQ(saved.height, 4);
  GraphicsSurface copy = Screen(16, 16);
  platform::PutPicture(copy, 3, 2, saved, PutMode::Copy);
  for (int y = 2; y <= 5; ++y)
    for (int x = 3; x <= 7; ++x) EXPECT_EQ(platform::GetPixel(copy, x, y), platform::GetPixel(g, x, y));
}

TEST(GraphicsSurface, ViewportsOffTheScreenNeverWriteOutside) {
  // In order: larger than the screen, partly past its lower right, wholly off its upper left,
  // crossed corners, and the limits of int.
  const int viewports[][4] = {{-20, -20, 50, 50}, {30, 25, 80, 90}, {-100, -100, -50, -50}, {5, 5, 2, 2},
                              {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
  for (const auto& v : viewports)
    for (const bool clip : {true, false}) {
      GraphicsSurface g = Screen(40, 30);
      platform::SetViewport(g, v[0], v[1], v[2], v[3], clip);
      platform::SetTextSize(g, 6);
      // Adding a viewport origin to INT_MIN or INT_MAX can leave the range of int, so drawing code
      // has to widen or clamp such coordinates before it does arithmetic on them. The values 0 and
      // 39 mix in ordinary positions, 39 being the last column.
      const int far[] = {INT_MIN, -1000, -1, 0, 39, 1000, INT_MAX};
      for (const int a : far)
        for (const int b : far) {
          platform::PutPixel(g, a, b, 9);
          // Swapping the two values gives lines that run from one extreme to the other, where the
          // difference between the ends is itself too large for an int.
          platform::Line(g, a, b, b, a);
          platform::Line(g, 0, 0, a, b);
          platform::Bar(g, a, b, 3, 3);
          platform::PutPicture(g, a, b, Picture(50, 40, 2), PutMode::Xor);
          platform::OutTextXY(g, a, b, "RESIZE CMDS:");
          (void)platform::GetPicture(g, a, b, b, a);
          (void)platform::GetPixel(g, a, b);
        }
      platform::ClearViewport(g);
      // Drawing never resizes the buffer: it still holds one byte for each of the 40 x 30 pixels.
      EXPECT_EQ(g.pixels.size(), 40u * 30u);
    }
}

TEST(GraphicsSurface, ShownColoursFollowTheColourModel) {
  struct Case {
    ColourModel model;
    uint8_t cgaPalette;
    int paletteEntry;  // -1: none set
    uint8_t pcColour;
    uint8_t value;
    uint32_t expected;
  };
  // With two colours, each non-zero value tried shows white. CGA value 0 shows palette entry 0, so
  // setting that entry to PC colour 1 turns the background blue, while values 1 to 3 depend on the
  // chosen CGA palette. With sixteen colours, value 17 shows the same as value 1, here changed to
  // yellow through the palette. In the 256-colour rows, 16 and 31 are the black and white ends of
  // a grey run, and 32 begins the hues with pure blue.
  const Case cases[] = {
      {ColourModel::TwoColour, 0, -1, 0, 0, 0x000000},
      {ColourModel::TwoColour, 0, -1, 0, 1, 0xFFFFFF},
      {ColourModel::TwoColour, 0, -1, 0, 200, 0xFFFFFF},
      {ColourModel::Cga, 0, -1, 0, 0, 0x000000},
      {ColourModel::Cga, 0, 0, 1, 0, 0x0000AA},  // the background is entry 0
      {ColourModel::Cga, 0, -1, 0, 1, 0x55FF55},
      {ColourModel::Cga, 0, -1, 0, 3, 0xFFFF55},
      {ColourModel::Cga, 1, -1, 0, 2, 0xFF55FF},
      {ColourModel::Cga, 2, -1, 0, 3, 0xAA5500},
      {ColourModel::Cga, 3, -1, 0, 1, 0x00AAAA},
      {ColourModel::Cga, 3, -1, 0, 3, 0xAAAAAA},
      {ColourModel::Sixteen, 0, -1, 0, 6, 0xAA5500},
      {ColourModel::Sixteen, 0, -1, 0, 8, 0x555555},
      {ColourModel::Sixteen, 0, 1, 14, 1, 0xFFFF55},
      {ColourModel::Sixteen, 0, 1, 14, 17, 0xFFFF55},
      {ColourModel::TwoFiftySix, 0, -1, 0, 9, 0x5555FF},
      {ColourModel::TwoFiftySix, 0, -1, 0, 16, 0x000000},
      {ColourModel::TwoFiftySix, 0, -1, 0, 19, 0x2D2D2D},
      {ColourModel::TwoFiftySix, 0, -1, 0, 31, 0xFFFFFF},
      {ColourModel::TwoFiftySix, 0, -1, 0, 32, 0x0000FF},
      {ColourModel::TwoFiftySix, 0, -1, 0, 33, 0x4100FF},
      {ColourModel::TwoFiftySix, 0, -1, 0, 40, 0xFF0000},
      {ColourModel::TwoFiftySix, 0, -1, 0, 56, 0x7D7DFF},
      {ColourModel::TwoFiftySix, 0, -1, 0, 104, 0x000071},
      {ColourModel::TwoFiftySix, 0, -1, 0, 176, 0x000041},
      {ColourModel::TwoFiftySix, 0, -1, 0, 247, 0x2D3141},
      {ColourModel::TwoFiftySix, 0, -1, 0, 248, 0x000000},
  };
  for (const Case& c : cases) {
    GraphicsSurface g;
    platform::EnterGraphicsMode(g, 8, 8, c.model, c.cgaPalette, "CGA");
    if (c.paletteEntry >= 0) platform::SetPaletteEntry(g, c.paletteEntry, c.pcColour);
    // The casts matter in the message: a uint8_t would be streamed as a character, not as a
    // number.
    EXPECT_EQ(platform::ShownColour(g, c.value), c.expected)
        << "model " << int(c.model) << " palette " << int(c.cgaPalette) << " value " << int(c.value);
  }
}

TEST(StrokedText, StaysInsideItsBoxAndFillsItsHeight) {
  std::string printable;
  // The loop ends with c at 127, which still fits a signed char, so it terminates whether char is
  // signed or not.
  for (char c = ' '; c <= '~'; ++c) printable += c;
  // The box starts one row below the anchor; capitals reach its top row, descenders its
  // bottom row.
  const std::string texts[] = {"RESIZE CMDS:", "Agjy([|])_", printable};
  for (const int size : {4, 6})
    for (const std::string& text : texts) {
      // Of the three texts, the capitals alone lack a 'g'. That text need only stay above the
      // box's bottom row, while the other two must reach it.
      const bool descends = text.find('g') != std::string::npos;
      GraphicsSurface g = Screen(1000, 40);
      platform::SetTextSize(g, size);
      // With the viewport at (3, 2), the anchor (7, 9) lies at screen (10, 11). The box therefore
      // starts at column 10 and, one row below the anchor, at row 12, the figures used in the
      // checks below.
      platform::SetViewport(g, 3, 2, 999, 39, true);
      platform::OutTextXY(g, 7, 9, text);
      const int width = platform::TextWidth(g, text), height = platform::TextHeight(g, text);
      const Extent drawn = ExtentOf(g);
      EXPECT_GE(drawn.left, 10) << size << " " << text;
      EXPECT_LE(drawn.right, 10 + width - 1) << size << " " << text;
      EXPECT_EQ(drawn.top, 12) << size << " " << text;
      EXPECT_LE(drawn.bottom, 12 + height - 1) << size << " " << text;
      if (descends) {
        EXPECT_EQ(drawn.bottom, 12 + height - 1) << size << " " << text;
      }
    }
}

// A text cut by the viewport on any side keeps exactly the pixels of the whole text that
// lie inside it.
TEST(StrokedText, ClippingKeepsThePixelsOfTheWholeTextInside) {
  const std::string text = "Agjy([|])_ RESIZE CMDS:";
  struct Cut {
    int left, top, right, bottom;
  };
  // The first cut is the whole screen and must change nothing. The next four trim the left, right,
  // top and bottom in turn, the sixth leaves a small window inside the text, and the last is a
  // single column.
  const Cut cuts[] = {{0, 0, 199, 39}, {13, 0, 199, 39}, {0, 0, 57, 39}, {0, 14, 199, 39},
                      {0, 0, 199, 16}, {21, 13, 40, 15}, {30, 12, 30, 30}};
  for (const int size : {1, 4, 6, 10}) {
    GraphicsSurface whole = Screen(200, 40);
    platform::SetTextSize(whole, size);
    platform::OutTextXY(whole, 10, 11, text);
    // A blank reference would make the pixel comparisons below pass without testing anything.
    ASSERT_GT(ExtentOf(whole).count, 0);
    for (const Cut& cut : cuts) {
      GraphicsSurface g = Screen(200, 40);
      platform::SetTextSize(g, size);
      platform::SetViewport(g, cut.left, cut.top, cut.right, cut.bottom, true);
      // Taking off the cut's origin keeps the text at the same screen position in both drawings.
      // With the cut starting at column 13, x becomes 10 - 13 = -3, and 13 - 3 is column 10 again.
      platform::OutTextXY(g, 10 - cut.left, 11 - cut.top, text);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
          const bool inside = x >= cut.left && x <= cut.right && y >= cut.top && y <= cut.bottom;
          const size_t at = static_cast<size_t>(y * 200 + x);
          // ASSERT stops at the first wrong pixel; a shifted glyph would otherwise report a
          // failure for many of the 8000 positions.
          ASSERT_EQ(g.pixels[at], inside ? whole.pixels[at] : 0)
              << "size " << size << " cut " << cut.left << "," << cut.top << " at " << x << "," << y;
        }
    }
  }
}

TEST(StrokedText, FitsThePanelLines) {
  GraphicsSurface g = Screen(320, 200, ColourModel::Cga);
  platform::SetTextSize(g, 4);
  // A height of 7 leaves one free row between lines set 8 rows apart.
  EXPECT_EQ(platform::TextHeight(g, "A"), 7);  // an 8-pixel line on CGA
  // 72 pixels is the width of a viewport from column 248 to 319, the one used for this caption in
  // TextFormListsThemByRowThenColumn.
  EXPECT_LE(platform::TextWidth(g, "RESIZE CMDS:"), 72);
  platform::SetTextSize(g, 6);
  EXPECT_EQ(platform::TextHeight(g, "A"), 11);  // a 14-pixel line elsewhere
  EXPECT_LE(platform::TextWidth(g, "RESIZE CMDS:"), 144);
}

TEST(StrokedText, CharactersWithoutGlyphsAreBlanks) {
  GraphicsSurface g = Screen(100, 20);
  platform::SetTextSize(g, 6);
  platform::OutTextXY(g, 0, 0, "\x01\x7f\xff");
  EXPECT_EQ(ExtentOf(g).count, 0);
  // Characters without a glyph still take up room, each as much as a space, so the text after them
  // keeps its place.
  EXPECT_EQ(platform::TextWidth(g, "\x01\x7f\xff"), 3 * platform::TextWidth(g, " "));
  EXPECT_GT(platform::TextWidth(g, " "), 0);
}

TEST(ShownTexts, LeaveWhenBarsPicturesOrTextsCoverTheirCorner) {
  struct Case {
    const char* what;
    void (*draw)(GraphicsSurface&);
    bool stays;
  };
  // "FILL" is anchored at (20, 10), and its ink starts one row lower, so the pixel that decides is
  // (20, 11). A bar ending at row 10 or starting at column 21 misses it. The 2x2 picture at (19,
  // 10) covers columns 19 to 20 and rows 10 to 11, and so removes the text even though it XORs
  // with 0 and changes no pixel. Lines and single pixels leave the list alone.
  const Case cases[] = {
      {"line over the corner", [](GraphicsSurface& g) { platform::Line(g, 0, 0, 60, 60); }, true},
      {"pixel on the corner", [](GraphicsSurface& g) { platform::PutPixel(g, 20, 10, 1); }, true},
      {"bar over the corner", [](GraphicsSurface& g) { platform::Bar(g, 15, 5, 20, 11); }, false},
      {"bar over the anchor only", [](GraphicsSurface& g) { platform::Bar(g, 15, 5, 20, 10); }, true},
      {"bar over the rest", [](GraphicsSurface& g) { platform::Bar(g, 21, 11, 60, 30); }, true},
      {"clipped bar short of the corner",
       [](GraphicsSurface& g) {
         // Unclipped, this bar would cover columns 11 to 31 and rows 0 to 20, the deciding pixel
         // included. Clipping starts it at column 21, and it is the clipped area that counts.
         platform::SetViewport(g, 21, 0, 99, 99, true);
         platform::Bar(g, -10, 0, 10, 20);
       },
       true},
      {"picture over the corner",
       [](GraphicsSurface& g) { platform::PutPicture(g, 19, 10, Picture(2, 2, 0), PutMode::Xor); }, false},
      {"text over the corner", [](GraphicsSurface& g) { platform::OutTextXY(g, 18, 8, "AB"); }, false},
      // The new text's ink, rows y + 1 to y + 11, decides.
      {"text whose ink ends on the corner's row", [](GraphicsSurface& g) { platform::OutTextXY(g, 18, 0, "AB"); },
       false},
      {"text whose ink ends above the corner", [](GraphicsSurface& g) { platform::OutTextXY(g, 18, -1, "AB"); },
       true},
      {"text whose ink starts on the corner's row",
       [](GraphicsSurface& g) { platform::OutTextXY(g, 18, 10, "AB"); }, false},
      {"clearing the viewport", [](GraphicsSurface& g) { platform::ClearViewport(g); }, false},
  };
  for (const Case& c : cases) {
    GraphicsSurface g = Screen(100, 50);
    platform::SetTextSize(g, 6);
    platform::OutTextXY(g, 20, 10, "FILL");
    ASSERT_EQ(g.texts.size(), 1u);
    c.draw(g);
    // The entry is looked up by its text because drawing "AB" may add an entry of its own, so the
    // size of the list does not tell whether "FILL" stayed.
    const bool stays = std::any_of(g.texts.begin(), g.texts.end(),
                                   [](const platform::ShownText& t) { return t.text == "FILL"; });
    EXPECT_EQ(stays, c.stays) << c.what;
  }
  GraphicsSurface g = Screen(100, 50);
  platform::OutTextXY(g, 20, 10, "FILL");
  // Entering a mode again, even the same one, starts with an empty list.
  platform::EnterGraphicsMode(g, 100, 50, ColourModel::Sixteen, 0, "VGA");
  EXPECT_TRUE(g.texts.empty());
}

TEST(ShownTexts, TextFormListsThemByRowThenColumn) {
  GraphicsSurface g;
  platform::EnterGraphicsMode(g, 320, 200, ColourModel::Cga, 3, "CGA");
  platform::SetTextSize(g, 4);
  platform::SetViewport(g, 248, 0, 319, 199, true);
  platform::SetColour(g, 2);
  // "SIZE" is drawn before "X" on the same row but listed after it, which shows that the column
  // decides and not the order of drawing.
  platform::OutTextXY(g, 10, 16, "SIZE");
  platform::OutTextXY(g, 2, 16, "X");
  platform::SetColour(g, 1);
  platform::OutTextXY(g, 2, 0, "RESIZE CMDS:");
  // The last two bytes are each listed as a space. A newline copied as it is would split the entry
  // over two lines of the form.
  platform::OutTextXY(g, 2, 8, "caf\xe9\n");
  // 248 + 100 is column 348, past the viewport's right edge at 319, so nothing is listed.
  platform::OutTextXY(g, 100, 8, "clipped away");
  // Its corner falls on column 247, one left of the viewport. The text is left out although the
  // rest of it reaches inside.
  platform::OutTextXY(g, -1, 24, "corner clipped");
  platform::SetViewport(g, 0, 0, 319, 199, true);
  platform::OutTextXY(g, 0, 189, "Bottom line");
  // Listed at the anchor when the ink's corner, one row lower, is on the screen.
  platform::OutTextXY(g, 100, -1, "ink from row 0");
  // The ink would start at row 200, one below the last row of the screen.
  platform::OutTextXY(g, 0, 199, "ink below the screen");
  platform::SetViewport(g, 0, 100, 319, 120, true);
  // The anchor is at row 100 + 20 = 120, the viewport's last row, so the ink starts at 121 and is
  // clipped.
  platform::OutTextXY(g, 0, 20, "ink below the viewport");
  // After the heading, each line gives the anchor's column and row in full-screen coordinates, the
  // colour and the text. "X" at viewport column 2 is thus listed at 248 + 2 = 250.
  EXPECT_EQ(platform::GraphicsTextForm(g),
            "graphics 320x200 CGA\n"
            "100 -1 1 ink from row 0\n"
            "250 0 1 RESIZE CMDS:\n"
            "250 8 1 caf  \n"
            "250 16 2 X\n"
            "258 16 2 SIZE\n"
            "0 189 1 Bottom line\n");
}

}  // namespace
