#include "script/section_runner.h"

#include <string>

#include "console/console_helpers.h"
#include "design/macros.h"
#include "program.h"
#include "script/comparison.h"
#include "script/decoded_evaluation.h"
#include "script/expression.h"
#include "script/input_statements.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "script/statements.h"

namespace script {

namespace {

// A trace pause reads a reply of up to this many characters; "q" ends tracing.
constexpr size_t kTraceReplyLength = 2;

// Z arms a jump to a label for when the stream position reaches an end position.
struct PositionTrigger {
  bool armed = false;
  uint16_t label = 0;
  int32_t end = 0;
};

// What one run keeps between its statements.
struct RunState {
  PositionTrigger trigger;
  bool refused = false;  // an F statement ended the run
};

uint16_t LabelPosition(const ScriptState& s, uint16_t label) {
  return label < kLabels ? s.LabelTable[label] : FinalPosition(s);
}

void CallHook(Program& p, void (*hook)(Program&)) {
  if (hook != nullptr) hook(p);
}

bool IsDataLetter(uint8_t letter) {
  switch (letter) {
    case 'B': case 'D': case 'H': case 'I': case 'Q': case 'S': case 'U': case 'W': case 'Y':
      return true;
    default:
      return false;
  }
}

// The statement's characters as they stand in the buffer, up to its ";".
void TraceStatement(Program& p) {
  const ScriptState& s = p.script;
  std::string text;
  for (uint32_t i = s.ScriptCursor; ScriptChar(s, i) != ';' && i < FinalPosition(s); ++i)
    text += static_cast<char>(s.ScriptBuffer[i]);
  console::Write(p, text);
}

void ArmTrigger(Program& p, PositionTrigger& trigger, int32_t position) {
  ScriptState& s = p.script;
  MoveCursor(s, 1);
  trigger.label = static_cast<uint16_t>(EvaluateExpression(p));
  MoveCursor(s, 1);
  trigger.end = static_cast<int32_t>(static_cast<uint32_t>(position) +
                                     static_cast<uint32_t>(EvaluateExpression(p)));
  trigger.armed = true;
}

// F, or FC: the quoted text after "," (if any) as a notice that waits for Return. F then
// ends the run as refused; FC, a notice that part of the font was left out, goes on.
void RefuseStatement(Program& p, RunState& run) {
  ScriptState& s = p.script;
  MoveCursor(s, 1);
  const bool goesOn = CursorChar(s) == 'C';
  if (goesOn) MoveCursor(s, 1);
  if (CursorChar(s) == ',') {
    MoveCursor(s, 1);
    if (CursorChar(s) == '"') {
      console::Write(p, std::string(TextCharacters(ReadQuotedText(p))));
      p.platform.noticeOfLoss = goesOn;
      console::WaitForReturn(p);
      p.platform.noticeOfLoss = false;
    }
  }
  if (goesOn) s.LossNoticed = true;
  if (!goesOn) run.refused = true;
}

void Dispatch(Program& p, const SectionHooks& hooks, RunState& run, int32_t position) {
  ScriptState& s = p.script;
  PositionTrigger& trigger = run.trigger;
  const uint8_t letter = CursorChar(s);
  switch (letter) {
    case '#': case '$': case 'A': case 'T': case 'X':
      ExecuteValueStatement(p);
      return;
    case 'C': CallHook(p, hooks.CharacterStatement); return;
    case 'G': CallHook(p, hooks.DotDataStatement); return;
    case 'P': CallHook(p, hooks.PositionStatement); return;
    case 'V': ExecuteResizeStatement(p); return;
    case 'J': {
      const Jump jump = EvaluateJump(p);
      if (jump.taken) s.ScriptCursor = LabelPosition(s, jump.label);
      return;
    }
    case 'K': SkipKeyStatement(p); return;
    case 'F': RefuseStatement(p, run); return;
    case 'O': ExecuteMappingStatement(p, hooks.kind == SectionKind::Input); return;
    case 'Z': ArmTrigger(p, trigger, position); return;
    case 'R': trigger.armed = false; return;
    case 'M': {
      const uint8_t code = p.font.current.CurrentCode;
      design::RunDesignMacro(p, code, code);
      return;
    }
    // "E" and "L" have no action when run.
    default: break;
  }
  if (!IsDataLetter(letter)) return;
  if (hooks.kind != SectionKind::Input) {
    CallHook(p, hooks.OutputDataStatement);
  } else if (letter != 'Y') {
    ExecuteValueStatement(p);
  }
}

bool Decodable(const SectionHooks& hooks, uint8_t letter) {
  if (letter == 'A' || letter == 'J') return true;
  if (hooks.kind == SectionKind::Input) return IsDataLetter(letter) && letter != 'Q' && letter != 'Y';
  if (letter == 'G') return hooks.DotDataStatement != nullptr && hooks.DecodedDotData != nullptr;
  return (letter == 'Y' || IsDataLetter(letter)) && letter != 'Q' && hooks.OutputDataStatement != nullptr &&
         hooks.DecodedOutputData != nullptr;
}

// A decoded J of single terms, with the effects of reading its operands one by one.
void RunSingleTermJump(Program& p, const DecodedStatement& d) {
  ScriptState& s = p.script;
  const auto& numeric = p.table.numeric;
  const auto value = [&](uint8_t i) {
    const DecodedStatement::Term& t = d.terms[i];
    return t.slot != 0 ? numeric[t.slot].value : t.number;
  };
  const auto label = static_cast<uint16_t>(value(0));
  const bool taken = d.operandCount != 3 || Compare(value(1), d.comparison, value(2));
  s.ScriptCursor = d.end;
  if (d.leavesSlot != 0) p.table.CurrentSlot = d.leavesSlot;
  if (taken) s.ScriptCursor = LabelPosition(s, label);
}

void RunDecoded(Program& p, const SectionHooks& hooks, const DecodedStatement& d) {
  ScriptState& s = p.script;
  switch (d.form.letter) {
    case 'A': {
      const int32_t value = EvaluateOperand(p, d, 0);
      SetNumericParameterAt(p, d.form.namePosition, d.form.name, value);
      return;
    }
    case 'J': {
      if (d.singleTerms) return RunSingleTermJump(p, d);
      const auto label = static_cast<uint16_t>(EvaluateOperand(p, d, 0));
      bool taken = true;
      if (d.operandCount == 3) {
        const int32_t a = EvaluateOperand(p, d, 1);
        taken = Compare(a, d.comparison, EvaluateOperand(p, d, 2));
      }
      if (taken) s.ScriptCursor = LabelPosition(s, label);
      return;
    }
    default: break;
  }
  if (hooks.kind == SectionKind::Input) {
    if (d.form.letter == 'U' && d.form.m1 == 'W') {
      ReadWordInto(p, d.form, d.words);
    } else {
      SetNumericParameterAt(p, d.form.namePosition, d.form.name, ReadInputValue(p, d.form));
    }
    s.ScriptCursor = d.end;
  } else if (d.form.letter == 'G') {
    hooks.DecodedDotData(p, d);
  } else {
    hooks.DecodedOutputData(p, d);
  }
}

// The statement at the cursor: decoded when it was noted so, else from its text, which
// is then noted when running it changed nothing in the script.
void RunStatement(Program& p, const SectionHooks& hooks, RunState& run, int32_t position) {
  ScriptState& s = p.script;
  const uint16_t at = s.ScriptCursor;
  const DecodedStatement* d = DecodedStatementAt(s, at);
  // A jump can bring another kind of section to a statement; its note is not for this one.
  if (d != nullptr && d->kind != hooks.kind) d = nullptr;
  if (d != nullptr && d->decoded) return RunDecoded(p, hooks, *d);
  const uint64_t version = s.BufferVersion;
  Dispatch(p, hooks, run, position);
  if (d == nullptr && s.BufferVersion == version && at < FinalPosition(s) &&
      Decodable(hooks, s.ScriptBuffer[at]))
    DecodeStatement(p, at, hooks.kind);
}

// From the statement at the cursor to the first character after the ";" that ends it:
// the next statement's letter, or the final ".".
void StepToNextStatement(ScriptState& s) {
  const uint16_t final = FinalPosition(s);
  const uint8_t* b = s.ScriptBuffer;
  uint16_t at = s.ScriptCursor;
  while (at < final && b[at] != ';') ++at;
  s.ScriptCursor = at + 1u < final ? static_cast<uint16_t>(at + 1) : final;
}

bool AtEndStatement(const ScriptState& s, uint8_t L1, uint8_t L2, SectionKind kind) {
  const uint32_t at = s.ScriptCursor;
  if (ScriptChar(s, at) != 'E') return false;
  const uint8_t first = ScriptChar(s, at + 1);
  const bool firstMatches = first == L1 || (kind != SectionKind::Input && L1 == 'Z' && first == 'T');
  return firstMatches && (L2 == ';' || ScriptChar(s, at + 2) == L2);
}

// Esc or Ctrl-C ends the run; other keys are read as a menu code and passed over.
bool EscapePressed(Program& p) {
  return platform::KeyPressed(p.platform) &&
         (platform::TakeCtrlC(p.platform) || console::ReadMenuCode(p) == platform::key::Esc);
}

}  // namespace

Jump EvaluateJump(Program& p) {
  ScriptState& s = p.script;
  Jump jump;
  MoveCursor(s, 1);
  jump.label = static_cast<uint16_t>(EvaluateExpression(p));
  if (CursorChar(s) == ';') {
    jump.taken = true;
    return jump;
  }
  MoveCursor(s, 1);
  const int32_t a = EvaluateExpression(p);
  MoveCursor(s, 1);
  const uint8_t op1 = CursorChar(s), op2 = ScriptChar(s, s.ScriptCursor + 1u);
  MoveCursor(s, 3);
  const int32_t b = EvaluateExpression(p);
  jump.taken = Compare(a, ComparisonOf(op1, op2), b);
  return jump;
}

void SkipKeyStatement(Program& p) {
  ScriptState& s = p.script;
  const uint32_t k = s.ScriptCursor;
  if (ScriptChar(s, k + 2) == ';') return;
  if (ScriptChar(s, k + 3) == ',') {
    MoveCursor(s, 5);
    MoveCursorTo(s, kQuote);
  }
  MoveCursor(s, 1);
  if (CursorChar(s) == ',') MoveCursor(s, 1);
}

RunEnd RunSection(Program& p, uint8_t L1, uint8_t L2, const SectionHooks& givenHooks) {
  ScriptState& s = p.script;
  s.LossNoticed = false;
  if (AtScriptEnd(s)) return RunEnd::ScriptEnd;
  // A copy in the run's own frame: the statements write memory through byte pointers,
  // which would make every statement read the hooks again.
  const SectionHooks hooks = givenHooks;
  const bool input = hooks.kind == SectionKind::Input;
  RunState run;
  PositionTrigger& trigger = run.trigger;
  int32_t& FP = p.table.numeric[kStreamPositionSlot].value;
  for (;;) {
    const int32_t position = hooks.StreamPosition != nullptr ? hooks.StreamPosition(p) : 0;
    if (input) FP = position;
    if (platform::DeadlinePassed(p.platform.deadline) || (hooks.Stopped != nullptr && hooks.Stopped(p)) ||
        EscapePressed(p))
      return RunEnd::Escape;
    if (!input) FP = position;
    if (trigger.armed && FP >= trigger.end) {
      s.ScriptCursor = LabelPosition(s, trigger.label);
      trigger.armed = false;
    }
    StepToNextStatement(s);
    if (s.TraceMode) {
      TraceStatement(p);
      Dispatch(p, hooks, run, FP);
    } else {
      RunStatement(p, hooks, run, FP);
    }
    if (run.refused) return RunEnd::Refused;
    if (s.TraceMode &&
        platform::ReadLine(p.platform, kTraceReplyLength) == "q") {
      s.TraceMode = false;
    }
    const uint8_t next = CursorChar(s);
    if (next == 'E' && AtEndStatement(s, L1, L2, hooks.kind)) return RunEnd::EndStatement;
    if (next == '.') return RunEnd::ScriptEnd;
  }
}

}  // namespace script
