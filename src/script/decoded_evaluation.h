#pragma once
// Looking up and evaluating what was decoded from the script, inline: a section runs
// these for nearly every statement.
#include "program.h"
#include "script/decoded_expressions.h"
#include "script/decoded_statements.h"
#include "script/operators.h"

namespace script {

// The expression kept decoded at the position, when it is current; else nullptr.
inline const DecodedExpression* DecodedExpressionAt(const ScriptState& s, uint16_t position) {
  const DecodedExpression* e = s.expressions.At(position);
  return e != nullptr && e->version == s.BufferVersion ? e : nullptr;
}

// The value of a decoded form with parentheses or program values (decoded_expressions.cpp),
// and CurrentSlot 0 when its last name is a program value.
int32_t EvaluateOutOfLine(Program& p, const DecodedExpression& e);

// Its value, with the effects of reading it from the text: the cursor on the character
// that ended it and CurrentSlot on its last reference.
inline int32_t EvaluateDecoded(Program& p, const DecodedExpression& e) {
  const auto& numeric = p.table.numeric;
  int32_t accumulator = 0;
  if (e.outOfLine) {
    accumulator = EvaluateOutOfLine(p, e);
  } else {
    accumulator = e.slots[0] != 0 ? numeric[e.slots[0]].value : e.numbers[0];
    for (uint8_t i = 1; i < e.count; ++i) {
      const int32_t operand = e.slots[i] != 0 ? numeric[e.slots[i]].value : e.numbers[i];
      accumulator = Combine(accumulator, e.ops[i], operand);
    }
  }
  p.script.ScriptCursor = e.end;
  if (e.lastSlot != 0) p.table.CurrentSlot = e.lastSlot;
  return accumulator;
}

// The statement noted at the position, when the note is current (see `decoded`).
inline const DecodedStatement* DecodedStatementAt(const ScriptState& s, uint16_t position) {
  const DecodedStatement* d = s.statements.At(position);
  return d != nullptr && d->version == s.BufferVersion ? d : nullptr;
}

// The value of the statement's operand `i`, read as its text would be read: the cursor
// ends where that expression ended.
inline int32_t EvaluateOperand(Program& p, const DecodedStatement& d, uint8_t i) {
  return EvaluateDecoded(p, p.script.expressions.entries[d.operands[i]]);
}

}  // namespace script
