#include "transfer/data_operands.h"

#include "program.h"
#include "script/expression.h"
#include "script/script_text.h"

namespace transfer {

namespace {

bool EndsFlags(uint8_t c) { return c == ',' || c == ':' || c == ';' || c == '.'; }

}  // namespace

uint16_t ReachableDotBytes(const font::CurrentCharacter& c) {
  if (c.DotData == nullptr) return 0;
  return c.DL < c.DotCapacity ? c.DL : c.DotCapacity;
}

bool AtStatementEnd(const Program& p) {
  const uint8_t c = script::CursorChar(p.script);
  return c == ';' || c == '.';
}

DataOperands ReadDataOperands(Program& p) {
  script::ScriptState& s = p.script;
  DataOperands d;
  script::MoveCursor(s, 1);
  while (!EndsFlags(script::CursorChar(s))) {
    ApplyFlag(d, script::CursorChar(s));
    script::MoveCursor(s, 1);
  }
  if (AtStatementEnd(p)) return d;
  script::MoveCursor(s, 1);
  d.start = static_cast<uint16_t>(script::EvaluateExpression(p));
  if (AtStatementEnd(p)) return d;
  script::MoveCursor(s, 1);
  d.count = static_cast<uint16_t>(script::EvaluateExpression(p));
  d.countGiven = true;
  return d;
}

}  // namespace transfer
