#include "script/expression.h"

#include <array>
#include <vector>

#include "platform/bit_order.h"
#include "program.h"
#include "script/decoded_evaluation.h"
#include "script/operators.h"
#include "script/parameter_table.h"
#include "script/program_values.h"
#include "script/script_text.h"

namespace script {

namespace {

// What a character of an expression is, from one table lookup.
enum CharacterClass : uint8_t { kOther, kDigit, kHex, kName, kOpen, kTerminator, kOperator, kPrefix };

constexpr std::array<uint8_t, 256> kClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kName;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = kName;
  classes[kNumericReference] = kName;
  classes[kTextReference] = kName;
  classes['$'] = kHex;
  classes['('] = kOpen;
  for (char c : {')', ',', '.', ':', ';'}) classes[static_cast<uint8_t>(c)] = kTerminator;
  for (char c : {'+', '-', '*', '/', '<', '>', '@', '&', '%'}) classes[static_cast<uint8_t>(c)] = kOperator;
  classes['^'] = kPrefix;
  classes['?'] = kPrefix;
  return classes;
}();

bool IsDigit(uint8_t c) { return kClasses[c] == kDigit; }
bool IsTerminator(uint8_t c) { return kClasses[c] == kTerminator; }
bool IsHexDigit(uint8_t c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int32_t ApplyPrefix(uint8_t prefix, int32_t operand) {
  if (prefix == '^') return static_cast<int32_t>(~static_cast<uint32_t>(operand));
  if (prefix == '?') return platform::ReverseBits(static_cast<uint8_t>(static_cast<uint32_t>(operand) & 0xFF));
  return operand;
}

// One level of evaluation: the outer expression, or a parenthesised one inside it. A
// level starts as Level{}: accumulator 0, no operator, no prefix.
struct Level {
  int32_t accumulator;
  uint8_t op;      // pending operator, 0 = none yet
  uint8_t prefix;  // pending prefix, 0 = none
};

// The levels around the one being evaluated: the first few in place, deeper ones (which
// only a contrived script has) on the heap.
class EnclosingLevels {
 public:
  bool empty() const { return count_ == 0; }
  void push(const Level& level) {
    if (count_ < kInPlace) {
      inPlace_[count_] = level;
    } else {
      deeper_.push_back(level);
    }
    ++count_;
  }
  Level pop() {
    --count_;
    if (count_ < kInPlace) return inPlace_[count_];
    Level level = deeper_.back();
    deeper_.pop_back();
    return level;
  }

 private:
  static constexpr size_t kInPlace = 8;
  std::array<Level, kInPlace> inPlace_;  // filled as levels are pushed
  std::vector<Level> deeper_;
  size_t count_ = 0;
};

// Reading position in the script, kept here and given back to the ScriptCursor when the
// expression ends. Every read is checked against the script's size, so that a script cut
// short anywhere (inside a "$", a name or parentheses) ends the expression instead of
// being read past.
struct Reader {
  uint8_t* buffer;
  uint16_t size;
  uint16_t cursor;

  bool AtEnd() const { return cursor >= size; }
  uint8_t Peek() const { return buffer[cursor]; }
  // The character `ahead` places on, or "0" beyond the end.
  uint8_t At(uint16_t ahead) const {
    uint32_t position = uint32_t{cursor} + ahead;
    return position < size ? buffer[position] : '0';
  }
  // Moves over `count` characters, stopping at the end.
  void Skip(uint16_t count) {
    uint32_t position = uint32_t{cursor} + count;
    cursor = static_cast<uint16_t>(position < size ? position : size);
  }
  bool AtTerminatorOrEnd() const { return AtEnd() || IsTerminator(Peek()); }
};

int32_t ReadDecimal(Reader& r) {
  uint32_t value = 0;
  while (!r.AtEnd() && IsDigit(r.Peek())) {
    value = value * 10u + static_cast<uint32_t>(r.Peek() - '0');
    r.Skip(1);
  }
  return static_cast<int32_t>(value);
}

// "$" and two or four hexadecimal characters; the first two are taken whatever they are.
int32_t ReadHex(Reader& r) {
  uint32_t value = HexPairValue(r.At(1), r.At(2));
  if (uint32_t{r.cursor} + 3 < r.size && IsHexDigit(r.At(3))) {
    value = value * 256u + HexPairValue(r.At(3), r.At(4));
    r.Skip(5);
  } else {
    r.Skip(3);
  }
  return static_cast<int32_t>(value);
}

// A two-character name or a resolved reference. A name found in the table is replaced
// in the script by the reference, so that the next evaluation needs no search; a
// reference is read straight from its slot.
int32_t ReadName(Program& p, Reader& r) {
  if (uint32_t{r.cursor} + 1 >= r.size) {  // a name cut short by the end of the script
    r.Skip(2);
    return 0;
  }
  uint8_t first = r.Peek();
  uint8_t second = r.At(1);
  ParameterTable& t = p.table;
  if (first == kNumericReference && second >= 1 && second <= kNumericSlots) {
    t.CurrentSlot = second;
    r.Skip(2);
    return t.numeric[second].value;
  }
  const ParameterName name = ToParameterName(first, second);
  ParameterKind kind = FindParameter(t, name);
  int32_t value = 0;
  if (kind == ParameterKind::Numeric) {
    value = t.numeric[t.CurrentSlot].value;
    r.buffer[r.cursor] = kNumericReference;
  } else if (kind == ParameterKind::Text) {
    value = TextVariable(t, t.CurrentSlot)[0];
    r.buffer[r.cursor] = kTextReference;
  }
  if (kind != ParameterKind::NotFound) {
    r.buffer[r.cursor + 1] = static_cast<uint8_t>(t.CurrentSlot);
    NoteScriptWritten(p.script);
  } else {
    value = ProgramValue(p, name);  // left unresolved: looked up again next time
  }
  r.Skip(2);
  return value;
}

// A name the program offers a value under, which no slot of the table holds: it reads
// that value, looked up by its name at every reading.
bool IsUnheldProgramValue(ParameterTable& t, ParameterName name) {
  if (!IsProgramValue(name)) return false;
  const uint16_t current = t.CurrentSlot;
  const bool held = FindParameter(t, name) != ParameterKind::NotFound;
  t.CurrentSlot = current;
  return !held;
}

}  // namespace

uint8_t HexPairValue(uint8_t c1, uint8_t c2) {
  auto nibble = [](uint8_t c) {
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - ('a' - 'A'));
    if (c > '9') c = static_cast<uint8_t>(c - 7);
    return static_cast<uint8_t>(c & 15);
  };
  return static_cast<uint8_t>(nibble(c1) * 16 + nibble(c2));
}

namespace {

// Parenthesised expressions are kept on an explicit stack of levels rather than by
// recursion, so that no nesting depth a script may hold can exhaust the machine's stack.
// Kept out of line, so that the quick reading below stays small.
[[gnu::noinline]] int32_t EvaluateLevels(Program& p) {
  ScriptState& s = p.script;
  Reader r{s.ScriptBuffer, s.ScriptSize, s.ScriptCursor};
  if (r.AtTerminatorOrEnd()) return 0;

  EnclosingLevels enclosing;
  Level level{};
  for (;;) {
    bool haveOperand = true;
    int32_t operand = 0;
    switch (r.AtEnd() ? uint8_t{kOther} : kClasses[r.Peek()]) {
      case kDigit: operand = ReadDecimal(r); break;
      case kHex: operand = ReadHex(r); break;
      case kName: operand = ReadName(p, r); break;
      case kOpen:
        r.Skip(1);
        if (!r.AtTerminatorOrEnd()) {
          enclosing.push(level);
          level = Level{};
          continue;
        }
        // An empty inner expression is 0; its ")" belongs to it.
        if (!r.AtEnd() && r.Peek() == ')') r.Skip(1);
        break;
      default: haveOperand = false; break;
    }
    if (haveOperand) {
      // The operator stays pending until the next operator character.
      level.accumulator = Combine(level.accumulator, level.op, ApplyPrefix(level.prefix, operand));
      level.prefix = 0;
    }

    // A terminator ends the level; an inner level's value is then the operand of the
    // level around it, and its ")" is taken with it.
    while (r.AtTerminatorOrEnd()) {
      if (enclosing.empty()) {
        s.ScriptCursor = r.cursor;
        return level.accumulator;
      }
      int32_t inner = level.accumulator;
      if (!r.AtEnd() && r.Peek() == ')') r.Skip(1);
      level = enclosing.pop();
      level.accumulator = Combine(level.accumulator, level.op, ApplyPrefix(level.prefix, inner));
      level.prefix = 0;
    }
    const uint8_t c = r.Peek();
    if (kClasses[c] == kOperator) {
      level.op = c;
    } else if (kClasses[c] == kPrefix) {
      level.prefix = c;
    }
    r.Skip(1);  // any other character is passed over without effect
  }
}

}  // namespace

// Most expressions a section runs are resolved names, numbers and "$" constants joined
// by operators, in parentheses or not, an operator perhaps in front of a level ('KK+1',
// 'RR', '256', '-1-KK', 'K1%($5354<16@$4152)'). They
// are decoded here in one pass, evaluated from that form and kept for the next time;
// anything else (a name still to be found, a prefix, an empty or unclosed parenthesis, a
// stray character, more than kMostTerms terms, the end of the script) is left to the
// reading by levels, from the start again: this pass changes nothing before it has its
// form, and evaluating the form has the effects of that reading (the cursor, CurrentSlot).
int32_t EvaluateExpression(Program& p) {
  ScriptState& s = p.script;
  const uint8_t* b = s.ScriptBuffer;
  if (b == nullptr) return 0;
  const uint16_t start = s.ScriptCursor;
  if (const DecodedExpression* e = DecodedExpressionAt(s, start)) return EvaluateDecoded(p, *e);
  const uint32_t size = s.ScriptSize;
  uint32_t at = start;
  DecodedExpression decoded;
  decoded.version = s.BufferVersion;
  uint8_t terms = 0, depth = 0, op = 0;
  // Adds a term; false when the form has no room for it.
  const auto add = [&](uint8_t mark, uint8_t slot, int32_t number) {
    if (terms >= DecodedExpression::kMostTerms) return false;
    decoded.ops[terms] = op;
    decoded.marks[terms] = mark;
    decoded.slots[terms] = slot;
    decoded.numbers[terms] = number;
    ++terms;
    op = 0;
    return true;
  };
  while (at < size) {
    const uint8_t c = b[at];
    if (kClasses[c] == kOperator && op == 0 && (terms == 0 || decoded.marks[terms - 1] == '(')) {
      // An operator that starts a level joins the level's 0 to the next term ('-1-KK').
      if (!add(0, 0, 0)) break;
      op = c;
      ++at;
      continue;
    }
    if (c == '(') {
      // An inner level that is not empty; the ")" that closes it comes after a term.
      if (at + 1 >= size || kClasses[b[at + 1]] == kTerminator || !add('(', 0, 0)) break;
      decoded.nested = true;
      decoded.outOfLine = true;
      ++depth;
      ++at;
      continue;
    }
    uint8_t slot = 0, mark = 0;
    int32_t number = 0;
    if (c == kNumericReference) {
      slot = at + 1 < size ? b[at + 1] : 0;
      if (slot < 1 || slot > kNumericSlots) break;
      decoded.lastSlot = slot;
      decoded.clearsCurrentSlot = false;
      at += 2;
    } else if (static_cast<uint8_t>(c - '0') < 10) {
      uint32_t value = static_cast<uint8_t>(c - '0');
      for (++at; at < size && static_cast<uint8_t>(b[at] - '0') < 10; ++at)
        value = value * 10u + static_cast<uint8_t>(b[at] - '0');
      number = static_cast<int32_t>(value);
    } else if (c == '$' && at + 3 < size) {
      // As ReadHex reads it: two characters, and two more when a hexadecimal digit follows.
      uint32_t value = HexPairValue(b[at + 1], b[at + 2]);
      if (IsHexDigit(b[at + 3])) {
        if (at + 4 >= size) break;
        value = value * 256u + HexPairValue(b[at + 3], b[at + 4]);
        at += 5;
      } else {
        at += 3;
      }
      number = static_cast<int32_t>(value);
    } else if (at + 1 < size && IsUnheldProgramValue(p.table, ToParameterName(c, b[at + 1]))) {
      // Read as ReadName reads a name it does not find: the program's value, CurrentSlot 0.
      mark = 'P';
      number = ToParameterName(c, b[at + 1]);
      decoded.programValues = true;
      decoded.outOfLine = true;
      decoded.lastSlot = 0;
      decoded.clearsCurrentSlot = true;
      at += 2;
    } else {
      break;
    }
    if (!add(mark, slot, number)) break;
    // After a term: ")" closes a level, a terminator at the outer level ends the
    // expression, an operator joins the next term.
    while (at < size && b[at] == ')' && depth > 0) {
      if (!add(')', 0, 0)) break;
      --depth;
      ++at;
    }
    if (at >= size) break;
    const uint8_t nextClass = kClasses[b[at]];
    if (nextClass == kTerminator) {
      if (depth > 0) break;
      decoded.count = terms;
      decoded.end = static_cast<uint16_t>(at);
      const int32_t value = EvaluateDecoded(p, decoded);
      // A plain form of numbers alone ('$4249<16@$544D') is kept as its value (no
      // parentheses, program values or references: lastSlot is cleared only by the first).
      if (!decoded.outOfLine && decoded.lastSlot == 0) {
        decoded.count = 1;
        decoded.numbers[0] = value;
      }
      s.expressions.Keep(start, s.ScriptSize, decoded);
      return value;
    }
    if (nextClass != kOperator) break;
    op = b[at];
    ++at;
  }
  return EvaluateLevels(p);
}

}  // namespace script
