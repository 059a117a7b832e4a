#pragma once
// The bits of a byte in reverse order (bit 7 becomes bit 0), from a table built once at
// compile time.
#include <array>
#include <cstdint>

namespace platform {

inline constexpr std::array<uint8_t, 256> kReversedBits = [] {
  std::array<uint8_t, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    unsigned reversed = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
      if (value & (1u << bit)) reversed |= 0x80u >> bit;
    table[value] = static_cast<uint8_t>(reversed);
  }
  return table;
}();

inline uint8_t ReverseBits(uint8_t value) { return kReversedBits[value]; }

}  // namespace platform
