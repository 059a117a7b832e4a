#pragma once
// A program started on a chosen adapter, with a character of a chosen size, and the
// design screen opened on it the main loop's way; pixel and text helpers for the tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_screen.h"
#include "font/font_fixture.h"
#include "shell/initialise.h"
#include "support/scripted_program.h"

namespace design_testing {

using testing_support::ScriptedProgram;

// Start values on the adapter, then a blank format 1 character of cw x ch at code 0.
inline void StartOn(ScriptedProgram& p, const char* adapter, uint16_t cw = 16, uint16_t ch = 16) {
  p->platform.adapterName = adapter;
  shell::InitialiseProgram(*p);
  ASSERT_TRUE(font_testing::MakeBlank(*p, 0, {}, cw, ch));
}

inline void Open(ScriptedProgram& p) {
  p->display.DesignScreenActive = true;
  design::OpenDesignScreen(*p);
}

// The full-screen pixel (x, y), whatever viewport is selected.
inline uint8_t ScreenPixel(const Program& p, int x, int y) {
  const platform::GraphicsSurface& g = p.platform.graphics;
  return platform::GetPixel(g, x - g.viewLeft, y - g.viewTop);
}

// A rectangle of the screen (full-screen pixels, corners included), row by row.
inline std::vector<uint8_t> Region(const Program& p, int left, int top, int right, int bottom) {
  std::vector<uint8_t> pixels;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) pixels.push_back(ScreenPixel(p, x, y));
  return pixels;
}

// The whole grid area.
inline std::vector<uint8_t> GridArea(const Program& p) {
  return Region(p, 0, 0, p.display.GridAreaRight, p.display.GridAreaBottom);
}

// Full-screen pixel of view cell (i, j)'s picture pixel (dx, dy).
inline uint8_t CellPixel(const Program& p, int i, int j, int dx, int dy) {
  const design::DotGeometry& g = p.design.geometry;
  return ScreenPixel(p, g.GridLeft + i * g.DotPitchX + dx, g.GridTop + j * g.DotPitchY + dy);
}

// The texts shown whose top-left corner is at (x, y).
inline std::vector<std::string> TextsAt(const Program& p, int x, int y) {
  std::vector<std::string> found;
  for (const platform::ShownText& t : p.platform.graphics.texts)
    if (t.x == x && t.y == y) found.push_back(t.text);
  return found;
}

}  // namespace design_testing
