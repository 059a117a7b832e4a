#include "design/dot_geometry.h"

#include <algorithm>
#include <array>
#include <optional>

#include "design/dot_grid.h"
#include "program.h"

namespace design {

namespace {

constexpr int kSmallestDot = 3, kLargestDot = 12;

// The disc of each pattern size N = 12, 10, 8, 6, 4: the width of every row from the top,
// each row centred on column N/2 (counting from 1); the rows below and the last column
// stay empty.
struct DotShape {
  int size;
  std::array<int, 11> rowWidths;  // 0 past the disc's last row
};
constexpr std::array<DotShape, 5> kDotShapes = {{
    {12, {5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5}},
    {10, {3, 7, 7, 9, 9, 9, 7, 7, 3}},
    {8, {3, 5, 7, 7, 7, 5, 3}},
    {6, {3, 5, 5, 5, 3}},
    {4, {3, 3, 3}},
}};

// The pattern for a dot height of 3 to 12: the next even size.
const DotShape& ShapeForHeight(int dotHeight) {
  const int size = (dotHeight + 1) / 2 * 2;
  return kDotShapes[static_cast<size_t>((kLargestDot - size) / 2)];
}

// Whether pattern pixel (column, row), both counted from 1, belongs to the disc.
bool InDisc(const DotShape& shape, int column, int row) {
  if (row < 1 || row > static_cast<int>(shape.rowWidths.size())) return false;
  const int width = shape.rowWidths[static_cast<size_t>(row - 1)];
  const int centre = shape.size / 2;
  return width > 0 && column >= centre - width / 2 && column <= centre + width / 2;
}

// A dot size fits the patterns when it is square or one pixel longer on an even side,
// and each density divides it into steps of at least two pixels.
bool Acceptable(int w, int h, int xd, int yd) {
  const bool shape = w == h || (w == h + 1 && w % 2 == 0) || (h == w + 1 && h % 2 == 0);
  return shape && w % xd == 0 && w / xd >= 2 && h % yd == 0 && h / yd >= 2;
}

struct DotSize {
  int width, height;
};

// The largest acceptable size at or below the preferred one, else the smallest above it.
std::optional<DotSize> SearchDotSize(int w0, int h0, int lo, int hi, int xd, int yd) {
  for (int w = w0; w >= kSmallestDot; --w)
    for (int h = h0; h >= lo; --h)
      if (Acceptable(w, h, xd, yd)) return DotSize{w, h};
  for (int w = w0; w <= kLargestDot; ++w)
    for (int h = h0; h <= hi; ++h)
      if (Acceptable(w, h, xd, yd)) return DotSize{w, h};
  return std::nullopt;
}

// The preferred automatic size along one axis: the size at which `cells` dots at this
// density fill `area` pixels, in 16-bit arithmetic. A divisor that wraps to 0 stands
// for one far beyond the area, which gives the smallest size.
int AutomaticSize(uint16_t area, uint16_t density, uint16_t cells) {
  const uint16_t product = static_cast<uint16_t>((area - 2) * density);
  const uint16_t divisor = static_cast<uint16_t>(density + cells - 1);
  const int size = divisor == 0 ? 0 : product / divisor;
  return std::clamp(size, kSmallestDot, kLargestDot);
}

// Dot size and pitch. A YS outside 3 to 12 is drawn as the nearest of the two. When
// no size fits the densities (XD = 5 with YD = 4, a density of 7 or more), the dots
// are YS pixels, or 12 when YS is automatic, and the pitch is at least one pixel.
void ChooseDotSize(Program& p) {
  const DisplaySettings& d = p.display;
  const font::CurrentCharacter& c = p.font.current;
  DotGeometry& g = p.design.geometry;
  const int xd = c.XD, yd = c.YD;
  int w0, h0, lo, hi;
  if (d.YS != 0) {
    w0 = h0 = lo = hi = std::clamp<int>(d.YS, kSmallestDot, kLargestDot);
  } else {
    w0 = AutomaticSize(d.GridAreaWidth, c.XD, c.CW);
    h0 = AutomaticSize(d.GridAreaHeight, c.YD, c.CH);
    if (h0 - w0 > 1) h0 = w0;
    if (w0 - h0 > 1) w0 = h0;
    lo = kSmallestDot;
    hi = kLargestDot;
  }
  DotSize size{kLargestDot, kLargestDot};
  if (const std::optional<DotSize> found = SearchDotSize(w0, h0, lo, hi, xd, yd))
    size = *found;
  else if (d.YS != 0)
    size = DotSize{w0, h0};
  g.DotWidth = static_cast<int16_t>(size.width);
  g.DotHeight = static_cast<int16_t>(size.height);
  g.DotPitchX = static_cast<int16_t>(std::max(1, size.width / xd));
  g.DotPitchY = static_cast<int16_t>(std::max(1, size.height / yd));
}

// How many cells fit along an axis of `limit` + 1 pixels, less the two-pixel margin: the
// first dot whole, then one pitch per further cell, at most the character's size. For the
// sizes the search finds (the dot size a multiple of the pitch) this is
// ((limit - 2) x density) div size - density + 1.
int16_t ViewCells(uint16_t limit, int dotSize, int pitch, uint16_t characterCells) {
  const int cells = (limit - 2 - dotSize) / pitch + 1;
  return static_cast<int16_t>(std::min<int>(cells, characterCells));
}

// The start of the grid along an axis, so that the cells and their one-pixel border
// stand centred in the area.
int16_t CentredStart(uint16_t area, int dotSize, int lastCell, int pitch) {
  return static_cast<int16_t>((area - dotSize - lastCell * pitch - 1) / 2);
}

// The pattern's pins, the two-colour display's colours, the palette, and the three
// pictures taken from the (cleared) top-left corner of the grid.
void BuildPictures(Program& p) {
  DisplaySettings& d = p.display;
  DotGeometry& g = p.design.geometry;
  platform::GraphicsSurface& s = p.platform.graphics;
  const DotShape& shape = ShapeForHeight(g.DotHeight);
  g.PinOffsetX = g.PinOffsetY = static_cast<int16_t>(shape.size / 2 - 1);
  if (d.MonochromeDisplay) {
    d.Q0 = 0;
    d.Q1 = d.Q2 = d.Q3 = 1;
  } else {
    const std::array<uint16_t, 4> colours = {d.Q0, d.Q1, d.Q2, d.Q3};
    for (int entry = 0; entry < 4; ++entry)
      platform::SetPaletteEntry(s, entry, ColourNumber(colours[static_cast<size_t>(entry)]));
    platform::SetColour(s, ColourNumber(d.Q1));
  }
  SelectGridViewport(p);
  g.EraseImage = platform::GetPicture(s, 1, 1, g.DotWidth, g.DotHeight);
  const int c = (g.DotHeight + 1) / 2 - 1;
  for (int y = c; y <= c + 2; ++y)
    for (int x = c; x <= c + 2; ++x) platform::PutPixel(s, x, y, ColourNumber(d.Q3));
  g.PenImage = platform::GetPicture(s, 1, 1, g.DotWidth, g.DotHeight);
  for (int j = 1; j <= g.DotHeight; ++j)
    for (int i = 1; i <= g.DotWidth; ++i)
      platform::PutPixel(s, i, j, ColourNumber(InDisc(shape, i, j) ? d.Q2 : d.Q0));
  g.DotImage = platform::GetPicture(s, 1, 1, g.DotWidth, g.DotHeight);
  platform::PutPicture(s, 1, 1, g.EraseImage, platform::PutMode::Copy);
}

}  // namespace

void ComputeDotGeometry(Program& p) {
  font::CurrentCharacter& c = p.font.current;
  // A size or density of 0 would leave nothing to draw; the last column and row follow.
  if (c.CW == 0) c.CW = 1, c.LastColumn = 0;
  if (c.XD == 0) c.XD = 1;
  if (c.CH == 0) c.CH = 1, c.LastRow = 0;
  if (c.YD == 0) c.YD = 1;
  ChooseDotSize(p);
  const DisplaySettings& d = p.display;
  DotGeometry& g = p.design.geometry;
  g.ViewOriginX = g.ViewOriginY = 0;
  g.ViewColumns = ViewCells(d.GridAreaRight, g.DotWidth, g.DotPitchX, c.CW);
  g.ViewRows = ViewCells(d.GridAreaBottom, g.DotHeight, g.DotPitchY, c.CH);
  g.LastViewColumn = static_cast<int16_t>(g.ViewColumns - 1);
  g.LastViewRow = static_cast<int16_t>(g.ViewRows - 1);
  g.GridLeft = CentredStart(d.GridAreaWidth, g.DotWidth, g.LastViewColumn, g.DotPitchX);
  g.GridTop = CentredStart(d.GridAreaHeight, g.DotHeight, g.LastViewRow, g.DotPitchY);
  if (!d.DesignScreenActive) return;
  BuildPictures(p);
}

}  // namespace design
