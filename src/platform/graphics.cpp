#include "platform/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/palettes.h"
#include "platform/stroke_font.h"

namespace platform {
namespace {

// A rectangle in full-screen pixels, corners included; empty when left > right or
// top > bottom.
struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;
};

bool IsEmpty(const Rect& r) { return r.left > r.right || r.top > r.bottom; }

bool Contains(const Rect& r, int64_t x, int64_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The whole screen; empty unless the pixel buffer has the screen's size.
Rect ScreenArea(const GraphicsSurface& g) {
  if (g.width <= 0 || g.height <= 0 ||
      g.pixels.size() != static_cast<size_t>(g.width) * static_cast<size_t>(g.height))
    return Rect{};
  return Rect{0, 0, g.width - 1, g.height - 1};
}

// Where drawing may go: the viewport when clipping, always within the screen.
Rect DrawingArea(const GraphicsSurface& g) {
  Rect area = ScreenArea(g);
  if (g.clip) {
    area.left = std::max(area.left, g.viewLeft);
    area.top = std::max(area.top, g.viewTop);
    area.right = std::min(area.right, g.viewRight);
    area.bottom = std::min(area.bottom, g.viewBottom);
  }
  return area;
}

// A viewport-relative coordinate in full-screen pixels, kept in 64 bits so that no
// caller's value can overflow.
int64_t ScreenX(const GraphicsSurface& g, int x) { return int64_t{x} + g.viewLeft; }
int64_t ScreenY(const GraphicsSurface& g, int y) { return int64_t{y} + g.viewTop; }

int ClampTo(int64_t v, int low, int high) { return static_cast<int>(std::clamp<int64_t>(v, low, high)); }

// The viewport-relative rectangle (corners included, in any order) cut to the area.
Rect Clipped(const GraphicsSurface& g, const Rect& area, int64_t x1, int64_t y1, int64_t x2,
             int64_t y2) {
  const int64_t left = std::min(x1, x2) + g.viewLeft, right = std::max(x1, x2) + g.viewLeft;
  const int64_t top = std::min(y1, y2) + g.viewTop, bottom = std::max(y1, y2) + g.viewTop;
  if (IsEmpty(area) || right < area.left || left > area.right || bottom < area.top ||
      top > area.bottom)
    return Rect{};
  return Rect{ClampTo(left, area.left, area.right), ClampTo(top, area.top, area.bottom),
              ClampTo(right, area.left, area.right), ClampTo(bottom, area.top, area.bottom)};
}

uint8_t* Row(GraphicsSurface& g, int y) {
  return g.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
}

// Texts whose corner pixel lies under r are no longer shown. The list is sorted by y, so
// only the texts of r's rows are looked at.
void RemoveCoveredTexts(GraphicsSurface& g, const Rect& r) {
  const auto first = std::lower_bound(g.texts.begin(), g.texts.end(), int64_t{r.top} - 1,
                                      [](const ShownText& t, int64_t y) { return t.y < y; });
  auto last = first;
  while (last != g.texts.end() && int64_t{last->y} + 1 <= r.bottom) ++last;
  if (first == last) return;
  const auto kept = std::remove_if(first, last, [&](const ShownText& t) { return Contains(r, t.x, int64_t{t.y} + 1); });
  g.texts.erase(kept, last);
}

void Fill(GraphicsSurface& g, const Rect& r, uint8_t value) {
  if (IsEmpty(r)) return;
  for (int y = r.top; y <= r.bottom; ++y)
    std::memset(Row(g, y) + r.left, value, static_cast<size_t>(r.right - r.left + 1));
  RemoveCoveredTexts(g, r);
}

uint8_t HighestColour(ColourModel model) {
  switch (model) {
    case ColourModel::TwoColour: return 1;
    case ColourModel::Cga: return 3;
    case ColourModel::Sixteen: return 15;
    case ColourModel::TwoFiftySix: return 255;
  }
  return 15;
}

}  // namespace

void EnterGraphicsMode(GraphicsSurface& g, int width, int height, ColourModel model,
                       uint8_t cgaPalette, std::string_view adapterName) {
  g.graphicsMode = true;
  g.width = std::max(width, 0);
  g.height = std::max(height, 0);
  g.pixels.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
  g.adapterName = adapterName;
  g.model = model;
  g.cgaPalette = cgaPalette;
  for (int i = 0; i < 16; ++i) g.palette[i] = static_cast<uint8_t>(i);
  g.viewLeft = 0, g.viewTop = 0, g.viewRight = g.width - 1, g.viewBottom = g.height - 1;
  g.clip = true;
  g.colour = HighestColour(model);
  g.texts.clear();
}

void LeaveGraphicsMode(GraphicsSurface& g) { g.graphicsMode = false; }

void SetViewport(GraphicsSurface& g, int left, int top, int right, int bottom, bool clip) {
  g.viewLeft = left, g.viewTop = top, g.viewRight = right, g.viewBottom = bottom;
  g.clip = clip;
}

void SetColour(GraphicsSurface& g, uint8_t colour) { g.colour = colour; }

void SetPaletteEntry(GraphicsSurface& g, int entry, uint8_t pcColour) {
  if (entry < 0 || entry > 15) return;
  g.palette[entry] = pcColour & 15;
}

void PutPixel(GraphicsSurface& g, int x, int y, uint8_t colour) {
  const int64_t sx = ScreenX(g, x), sy = ScreenY(g, y);
  const Rect area = DrawingArea(g);
  if (sx < area.left || sx > area.right || sy < area.top || sy > area.bottom) return;
  Row(g, static_cast<int>(sy))[sx] = colour;
}

uint8_t GetPixel(const GraphicsSurface& g, int x, int y) {
  const int64_t sx = ScreenX(g, x), sy = ScreenY(g, y);
  const Rect screen = ScreenArea(g);
  if (sx < screen.left || sx > screen.right || sy < screen.top || sy > screen.bottom) return 0;
  return g.pixels[static_cast<size_t>(sy) * static_cast<size_t>(g.width) + static_cast<size_t>(sx)];
}

void Line(GraphicsSurface& g, int x1, int y1, int x2, int y2) {
  const Rect area = DrawingArea(g);
  if (IsEmpty(area)) return;
  // Walk the longer axis ("major") one pixel at a time; the other ("minor") follows the
  // ideal line rounded half up: minor(t) = start + floor((2 t d + n) / 2n) for step t of
  // n. Only the steps inside the area are walked, so far-off ends cost nothing.
  const int64_t sx = ScreenX(g, x1), sy = ScreenY(g, y1), ex = ScreenX(g, x2), ey = ScreenY(g, y2);
  const bool steep = (ey > sy ? ey - sy : sy - ey) > (ex > sx ? ex - sx : sx - ex);
  const int64_t major = steep ? sy : sx, majorEnd = steep ? ey : ex;
  const int64_t minor = steep ? sx : sy, minorEnd = steep ? ex : ey;
  const int64_t low = steep ? area.top : area.left, high = steep ? area.bottom : area.right;
  const int64_t majorStep = majorEnd >= major ? 1 : -1, minorStep = minorEnd >= minor ? 1 : -1;
  const int64_t n = (majorEnd - major) * majorStep, d = (minorEnd - minor) * minorStep;
  int64_t first = majorStep > 0 ? low - major : major - high;
  int64_t last = majorStep > 0 ? high - major : major - low;
  first = std::max<int64_t>(first, 0), last = std::min(last, n);
  if (first > last) return;
  const int64_t minorLow = steep ? area.left : area.top, minorHigh = steep ? area.right : area.bottom;
  if (!steep && d == 0) {  // a row: its pixels at once
    if (minor >= minorLow && minor <= minorHigh)
      std::memset(Row(g, static_cast<int>(minor)) + std::min(major + majorStep * first, major + majorStep * last),
                  g.colour, static_cast<size_t>(last - first + 1));
    return;
  }
  __extension__ using Wide = __int128;  // 2 t d needs more than 64 bits for far-off ends
  const Wide twiceN = Wide{2} * n;
  const Wide start = Wide{2} * first * d + n;
  int64_t offset = n == 0 ? 0 : static_cast<int64_t>(start / twiceN);
  int64_t error = n == 0 ? 0 : static_cast<int64_t>(start % twiceN);
  for (int64_t t = first; t <= last; ++t) {
    const int64_t a = major + majorStep * t, b = minor + minorStep * offset;
    if (b >= minorLow && b <= minorHigh) {
      const int px = static_cast<int>(steep ? b : a), py = static_cast<int>(steep ? a : b);
      Row(g, py)[px] = g.colour;
    }
    error += 2 * d;
    if (error >= 2 * n) error -= 2 * n, ++offset;
  }
}

void Bar(GraphicsSurface& g, int left, int top, int right, int bottom) {
  Fill(g, Clipped(g, DrawingArea(g), left, top, right, bottom), 0);
}

void ClearViewport(GraphicsSurface& g) {
  const Rect screen = ScreenArea(g);
  Fill(g, Clipped(g, screen, 0, 0, int64_t{g.viewRight} - g.viewLeft, int64_t{g.viewBottom} - g.viewTop), 0);
}

SavedPicture GetPicture(const GraphicsSurface& g, int left, int top, int right, int bottom) {
  const Rect screen = ScreenArea(g);
  const Rect r = Clipped(g, screen, left, top, right, bottom);
  SavedPicture picture;
  if (IsEmpty(r)) return picture;
  picture.width = r.right - r.left + 1;
  picture.height = r.bottom - r.top + 1;
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* from = g.pixels.data() + static_cast<size_t>(r.top + y) * static_cast<size_t>(g.width) + r.left;
    std::memcpy(picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width), from,
                static_cast<size_t>(picture.width));
  }
  return picture;
}

namespace {

bool Whole(const SavedPicture& picture) {
  return picture.width > 0 && picture.height > 0 &&
         picture.pixels.size() >= static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
}

// Puts a whole picture at (x, y), viewport-relative, cut to the area: the rectangle it
// reached, empty if none.
Rect PutInArea(GraphicsSurface& g, const Rect& area, int x, int y, const SavedPicture& picture, PutMode mode) {
  const int64_t left = ScreenX(g, x), top = ScreenY(g, y);
  const int64_t right = left + picture.width - 1, bottom = top + picture.height - 1;
  const Rect r = Contains(area, left, top) && Contains(area, right, bottom)
                     ? Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)}
                     : Clipped(g, area, x, y, int64_t{x} + picture.width - 1, int64_t{y} + picture.height - 1);
  if (IsEmpty(r)) return r;
  const size_t count = static_cast<size_t>(r.right - r.left + 1);
  for (int row = r.top; row <= r.bottom; ++row) {
    const uint8_t* from = picture.pixels.data() +
                          static_cast<size_t>(row - top) * static_cast<size_t>(picture.width) +
                          static_cast<size_t>(r.left - left);
    uint8_t* to = Row(g, row) + r.left;
    switch (mode) {
      case PutMode::Copy: std::memcpy(to, from, count); break;
      case PutMode::Xor: for (size_t i = 0; i < count; ++i) to[i] ^= from[i]; break;
      case PutMode::Or: for (size_t i = 0; i < count; ++i) to[i] |= from[i]; break;
    }
  }
  return r;
}

void PutInArea(GraphicsSurface& g, const Rect& area, Point at, uint8_t colour) {
  const int64_t sx = ScreenX(g, at.x), sy = ScreenY(g, at.y);
  if (Contains(area, sx, sy)) Row(g, static_cast<int>(sy))[sx] = colour;
}

bool AnyTextIn(const GraphicsSurface& g, const Rect& area) {
  return std::any_of(g.texts.begin(), g.texts.end(),
                     [&](const ShownText& t) { return Contains(area, t.x, int64_t{t.y} + 1); });
}

}  // namespace

void PutPixelLattice(GraphicsSurface& g, Point first, Point step, int columns, int rows, uint8_t colour) {
  const Rect area = DrawingArea(g);
  if (IsEmpty(area)) return;
  for (int j = 0; j < rows; ++j) {
    const int64_t y = ScreenY(g, first.y) + int64_t{j} * step.y;
    if (y < area.top || y > area.bottom) continue;
    uint8_t* row = Row(g, static_cast<int>(y));
    for (int i = 0; i < columns; ++i) {
      const int64_t x = ScreenX(g, first.x) + int64_t{i} * step.x;
      if (x >= area.left && x <= area.right) row[x] = colour;
    }
  }
}

void PutPicture(GraphicsSurface& g, int x, int y, const SavedPicture& picture, PutMode mode) {
  if (!Whole(picture)) return;
  const Rect r = PutInArea(g, DrawingArea(g), x, y, picture, mode);
  if (!IsEmpty(r)) RemoveCoveredTexts(g, r);
}

void PutMarkedPictures(GraphicsSurface& g, const std::vector<Point>& corners,
                       const SavedPicture& picture, PutMode mode, Point mark, uint8_t colour) {
  const Rect area = DrawingArea(g);
  if (IsEmpty(area)) return;
  // Only a text whose corner pixel lies where drawing may go can be covered.
  const bool texts = AnyTextIn(g, area), whole = Whole(picture);
  for (const Point at : corners) {
    if (whole) {
      const Rect r = PutInArea(g, area, at.x, at.y, picture, mode);
      if (texts && !IsEmpty(r)) RemoveCoveredTexts(g, r);
    }
    PutInArea(g, area, {at.x + mark.x, at.y + mark.y}, colour);
  }
}

void SetTextSize(GraphicsSurface& g, int size) { g.textSize = size; }

namespace {

// The text's ink, each row of a glyph cut to the area, the box from (x, y + 1).
void DrawText(GraphicsSurface& g, const Rect& area, int x, int y, std::string_view text) {
  const int64_t top = ScreenY(g, y) + 1;
  int64_t pen = ScreenX(g, x);
  for (const char c : text) {
    if (pen > area.right) break;
    for (const InkRun& run : StrokeInk(g.textSize, c)) {
      const int64_t row = top + run.row;
      const int64_t left = std::max<int64_t>(pen + run.column, area.left);
      const int64_t right = std::min<int64_t>(pen + run.column + run.length - 1, area.right);
      if (row >= area.top && row <= area.bottom && left <= right)
        std::memset(Row(g, static_cast<int>(row)) + left, g.colour, static_cast<size_t>(right - left + 1));
    }
    pen += StrokeAdvance(g.textSize, c);
  }
}

}  // namespace

int TextWidth(const GraphicsSurface& g, std::string_view text) {
  return StrokeTextWidth(g.textSize, text);
}

int TextHeight(const GraphicsSurface& g, std::string_view) { return StrokeTextHeight(g.textSize); }

void OutTextXY(GraphicsSurface& g, int x, int y, std::string_view text) {
  const int width = TextWidth(g, text), height = TextHeight(g, text);
  if (width <= 0 || height <= 0) return;
  // The ink box, one row below the anchor.
  const Rect area = DrawingArea(g);
  const Rect r = Clipped(g, area, x, int64_t{y} + 1, int64_t{x} + width - 1, int64_t{y} + height);
  if (IsEmpty(r)) return;
  RemoveCoveredTexts(g, r);
  DrawText(g, area, x, y, text);
  // Only a text whose corner pixel was drawn is listed as shown.
  const int64_t left = ScreenX(g, x), top = ScreenY(g, y);
  if (!Contains(area, left, top + 1)) return;
  ShownText shown{static_cast<int>(left), static_cast<int>(top), g.colour, std::string(text)};
  const auto at = std::upper_bound(g.texts.begin(), g.texts.end(), shown, [](const ShownText& a, const ShownText& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  g.texts.insert(at, std::move(shown));
}

uint32_t ShownColour(const GraphicsSurface& g, uint8_t value) {
  switch (g.model) {
    case ColourModel::TwoColour: return value == 0 ? PcColour(0) : PcColour(15);
    case ColourModel::Cga: return CgaColour(g.cgaPalette, g.palette[0], value);
    case ColourModel::Sixteen: return PcColour(g.palette[value & 15]);
    // The first 16 colours take the palette, as in the 16-colour modes.
    case ColourModel::TwoFiftySix:
      return value < 16 ? PcColour(g.palette[value]) : Vga256Colour(value);
  }
  return 0;
}

std::string GraphicsTextForm(const GraphicsSurface& g) {
  std::string form = "graphics " + std::to_string(g.width) + "x" + std::to_string(g.height) +
                     " " + g.adapterName + "\n";
  for (const ShownText& t : g.texts) {
    form += std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.colour) + " ";
    // The font shows characters outside the printable ASCII range as blanks.
    for (const char c : t.text) form += (c >= 32 && c <= 126) ? c : ' ';
    form += '\n';
  }
  return form;
}

}  // namespace platform
