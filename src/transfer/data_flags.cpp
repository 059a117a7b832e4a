#include "transfer/data_flags.h"

#include <utility>

namespace transfer {

void SwapBytePairs(uint8_t* bytes, uint16_t count) {
  for (uint32_t i = 0; i + 1 < count; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

void ReverseBitOrder(uint8_t* bytes, uint16_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t b = bytes[i], reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
      reversed = static_cast<uint8_t>((reversed << 1) | (b & 1u));
      b = static_cast<uint8_t>(b >> 1);
    }
    bytes[i] = reversed;
  }
}

}  // namespace transfer
