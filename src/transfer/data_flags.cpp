#include "transfer/data_flags.h"

#include "platform/bit_order.h"

#include <utility>

namespace transfer {

void SwapBytePairs(uint8_t* bytes, uint16_t count) {
  for (uint32_t i = 0; i + 1 < count; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

void ReverseBitOrder(uint8_t* bytes, uint16_t count) {
  for (uint32_t i = 0; i < count; ++i) bytes[i] = platform::ReverseBits(bytes[i]);
}

}  // namespace transfer
