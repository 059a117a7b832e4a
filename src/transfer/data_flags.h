#pragma once
// The S and F flags of the G statement: exchanging the bytes of every pair and reversing
// the bits of every byte of a range of dot data.
#include <cstdint>

namespace transfer {

// Exchanges bytes 0 and 1, 2 and 3, ... of the range; an odd last byte stays.
void SwapBytePairs(uint8_t* bytes, uint16_t count);
// Replaces every byte of the range by its bit reversal (bit 7 becomes bit 0).
void ReverseBitOrder(uint8_t* bytes, uint16_t count);

}  // namespace transfer
