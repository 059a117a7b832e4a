#include "script/statements.h"

#include <string>

#include "console/console_helpers.h"
#include "font/dots.h"
#include "font/kept_texts.h"
#include "program.h"
#include "script/expression.h"
#include "script/input_statements.h"
#include "script/parameter_table.h"
#include "script/program_values.h"
#include "script/script_text.h"

namespace script {

namespace {

// A dialogue reply is read up to this many characters and used up to kReplyUsed.
constexpr size_t kReplyLength = 79;
constexpr size_t kReplyUsed = 12;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool IsInputDataLetter(uint8_t letter) {
  switch (letter) {
    case 'B': case 'D': case 'H': case 'I': case 'Q': case 'S': case 'U': case 'W':
      return true;
    default:
      return false;
  }
}

// A name that may be given to a slot: not the empty mark and not a slot reference.
bool IsOwnName(ParameterName name) { return name != 0 && (name >> 8) != 1 && (name >> 8) != 2; }

// The value of a "#A" reply: its leading decimal digits; of a "$A" reply: its first two
// characters as a hexadecimal pair (a single character is the low digit).
int32_t ReplyValue(uint8_t letter, const std::string& reply) {
  if (letter == '$') {
    if (reply.empty()) return 0;
    if (reply.size() == 1) return HexPairValue('0', static_cast<uint8_t>(reply[0]));
    return HexPairValue(static_cast<uint8_t>(reply[0]), static_cast<uint8_t>(reply[1]));
  }
  uint32_t value = 0;
  for (char c : reply) {
    if (!IsDigit(static_cast<uint8_t>(c))) break;
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(value);
}

// "#" and "$": a prompt, then a reply assigned (modifier A) or the value shown.
void ExecuteDialogue(Program& p, const StatementForm& form) {
  MoveCursor(p.script, 1);
  console::Write(p, TextCharacters(ReadQuotedText(p)));
  int32_t value = 0;
  if (form.m1 == 'A') {
    std::string reply = platform::ReadLine(p.platform, kReplyLength).substr(0, kReplyUsed);
    value = ReplyValue(form.letter, reply);
    SetNumericParameterAt(p, form.namePosition, form.name, value);
  } else {
    const ParameterKind kind = FindParameter(p.table, form.name);
    if (kind == ParameterKind::Numeric || (kind == ParameterKind::NotFound && IsProgramValue(form.name))) {
      value = kind == ParameterKind::Numeric ? p.table.numeric[p.table.CurrentSlot].value
                                             : ProgramValue(p, form.name);
      console::Write(p, form.letter == '#' ? std::to_string(value) : console::HexByteText(static_cast<uint32_t>(value)));
    } else {
      p.table.CurrentSlot = 0;  // a text variable's slot is no numeric slot to describe
    }
    if (form.m1 == 'R') {
      platform::ReadLine(p.platform, kReplyLength);
    } else if (form.m1 == 'N') {
      console::LineEnd(p);
    }
  }
  WriteTraceValue(p, value);
}

// "X": a character variable. A name already known only changes its slot in the table;
// a new name takes the first of slots 1 to 5 still unnamed, or is dropped.
void ExecuteCharacterVariable(Program& p, const StatementForm& form) {
  MoveCursor(p.script, 1);
  const int32_t value = EvaluateExpression(p);
  ParameterTable& t = p.table;
  if (FindParameter(t, form.name) == ParameterKind::Numeric) {
    t.numeric[t.CurrentSlot].value = value;
  } else {
    t.CurrentSlot = 0;
    for (uint16_t slot = 1; slot <= kCharacterVariableSlots && IsOwnName(form.name); ++slot) {
      if (t.numeric[slot].name != kUnnamedCharacterVariable) continue;
      t.numeric[slot].name = form.name;
      NoteSlotNamed(p, form.name);
      t.numeric[slot].value = value;
      t.CurrentSlot = slot;
      break;
    }
  }
  WriteTraceValue(p, value);
}

// "AD": the dot at column x, row y of the current character, 1 when set; 0 when clear,
// outside the character, or when no character is current.
void ExecuteDotRead(Program& p, const StatementForm& form) {
  ScriptState& s = p.script;
  MoveCursor(s, 1);
  const int32_t x = EvaluateExpression(p);
  int32_t y = 0;
  if (CursorChar(s) == ',') {
    MoveCursor(s, 1);
    y = EvaluateExpression(p);
  }
  const font::CurrentCharacter& c = p.font.current;
  const bool inside = c.record != nullptr && x >= 0 && x < c.CW && y >= 0 && y < c.CH;
  const int32_t value = inside && font::GetDot(p, static_cast<uint16_t>(x), static_cast<uint16_t>(y)) ? 1 : 0;
  SetNumericParameterAt(p, form.namePosition, form.name, value);
  WriteTraceValue(p, value);
}

// "TK": the quoted text becomes the kept text of the name; an empty one forgets it.
void ExecuteKeptTextAssignment(Program& p, const StatementForm& form) {
  MoveCursor(p.script, 1);
  const uint8_t* text = ReadQuotedText(p);
  if (!font::SetKeptText(p, form.name, text + 1, text[0])) console::ReportMemoryShortage(p, "h03:");
  if (p.script.TraceMode) console::Write(p, " Text=\"" + std::string(TextCharacters(text)) + "\"");
  p.table.CurrentSlot = 0;  // no slot to describe
}

void AttachDescription(Program& p, bool textSlot) {
  ScriptState& s = p.script;
  if (CursorChar(s) != ',') return;
  MoveCursor(s, 1);
  const uint8_t* description = ReadQuotedText(p);
  ParameterTable& t = p.table;
  const uint16_t slot = t.CurrentSlot;
  if (slot == 0) return;
  if (textSlot && slot <= kTextSlots) t.text[slot].description = description;
  if (!textSlot && slot <= kNumericSlots) t.numeric[slot].description = description;
}

}  // namespace

bool ReadStatementHead(Program& p, StatementForm& form) {
  ScriptState& s = p.script;
  const uint16_t start = s.ScriptCursor;
  form.letter = CursorChar(s);
  const uint8_t first = ScriptChar(s, start + 1u);
  form.m1 = first == ':' ? 'N' : first;
  const uint8_t second = ScriptChar(s, start + 2u);
  form.m2 = (form.m1 == 'N' || second == ':') ? 'N' : second;
  MoveCursor(s, 1);
  MoveCursorTo(s, kNameMark);
  if (AtScriptEnd(s)) return false;
  MoveCursor(s, 1);
  return true;
}

bool ReadStatementName(Program& p, StatementForm& form) {
  ScriptState& s = p.script;
  if (uint32_t{s.ScriptCursor} + 2 > FinalPosition(s)) {
    s.ScriptCursor = FinalPosition(s);
    return false;
  }
  form.name = ToParameterName(s.ScriptBuffer[s.ScriptCursor], s.ScriptBuffer[s.ScriptCursor + 1]);
  form.namePosition = s.ScriptCursor;
  MoveCursor(s, 2);
  MoveCursorTo(s, kSeparator);
  return !AtScriptEnd(s);
}

void WriteTraceValue(Program& p, int32_t value) {
  if (!p.script.TraceMode) return;
  console::Write(p, " Value=" + std::to_string(value) + "(dec) =" +
                        console::HexWordText(static_cast<uint32_t>(value)) + "(hex)");
}

void ExecuteValueStatement(Program& p) {
  StatementForm form;
  if (!ReadStatementHead(p, form) || !ReadStatementName(p, form)) return;
  ScriptState& s = p.script;
  switch (form.letter) {
    case '#':
    case '$':
      ExecuteDialogue(p, form);
      break;
    case 'A': {
      if (form.m1 == 'D') {
        ExecuteDotRead(p, form);
        break;
      }
      MoveCursor(s, 1);
      const int32_t value = EvaluateExpression(p);
      SetNumericParameterAt(p, form.namePosition, form.name, value);
      WriteTraceValue(p, value);
      break;
    }
    case 'T': {
      if (form.m1 == 'K') {
        ExecuteKeptTextAssignment(p, form);
        break;
      }
      MoveCursor(s, 1);
      const uint8_t* text = ReadQuotedText(p);
      SetTextVariable(p, form.name, text);
      if (s.TraceMode) console::Write(p, " Text=\"" + std::string(TextCharacters(text)) + "\"");
      break;
    }
    case 'X':
      ExecuteCharacterVariable(p, form);
      break;
    case 'Q':
      if (form.m1 == 'K') {
        WriteTraceValue(p, ReadKeptText(p, form));
        p.table.CurrentSlot = 0;  // no slot to describe
      } else if (!ReadInputText(p, form)) {
        return;
      }
      break;
    case 'U':
      if (form.m1 == 'W') {
        WriteTraceValue(p, ReadInputWord(p, form));
        break;
      }
      [[fallthrough]];
    default:
      if (!IsInputDataLetter(form.letter)) return;
      {
        const int32_t value = ReadInputValue(p, form);
        SetNumericParameterAt(p, form.namePosition, form.name, value);
        WriteTraceValue(p, value);
      }
      break;
  }
  if (IsInputDataLetter(form.letter)) MoveCursorTo(s, kOperandEnd);
  AttachDescription(p, form.letter == 'Q' || form.letter == 'T');
}

}  // namespace script
