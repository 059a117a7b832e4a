#pragma once
// The small stroked font: the simplex Roman Hershey glyphs, drawn as lines in the
// drawing colour. A text's box is StrokeTextWidth x StrokeTextHeight pixels from the
// pixel one row below its anchor, and nothing is drawn outside it. Characters outside the printable
// ASCII range show as blanks of a space's width.
#include <string_view>

#include "platform/graphics.h"

namespace platform {

// Sizes below 1 draw as 1, above 10 as 10. Size 4 is 7 pixels high, size 6 is 11.
int StrokeTextHeight(int size);
int StrokeTextWidth(int size, std::string_view text);
// Draws the text anchored at (x, y), viewport-relative, with Line: its box starts at
// (x, y + 1).
void DrawStrokeText(GraphicsSurface& g, int x, int y, int size, std::string_view text);

}  // namespace platform
