#include "script/decoded_evaluation.h"

#include <array>

#include "script/program_values.h"

namespace script {

int32_t EvaluateOutOfLine(Program& p, const DecodedExpression& e) {
  const auto& numeric = p.table.numeric;
  // The levels around the one being evaluated: its value so far, and the operator that
  // combines the inner value with it.
  std::array<int32_t, DecodedExpression::kMostTerms> outer;
  std::array<uint8_t, DecodedExpression::kMostTerms> outerOps;
  uint8_t depth = 0;
  int32_t accumulator = 0;
  for (uint8_t i = 0; i < e.count; ++i) {
    if (e.marks[i] == '(') {
      outer[depth] = accumulator;
      outerOps[depth++] = e.ops[i];
      accumulator = 0;
    } else if (e.marks[i] == ')') {
      --depth;
      accumulator = Combine(outer[depth], outerOps[depth], accumulator);
    } else if (e.marks[i] == 'P') {
      const auto name = static_cast<ParameterName>(e.numbers[i]);
      accumulator = Combine(accumulator, e.ops[i], ProgramValue(p, name));
    } else {
      const int32_t operand = e.slots[i] != 0 ? numeric[e.slots[i]].value : e.numbers[i];
      accumulator = Combine(accumulator, e.ops[i], operand);
    }
  }
  if (e.clearsCurrentSlot) p.table.CurrentSlot = 0;  // lastSlot is 0 then
  return accumulator;
}

}  // namespace script
