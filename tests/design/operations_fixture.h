#pragma once
// Helpers for the tests of the editing operations: the pen on a dot, the design screen
// opened as F1 opens it on a character already made, and whole-screen comparisons.
#include <cstdint>
#include <string>
#include <vector>

#include "design/design_screen.h"
#include "design/dot_grid.h"
#include "font/font_fixture.h"
#include "program.h"

namespace operations_testing {

// Puts the pen on dot (x, y) of the character, with the view where it is.
inline void PlacePen(Program& p, int x, int y) {
  design::DotGeometry& g = p.design.geometry;
  g.CursorX = static_cast<int16_t>(x - g.ViewOriginX);
  g.CursorY = static_cast<int16_t>(y - g.ViewOriginY);
}

// Opens the design screen on the current character; with the pen placed on dot (x, y)
// the grid is drawn again.
inline void OpenScreen(Program& p, int x, int y) {
  p.display.DesignScreenActive = true;
  design::OpenDesignScreen(p);
  PlacePen(p, x, y);
  design::DrawCharacterGrid(p);
}

inline const std::vector<uint8_t>& Pixels(const Program& p) { return p.platform.graphics.pixels; }

// The pixels a complete redraw of the grid gives now.
inline std::vector<uint8_t> RedrawnPixels(Program& p) {
  design::DrawCharacterGrid(p);
  return Pixels(p);
}

// "" when the two screens are equal, else the first pixel where they differ, as "x,y".
inline std::string FirstDifference(const Program& p, const std::vector<uint8_t>& a,
                                   const std::vector<uint8_t>& b) {
  const int width = p.platform.graphics.width;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return std::to_string(i % width) + "," + std::to_string(i / width);
  return a.size() == b.size() ? "" : "sizes differ";
}

}  // namespace operations_testing
