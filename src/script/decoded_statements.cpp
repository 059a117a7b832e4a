#include "script/decoded_statements.h"

#include "program.h"
#include "script/decoded_evaluation.h"
#include "script/script_text.h"
#include "script/section_runner.h"

namespace script {

namespace {

constexpr uint8_t kMostOperands = 3;

bool IsOutputValueLetter(uint8_t letter) {
  switch (letter) {
    case 'B': case 'D': case 'H': case 'I': case 'S': case 'U': case 'W':
      return true;
    default:
      return false;
  }
}

bool EndsFlags(uint8_t c) { return c == ',' || c == ':' || c == ';' || c == '.'; }
bool EndsStatement(uint8_t c) { return c == ';' || c == '.'; }
bool IsSeparator(uint8_t c) { return c == ',' || c == ';' || c == '='; }

// Takes the expression kept decoded at the position as the next operand; the statement
// then ends where it ends. False when none is kept there, or one with parentheses: a
// statement is noted only with plain operands, and one with parentheses runs from its
// text, which evaluates the expressions from their decoded forms.
bool AddOperand(const ScriptState& s, DecodedStatement& d, uint32_t position) {
  if (position > UINT16_MAX || d.operandCount >= kMostOperands) return false;
  const DecodedExpression* e = DecodedExpressionAt(s, static_cast<uint16_t>(position));
  if (e == nullptr || e->nested) return false;
  d.operands[d.operandCount++] = static_cast<uint16_t>(e - s.expressions.entries.data());
  d.end = e->end;
  return true;
}

// "A:" name "=" expression ";"
bool DecodeAssignment(const ScriptState& s, uint16_t at, DecodedStatement& d) {
  if (ScriptChar(s, at + 1u) != ':' || ScriptChar(s, at + 4u) != '=') return false;
  d.form.name = ToParameterName(s.ScriptBuffer[at + 2], s.ScriptBuffer[at + 3]);
  d.form.namePosition = static_cast<uint16_t>(at + 2);
  return AddOperand(s, d, at + 5u) && ScriptChar(s, d.end) == ';';
}

// Notes the terms of a J whose operands are each a single term.
void NoteSingleTerms(const ScriptState& s, DecodedStatement& d) {
  for (uint8_t i = 0; i < d.operandCount; ++i) {
    const DecodedExpression& e = s.expressions.entries[d.operands[i]];
    if (e.count != 1 || e.outOfLine) return;  // parentheses or a program value
    d.terms[i] = {e.slots[0], e.numbers[0]};
    if (e.lastSlot != 0) d.leavesSlot = e.lastSlot;
  }
  d.singleTerms = true;
}

// "J" label, or "J" label "," a "," two comparison letters "," b.
bool DecodeJump(const ScriptState& s, uint16_t at, DecodedStatement& d) {
  if (!AddOperand(s, d, at + 1u)) return false;
  if (ScriptChar(s, d.end) != ';') {
    if (!AddOperand(s, d, d.end + 1u)) return false;
    const uint32_t compare = d.end + 1u;
    d.comparison = ComparisonOf(ScriptChar(s, compare), ScriptChar(s, compare + 1));
    if (!AddOperand(s, d, compare + 3)) return false;
  }
  NoteSingleTerms(s, d);
  return true;
}

// The letter and modifiers as ReadStatementHead reads them; `operands` is where the
// statement's operands start, just past the first ":".
bool DecodeHead(const ScriptState& s, uint16_t at, DecodedStatement& d, uint32_t& operands) {
  const uint8_t first = ScriptChar(s, at + 1u);
  d.form.m1 = first == ':' ? 'N' : first;
  const uint8_t second = ScriptChar(s, at + 2u);
  d.form.m2 = (d.form.m1 == 'N' || second == ':') ? 'N' : second;
  uint32_t colon = at + 1u;
  while (colon < FinalPosition(s) && s.ScriptBuffer[colon] != ':') ++colon;
  operands = colon + 1;
  return colon + 1 < FinalPosition(s);
}

// "Y:" and a text that its first reading gave its length.
bool DecodeText(const ScriptState& s, uint32_t opening, DecodedStatement& d) {
  uint32_t closing = opening + 1;
  while (closing < FinalPosition(s) && s.ScriptBuffer[closing] != '"') ++closing;
  const uint32_t length = closing - opening - 1;
  if (closing >= FinalPosition(s) || length > UINT8_MAX || s.ScriptBuffer[opening] != length) return false;
  d.textStart = static_cast<uint16_t>(opening + 1);
  d.textLength = static_cast<uint8_t>(length);
  d.end = static_cast<uint16_t>(closing + 1);
  return true;
}

// B D H I S U W: the value, and for D and U an optional second operand after ",".
bool DecodeOutputValue(const ScriptState& s, uint32_t operands, DecodedStatement& d) {
  if (!AddOperand(s, d, operands)) return false;
  const bool second = (d.form.letter == 'D' || d.form.letter == 'U') && ScriptChar(s, d.end) == ',';
  return !second || AddOperand(s, d, d.end + 1u);
}

// "G", its flag letters (kept as the statement's text), then start and count.
bool DecodeDotData(const ScriptState& s, uint16_t at, DecodedStatement& d) {
  uint32_t flagsEnd = at + 1u;
  while (!EndsFlags(ScriptChar(s, flagsEnd))) ++flagsEnd;
  if (flagsEnd - at - 1 > UINT8_MAX || flagsEnd >= FinalPosition(s)) return false;
  d.textStart = static_cast<uint16_t>(at + 1);
  d.textLength = static_cast<uint8_t>(flagsEnd - at - 1);
  d.end = static_cast<uint16_t>(flagsEnd);
  if (EndsStatement(ScriptChar(s, flagsEnd))) return true;
  if (!AddOperand(s, d, flagsEnd + 1)) return false;
  return EndsStatement(ScriptChar(s, d.end)) || AddOperand(s, d, d.end + 1u);
}

// B D H I S U W of an input section: the head and the name as ExecuteValueStatement reads
// them, and the further names of UW; the statement ends where its text run left the
// cursor, on the ";" (a description after "," is left to the text).
bool DecodeInputValue(const ScriptState& s, uint16_t at, DecodedStatement& d) {
  uint32_t operands = 0;
  if (!IsOutputValueLetter(d.form.letter) || !DecodeHead(s, at, d, operands) ||
      operands + 2 > FinalPosition(s))
    return false;
  d.form.name = ToParameterName(s.ScriptBuffer[operands], s.ScriptBuffer[operands + 1]);
  d.form.namePosition = static_cast<uint16_t>(operands);
  if (d.form.letter == 'U' && d.form.m1 == 'W') {
    uint32_t separator = operands + 2;
    while (separator < FinalPosition(s) && !IsSeparator(s.ScriptBuffer[separator])) ++separator;
    d.words = FindWordNames(s, static_cast<uint16_t>(separator));
    if (d.words.end != s.ScriptCursor) return false;
  }
  d.end = s.ScriptCursor;
  return d.end > operands + 1 && d.end < FinalPosition(s) && s.ScriptBuffer[d.end] == ';';
}

bool Decode(const ScriptState& s, uint16_t at, SectionKind kind, DecodedStatement& d) {
  const uint8_t letter = d.form.letter;
  if (letter == 'A') return DecodeAssignment(s, at, d) && d.end == s.ScriptCursor;
  if (letter == 'J') return DecodeJump(s, at, d);
  if (kind == SectionKind::Input) return DecodeInputValue(s, at, d);
  if (letter == 'G') return DecodeDotData(s, at, d) && d.end == s.ScriptCursor;
  uint32_t operands = 0;
  if (!DecodeHead(s, at, d, operands)) return false;
  const bool plain = letter == 'Y' ? DecodeText(s, operands, d)
                                   : IsOutputValueLetter(letter) && DecodeOutputValue(s, operands, d);
  return plain && d.end == s.ScriptCursor;
}

}  // namespace

void DecodeStatement(Program& p, uint16_t position, SectionKind kind) {
  ScriptState& s = p.script;
  if (position >= FinalPosition(s)) return;
  DecodedStatement d;
  d.version = s.BufferVersion;
  d.kind = kind;
  d.form.letter = s.ScriptBuffer[position];
  d.decoded = Decode(s, position, kind, d);
  s.statements.Keep(position, s.ScriptSize, d);
}

}  // namespace script
