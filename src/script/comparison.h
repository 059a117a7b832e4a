#pragma once
// The comparisons of the J statement, named by two letters: GT GE LT LE EQ NE. Any
// other pair compares as never true.
#include <cstdint>

namespace script {

enum class Comparison : uint8_t { Never, Greater, GreaterOrEqual, Less, LessOrEqual, Equal, NotEqual };

constexpr Comparison ComparisonOf(uint8_t op1, uint8_t op2) {
  if (op1 == 'G' && op2 == 'T') return Comparison::Greater;
  if (op1 == 'G' && op2 == 'E') return Comparison::GreaterOrEqual;
  if (op1 == 'L' && op2 == 'T') return Comparison::Less;
  if (op1 == 'L' && op2 == 'E') return Comparison::LessOrEqual;
  if (op1 == 'E' && op2 == 'Q') return Comparison::Equal;
  if (op1 == 'N' && op2 == 'E') return Comparison::NotEqual;
  return Comparison::Never;
}

inline bool Compare(int32_t a, Comparison c, int32_t b) {
  switch (c) {
    case Comparison::Greater: return a > b;
    case Comparison::GreaterOrEqual: return a >= b;
    case Comparison::Less: return a < b;
    case Comparison::LessOrEqual: return a <= b;
    case Comparison::Equal: return a == b;
    case Comparison::NotEqual: return a != b;
    default: return false;
  }
}

}  // namespace script
