#pragma once
// The graphics screen as terminal cells: each cell shows two pixels one above the other
// with the upper half block (foreground the upper pixel, background the lower), in the
// nearest of the terminal's PC colours, the surface scaled to the terminal's size; a
// cell that holds only single pixels (the grid's pins) shows a middle dot. The
// surface's shown texts are then written over the picture as real characters, so that
// they stay readable at any scale.
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace frontend {

inline constexpr char32_t kUpperHalfBlock = U'\u2580';
inline constexpr char32_t kMiddleDot = U'\u00B7';  // a cell that shows only pins

struct TerminalCell {
  char32_t character = U' ';
  uint8_t foreground = 7, background = 0;  // PC colours
};

struct TerminalPicture {
  int columns = 0, rows = 0;
  std::vector<TerminalCell> cells;  // row by row
};

// The picture of the surface on a terminal of the size, whose colours are the PC colours
// 0 to colourCount - 1 (16, or 8 on a terminal without bright colours).
void PictureForTerminal(const platform::GraphicsSurface& g, int columns, int rows,
                        int colourCount, TerminalPicture& out);

}  // namespace frontend
