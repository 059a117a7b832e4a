#pragma once
// The relocating copy of a rebuild: dot (x, y) of the current character goes to
// (x + dx, y + dy) of the all-clear target bitmap, and dots that fall outside the target
// are dropped. A change of format, wires, passes or size moves no dot (dx = dy = 0): that
// copy is a reordering of bits, done by whole bytes and by bit transposes of eight rows
// of 64 columns.
#include <cstdint>

#include "font/font_state.h"

namespace font {

// The copy, by blocks where it can be, else dot by dot.
void CopyDots(const CurrentCharacter& c, TargetGeometry& t, int32_t dx, int32_t dy);

// Dot by dot, for every geometry and offset.
void CopyDotsOneByOne(const CurrentCharacter& c, TargetGeometry& t, int32_t dx, int32_t dy);

// The copy with dx = dy = 0 by whole bytes and bit transposes. It writes exactly the
// bits that the dot-by-dot copy writes. False, with nothing written, when a layout's
// figures are not the ones its format and size give (a script changed the working values
// without a rebuild) or the bytes do not hold them: the dot-by-dot copy then decides.
bool CopyDotsByBlocks(const CurrentCharacter& c, TargetGeometry& t);

}  // namespace font
