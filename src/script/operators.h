#pragma once
// The binary operators of expressions, on 32-bit values with wrap-around.
#include <cstdint>
#include <limits>

namespace script {

// accumulator op operand; op 0 is "no operator yet".
[[gnu::always_inline]] inline int32_t Combine(int32_t accumulator, uint8_t op, int32_t operand) {
  uint32_t a = static_cast<uint32_t>(accumulator);
  uint32_t b = static_cast<uint32_t>(operand);
  switch (op) {
    case '+': return static_cast<int32_t>(a + b);
    case '-': return static_cast<int32_t>(a - b);
    case '*': return static_cast<int32_t>(a * b);
    case '/':
      // Division by zero gives 0; the one quotient that does not fit wraps around.
      if (operand == 0) return 0;
      if (accumulator == std::numeric_limits<int32_t>::min() && operand == -1) return accumulator;
      return accumulator / operand;
    case '<': return static_cast<int32_t>(a << (b & 31));
    case '>': return static_cast<int32_t>(a >> (b & 31));
    case '@': return static_cast<int32_t>(a | b);
    case '&': return static_cast<int32_t>(a & b);
    case '%': return static_cast<int32_t>(a ^ b);
    default: return operand;
  }
}

}  // namespace script
