#include "design/dot_grid.h"

#include <algorithm>
#include <vector>

#include "design/grid_area.h"
#include "font/dots.h"
#include "program.h"

namespace design {

namespace {

bool Landscape(const font::CurrentCharacter& c) { return c.OR != 0; }

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// The pin of view cell (i, j): one pixel in Q1 at the dot's centre.
void DrawPin(Program& p, int i, int j) {
  const DotGeometry& g = p.design.geometry;
  platform::PutPixel(p.platform.graphics, i * g.DotPitchX + g.PinOffsetX,
                     j * g.DotPitchY + g.PinOffsetY, ColourNumber(p.display.Q1));
}

// The sides of the character cell's border that the view reaches, one pixel outside the
// dots, in full-screen pixels and the drawing colour.
void DrawBorderSides(Program& p) {
  const DotGeometry& g = p.design.geometry;
  const font::CurrentCharacter& c = p.font.current;
  platform::GraphicsSurface& s = p.platform.graphics;
  const int left = g.GridLeft - 1, top = g.GridTop - 1;
  const int right = g.GridLeft + g.DotWidth + g.LastViewColumn * g.DotPitchX;
  const int bottom = g.GridTop + g.DotHeight + g.LastViewRow * g.DotPitchY;
  if (g.ViewOriginX == 0) platform::Line(s, left, top, left, bottom);
  if (g.ViewOriginY == 0) platform::Line(s, left, top, right, top);
  if (g.ViewOriginX == c.LastColumn - g.LastViewColumn) platform::Line(s, right, top, right, bottom);
  if (g.ViewOriginY == c.LastRow - g.LastViewRow) platform::Line(s, left, bottom, right, bottom);
}

// View cells, both ends included.
struct CellRange {
  int firstColumn, lastColumn, firstRow, lastRow;
};

CellRange WholeView(const DotGeometry& g) { return {0, g.LastViewColumn, 0, g.LastViewRow}; }

// The baseline row (portrait) or the reference column -LO (landscape) as a dotted line:
// the pixels beside each pin of that row, or above and below each pin of that column,
// for the cells of the range.
void DrawBaselineMarks(Program& p, const CellRange& r) {
  const DotGeometry& g = p.design.geometry;
  const font::CurrentCharacter& c = p.font.current;
  platform::GraphicsSurface& s = p.platform.graphics;
  const uint8_t colour = ColourNumber(p.display.Q1);
  if (!Landscape(c)) {
    const int row = c.TO - g.ViewOriginY;
    if (!InRange(row, r.firstRow, r.lastRow)) return;
    const int y = row * g.DotPitchY + g.PinOffsetY;
    for (int i = r.firstColumn; i <= r.lastColumn; ++i) {
      const int x = i * g.DotPitchX + g.PinOffsetX;
      platform::PutPixel(s, x - 1, y, colour);
      platform::PutPixel(s, x + 1, y, colour);
    }
    return;
  }
  const int column = -c.LO - g.ViewOriginX;
  if (!InRange(column, r.firstColumn, r.lastColumn)) return;
  const int x = column * g.DotPitchX + g.PinOffsetX;
  for (int j = r.firstRow; j <= r.lastRow; ++j) {
    const int y = j * g.DotPitchY + g.PinOffsetY;
    platform::PutPixel(s, x, y + 1, colour);
    platform::PutPixel(s, x, y - 1, colour);
  }
}

// A pen outside the view comes back to the left edge or the reference column, and to
// the baseline or the bottom row.
void KeepPenInView(Program& p) {
  DotGeometry& g = p.design.geometry;
  const font::CurrentCharacter& c = p.font.current;
  const bool xOutside = !InRange(g.CursorX, 0, g.LastViewColumn);
  const bool yOutside = !InRange(g.CursorY, 0, g.LastViewRow);
  if (!Landscape(c)) {
    if (xOutside) g.CursorX = 0;
    const int baseline = c.TO - g.ViewOriginY;
    if (yOutside) g.CursorY = InRange(baseline, 0, g.LastViewRow) ? static_cast<int16_t>(baseline) : g.LastViewRow;
    return;
  }
  if (yOutside) g.CursorY = g.LastViewRow;
  const int reference = -c.LO - g.ViewOriginX;
  if (xOutside) g.CursorX = InRange(reference, 0, g.LastViewColumn) ? static_cast<int16_t>(reference) : g.LastViewColumn;
}

bool ViewDotSet(const Program& p, int i, int j) {
  const DotGeometry& g = p.design.geometry;
  return font::GetDot(p, static_cast<uint16_t>(i + g.ViewOriginX),
                      static_cast<uint16_t>(j + g.ViewOriginY));
}

}  // namespace

void SelectGridViewport(Program& p) {
  if (!p.display.DesignScreenActive) return;
  const DotGeometry& g = p.design.geometry;
  platform::SetViewport(p.platform.graphics, g.GridLeft, g.GridTop, p.display.GridAreaRight,
                        p.display.GridAreaBottom, true);
}

void SelectFullScreen(Program& p) {
  if (!p.display.DesignScreenActive) return;
  platform::SetViewport(p.platform.graphics, 0, 0, p.display.ScreenMaxX, p.display.ScreenMaxY, true);
}

void DrawCharacterGrid(Program& p) {
  // A macro replayed with the screen closed needs the pen inside a view that a reshape
  // or another code has made anew, just as the screen has it.
  KeepPenInView(p);
  if (!p.display.DesignScreenActive) return;
  DotGeometry& g = p.design.geometry;
  ClearGridArea(p);
  DrawBorderSides(p);
  SelectGridViewport(p);
  // Every pin, the baseline marks, then each set dot and its pin, cell by cell.
  const uint8_t pinColour = ColourNumber(p.display.Q1);
  platform::PutPixelLattice(p.platform.graphics, {g.PinOffsetX, g.PinOffsetY}, {g.DotPitchX, g.DotPitchY},
                            g.LastViewColumn + 1, g.LastViewRow + 1, pinColour);
  DrawBaselineMarks(p, WholeView(g));
  std::vector<platform::Point> dots;  // the set dots of a row
  for (int j = 0; j <= g.LastViewRow; ++j) {
    dots.clear();
    for (int i = 0; i <= g.LastViewColumn; ++i)
      if (ViewDotSet(p, i, j)) dots.push_back({i * g.DotPitchX, j * g.DotPitchY});
    platform::PutMarkedPictures(p.platform.graphics, dots, g.DotImage, platform::PutMode::Or,
                                {g.PinOffsetX, g.PinOffsetY}, pinColour);
  }
  g.PenPixelX = static_cast<int16_t>(g.CursorX * g.DotPitchX);
  g.PenPixelY = static_cast<int16_t>(g.CursorY * g.DotPitchY);
  TogglePen(p);
}

void TogglePen(Program& p) {
  if (!p.display.DesignScreenActive) return;
  const DotGeometry& g = p.design.geometry;
  platform::PutPicture(p.platform.graphics, g.PenPixelX, g.PenPixelY, g.PenImage,
                       platform::PutMode::Xor);
}

void DrawDotAt(Program& p, int16_t i, int16_t j) {
  if (!p.display.DesignScreenActive) return;
  const DotGeometry& g = p.design.geometry;
  platform::PutPicture(p.platform.graphics, i * g.DotPitchX, j * g.DotPitchY, g.DotImage,
                       platform::PutMode::Or);
  DrawPin(p, i, j);
}

void EraseDotAt(Program& p, int16_t i, int16_t j) {
  if (!p.display.DesignScreenActive) return;
  const DotGeometry& g = p.design.geometry;
  platform::PutPicture(p.platform.graphics, i * g.DotPitchX, j * g.DotPitchY, g.EraseImage,
                       platform::PutMode::Copy);
  // The wiped rectangle reaches into the pictures of the cells that overlap it: XD - 1
  // columns and YD - 1 rows either side when the dot is XD pitches wide. They are drawn
  // again in the order of the whole grid: pins, baseline marks, then the dots.
  const int reachX = (g.DotWidth - 1) / g.DotPitchX, reachY = (g.DotHeight - 1) / g.DotPitchY;
  const CellRange r = {std::max(i - reachX, 0), std::min(i + reachX, int{g.LastViewColumn}),
                       std::max(j - reachY, 0), std::min(j + reachY, int{g.LastViewRow})};
  for (int jj = r.firstRow; jj <= r.lastRow; ++jj)
    for (int ii = r.firstColumn; ii <= r.lastColumn; ++ii) DrawPin(p, ii, jj);
  DrawBaselineMarks(p, r);
  for (int jj = r.firstRow; jj <= r.lastRow; ++jj)
    for (int ii = r.firstColumn; ii <= r.lastColumn; ++ii)
      if (ViewDotSet(p, ii, jj)) DrawDotAt(p, static_cast<int16_t>(ii), static_cast<int16_t>(jj));
}

void SetDot(Program& p, uint16_t x, uint16_t y, bool value) {
  const DotGeometry& g = p.design.geometry;
  if (!g.ImmediateDotDrawing || !p.display.DesignScreenActive) {
    font::SetDot(p, x, y, value);
    return;
  }
  const bool was = font::GetDot(p, x, y);
  font::SetDot(p, x, y, value);
  // What the record now holds decides the drawing: a dot beyond the record stays clear.
  const bool now = font::GetDot(p, x, y);
  if (was == now) return;
  const int i = x - g.ViewOriginX, j = y - g.ViewOriginY;
  if (!InRange(i, 0, g.LastViewColumn) || !InRange(j, 0, g.LastViewRow)) return;
  if (now)
    DrawDotAt(p, static_cast<int16_t>(i), static_cast<int16_t>(j));
  else
    EraseDotAt(p, static_cast<int16_t>(i), static_cast<int16_t>(j));
}

void SetViewOrigin(Program& p, int16_t x, int16_t y) {
  DotGeometry& g = p.design.geometry;
  const font::CurrentCharacter& c = p.font.current;
  int originX = x < 0 ? 0 : x, originY = y < 0 ? 0 : y;
  if (originX + g.LastViewColumn > c.LastColumn) originX = c.LastColumn - g.LastViewColumn;
  if (originY + g.LastViewRow > c.LastRow) originY = c.LastRow - g.LastViewRow;
  g.ViewOriginX = static_cast<int16_t>(originX);
  g.ViewOriginY = static_cast<int16_t>(originY);
  DrawCharacterGrid(p);
}

}  // namespace design
