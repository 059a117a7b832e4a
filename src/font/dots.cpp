#include "font/dots.h"

#include "font/dot_layout.h"
#include "program.h"

namespace font {

bool GetDot(const Program& p, uint16_t x, uint16_t y) {
  const CurrentCharacter& c = p.font.current;
  return ReadDotBit(c.DotData, c.DotCapacity, AddressOfDot(c, x, y));
}

void SetDot(Program& p, uint16_t x, uint16_t y, bool value) {
  CurrentCharacter& c = p.font.current;
  WriteDotBit(c.DotData, c.DotCapacity, AddressOfDot(c, x, y), value);
}

void SetTargetDot(Program& p, uint16_t x, uint16_t y, bool value) {
  TargetGeometry& t = p.font.target;
  WriteDotBit(t.TargetBitmap, t.DL, AddressOfDot(t, x, y), value);
}

}  // namespace font
