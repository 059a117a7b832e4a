#include "platform/stroke_font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "hershey_simplex.h"  // generated at build time from hershey-fonts-data

namespace platform {
namespace {

// The text box spans the glyphs from the capital line down to the descenders; the few
// strokes that reach higher (brackets, accents) are held at the capital line.
constexpr int kTop = -12, kBottom = 16;
constexpr int kSpan = kBottom - kTop;
constexpr int kSmallest = 1, kLargest = 10;

int ClampSize(int size) { return std::clamp(size, kSmallest, kLargest); }

// Font units to pixels, rounded: (pixel height - 1) pixels per kSpan units, the same
// scale across as down.
int Scale(int size, int units) {
  const int steps = StrokeTextHeight(size) - 1;
  return (2 * units * steps + kSpan) / (2 * kSpan);
}

// The glyph of a character; space for those the font does not have.
int GlyphOf(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 32 && code <= 126 ? code - 32 : 0;
}

int Advance(int size, int glyph) {
  return Scale(size, hershey::kBounds[glyph][1] - hershey::kBounds[glyph][0]);
}

// The strokes of a glyph as lines, its box's top-left corner at (left, top).
void StrokeGlyph(GraphicsSurface& g, int left, int top, int size, int glyph) {
  const int advance = Advance(size, glyph), bottom = StrokeTextHeight(size) - 1;
  const int origin = hershey::kBounds[glyph][0];
  bool penDown = false;
  int lastX = 0, lastY = 0;
  for (int i = hershey::kFirst[glyph]; advance > 0 && i < hershey::kFirst[glyph + 1]; ++i) {
    const int8_t* point = hershey::kPoints[i];
    if (point[0] == hershey::kPenUp) {
      penDown = false;
      continue;
    }
    const int px = left + std::clamp(Scale(size, point[0] - origin), 0, advance - 1);
    const int py = top + std::clamp(Scale(size, std::clamp<int>(point[1], kTop, kBottom) - kTop), 0, bottom);
    if (penDown) Line(g, lastX, lastY, px, py);
    lastX = px, lastY = py, penDown = true;
  }
}

// Each glyph's ink at one size, found once by stroking it on a surface of its own box:
// a line's pixels depend only on where its ends lie from each other, and clipping only
// drops some of them, so the runs drawn anywhere give the pixels the strokes would.
std::vector<InkRun> InkRuns(int size, int glyph) {
  GraphicsSurface box;
  const int width = Advance(size, glyph), height = StrokeTextHeight(size);
  EnterGraphicsMode(box, width, height, ColourModel::TwoColour, 0, "");
  StrokeGlyph(box, 0, 0, size, glyph);
  std::vector<InkRun> runs;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width;) {
      const int start = x;
      while (x < width && GetPixel(box, x, y) != 0) ++x;
      if (x > start) runs.push_back({y, start, x - start});
      x += x == start;
    }
  return runs;
}

using SizeInk = std::array<std::vector<InkRun>, hershey::kGlyphCount>;

const SizeInk& InkOfSize(int size) {
  static const auto ink = [] {
    std::array<SizeInk, kLargest - kSmallest + 1> all;
    for (int s = kSmallest; s <= kLargest; ++s)
      for (int glyph = 0; glyph < hershey::kGlyphCount; ++glyph) all[s - kSmallest][glyph] = InkRuns(s, glyph);
    return all;
  }();
  return ink[ClampSize(size) - kSmallest];
}

}  // namespace

int StrokeTextHeight(int size) { return (7 * ClampSize(size) + 2) / 4; }

int StrokeTextWidth(int size, std::string_view text) {
  int64_t width = 0;
  for (const char c : text) width += Advance(size, GlyphOf(c));
  return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

int StrokeAdvance(int size, char c) { return Advance(size, GlyphOf(c)); }

const std::vector<InkRun>& StrokeInk(int size, char c) { return InkOfSize(size)[GlyphOf(c)]; }

}  // namespace platform
