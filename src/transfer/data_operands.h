#pragma once
// The flag letters and the start and count operands of the G statement, read the same
// way in input, output and print sections.
#include <cstdint>

#include "font/font_state.h"
#include "transfer/output_text.h"

struct Program;

namespace transfer {

struct DataOperands {
  DataTextMode mode = DataTextMode::Raw;  // the last mode letter counts
  bool swapPairs = false;                 // S
  bool reverseBits = false;               // F
  bool noBegin = false;                   // N: input sections begin no character
  bool inLines = false;                   // L: output sections write a line a dot row
  uint16_t start = 0;
  bool countGiven = false;
  uint16_t count = 0;
};

// Reads "G", its flags up to the first ",", ":" or ";", then the optional start and
// count expressions. The cursor is left on the character that ended the last one.
DataOperands ReadDataOperands(Program& p);
// What one flag letter sets; other letters set nothing.
inline void ApplyFlag(DataOperands& d, uint8_t letter) {
  switch (letter) {
    case 'H': d.mode = DataTextMode::Hexadecimal; break;
    case 'C': d.mode = DataTextMode::DecimalComma; break;
    case 'D': d.mode = DataTextMode::DecimalBlank; break;
    case 'B': d.mode = DataTextMode::Binary; break;
    case 'S': d.swapPairs = true; break;
    case 'F': d.reverseBits = true; break;
    case 'N': d.noBegin = true; break;
    case 'L': d.inLines = true; break;
    default: break;
  }
}

// The operands that the flag letters alone give (start 0, no count).
inline DataOperands DataFlags(const uint8_t* letters, uint8_t count) {
  DataOperands d;
  for (uint8_t i = 0; i < count; ++i) ApplyFlag(d, letters[i]);
  return d;
}

// The number of bytes of the range inside the first `length` data bytes: the count
// given, or all from start, cut at the end; 0 when start lies at or beyond it.
inline uint16_t RangeCount(const DataOperands& d, uint16_t length) {
  if (d.start >= length) return 0;
  const uint16_t available = static_cast<uint16_t>(length - d.start);
  if (!d.countGiven || d.count > available) return available;
  return d.count;
}
// The current character's data bytes that a statement may reach: DL, within the bytes
// its record holds.
uint16_t ReachableDotBytes(const font::CurrentCharacter& c);
// True when the cursor is on the ";" that ends a statement, or at the script's end.
bool AtStatementEnd(const Program& p);

}  // namespace transfer
