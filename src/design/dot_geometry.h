#pragma once
// The size of the dot cells from the grid area, the character's size and densities; the
// view; and the three pictures (dot, erase, pen) taken from the screen.
#include <cstdint>

struct Program;

namespace design {

// Recomputes the geometry and resets the view origin; while the design screen is open
// also picks the dot shape, sets the palette and rebuilds the pictures (the caller has
// cleared the grid area). A CW, CH, XD or YD of 0 becomes 1.
void ComputeDotGeometry(Program& p);

}  // namespace design
