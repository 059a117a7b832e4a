#pragma once
// The design screen's flood fill: the clear area around a dot of the current character.
#include <cstdint>

struct Program;

namespace design {

// Sets dot (x, y) and every clear dot joined to it through clear dots in the four
// directions, each through SetDot in the order it is reached. When the memory for the
// work list cannot be had, nothing changes.
void FloodFill(Program& p, uint16_t x, uint16_t y);

}  // namespace design
