#pragma once
// Clearing the grid area of the design screen, before its pictures are taken anew.

struct Program;

namespace design {

// Clears from one pixel above and left of the grid to the grid area's bottom right
// corner; nothing while the design screen is closed.
void ClearGridArea(Program& p);

}  // namespace design
