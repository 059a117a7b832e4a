#pragma once
// The design screen's dot operations: rewriting dots inside the character's size.
#include <cstdint>

struct Program;

namespace design {

enum class DotOperation : uint8_t {
  ClearAll = 0, InvertAll, FlipLeftRight, FlipTopBottom,
  ShiftAllLeft, ShiftAllRight, ShiftAllUp, ShiftAllDown,
  InsertRows, InsertColumns, DeleteRows, DeleteColumns,
  ClearRow, ClearColumn, ShiftRowLeft, ShiftRowRight, ShiftColumnUp, ShiftColumnDown,
  FillRow, FillColumn, SwapRowUp, SwapColumnLeft, SwapRowDown, SwapColumnRight,
  FloodFill,
};

// Runs one operation at the pen with the pending count (0 taken as 1) and ends the
// command's count. Whole-character operations redraw the grid once; row, column and
// fill operations draw dot by dot.
void RunDotOperation(Program& p, DotOperation op);

}  // namespace design
