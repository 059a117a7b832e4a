#pragma once
// The small stroked font: the simplex Roman Hershey glyphs, drawn as lines in the
// drawing colour and kept as the rows of pixels the lines cover. A text's box is
// StrokeTextWidth x StrokeTextHeight pixels from the pixel one row below its anchor, and
// nothing is drawn outside it. Characters outside the printable ASCII range show as
// blanks of a space's width.
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace platform {

// Sizes below 1 draw as 1, above 10 as 10. Size 4 is 7 pixels high, size 6 is 11.
int StrokeTextHeight(int size);
int StrokeTextWidth(int size, std::string_view text);
// How far a character moves the pen across.
int StrokeAdvance(int size, char c);

// A row of a glyph's ink: length pixels from (column, row) of its box.
struct InkRun {
  int row, column, length;
};
// The ink of a character's glyph at the size: the pixels its strokes cover, drawn once
// as lines in a box of its own.
const std::vector<InkRun>& StrokeInk(int size, char c);

}  // namespace platform
