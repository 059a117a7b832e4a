#pragma once
// The design screen's working state that lives for the whole run.
#include <array>
#include <cstdint>

namespace design {

enum class PenMode : uint8_t { Erase = 0, Write = 1, Neutral = 2 };

struct DesignState {
  int8_t AA = 1;            // horizontally adjacent dots allowed
  int16_t MS = 36, MF = 12;  // mouse mickeys per dot, normal and fast
  // The design macro: a length byte and up to 255 characters (text parameter DM).
  std::array<uint8_t, 256> DesignMacro{};
  PenMode penMode = PenMode::Write;
};

}  // namespace design
