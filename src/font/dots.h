#pragma once
// Single dots of the current character and of the target of a rebuild.
#include <cstdint>

struct Program;

namespace font {

// Whether dot (x, y) of the current character is set. Dots outside the current record,
// and every dot of a format without a layout, read clear.
bool GetDot(const Program& p, uint16_t x, uint16_t y);
// Sets or clears dot (x, y) of the current character in its stored record, at the byte
// and bit GetDot reads. Writes nothing where GetDot reads clear for want of a place.
void SetDot(Program& p, uint16_t x, uint16_t y, bool value);
// Writes dot (x, y) of the TargetBitmap under the TargetGeometry's layout.
void SetTargetDot(Program& p, uint16_t x, uint16_t y, bool value);

}  // namespace font
