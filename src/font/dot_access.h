#pragma once
// Dot reads and writes on the records themselves, inline for the rebuild loops; GetDot,
// SetDot and SetTargetDot are these on the program's current character and target.
#include <cstdint>

#include "font/dot_layout.h"
#include "font/font_state.h"

namespace font {

inline bool CharacterDot(const CurrentCharacter& c, uint16_t x, uint16_t y) {
  return ReadDotBit(c.DotData, c.DotCapacity, AddressOfDot(c, x, y));
}

inline void WriteCharacterDot(CurrentCharacter& c, uint16_t x, uint16_t y, bool value) {
  WriteDotBit(c.DotData, c.DotCapacity, AddressOfDot(c, x, y), value);
}

inline void WriteTargetDot(TargetGeometry& t, uint16_t x, uint16_t y, bool value) {
  WriteDotBit(t.TargetBitmap, t.DL, AddressOfDot(t, x, y), value);
}

}  // namespace font
