#include "platform/stroke_font.h"

#include <algorithm>
#include <cstdint>

#include "hershey_simplex.h"  // generated at build time from hershey-fonts-data

namespace platform {
namespace {

// The text box spans the glyphs from the capital line down to the descenders; the few
// strokes that reach higher (brackets, accents) are held at the capital line.
constexpr int kTop = -12, kBottom = 16;
constexpr int kSpan = kBottom - kTop;

int ClampSize(int size) { return std::clamp(size, 1, 10); }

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

}  // namespace

int StrokeTextHeight(int size) { return (7 * ClampSize(size) + 2) / 4; }

int StrokeTextWidth(int size, std::string_view text) {
  int64_t width = 0;
  for (const char c : text) width += Advance(size, GlyphOf(c));
  return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

void DrawStrokeText(GraphicsSurface& g, int x, int y, int size, std::string_view text) {
  const int bottom = StrokeTextHeight(size) - 1;
  constexpr int kRoom = 64;  // more than any glyph's advance or height, against overflow
  if (y > INT32_MAX - kRoom) return;
  const int top = y + 1;  // the ink starts one row below the anchor
  int64_t pen = x;
  for (const char c : text) {
    const int glyph = GlyphOf(c);
    const int advance = Advance(size, glyph);
    const int left = hershey::kBounds[glyph][0];
    bool penDown = false;
    int lastX = 0, lastY = 0;
    for (int i = hershey::kFirst[glyph]; advance > 0 && i < hershey::kFirst[glyph + 1]; ++i) {
      const int8_t* point = hershey::kPoints[i];
      if (point[0] == hershey::kPenUp) {
        penDown = false;
        continue;
      }
      const int px = static_cast<int>(pen) + std::clamp(Scale(size, point[0] - left), 0, advance - 1);
      const int py = top + std::clamp(Scale(size, std::clamp<int>(point[1], kTop, kBottom) - kTop), 0, bottom);
      if (penDown) Line(g, lastX, lastY, px, py);
      lastX = px, lastY = py, penDown = true;
    }
    pen += advance;
    if (pen > INT32_MAX - kRoom) break;
  }
}

}  // namespace platform
