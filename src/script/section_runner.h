#pragma once
// The section runner: runs one section of the script, statement by statement, for the
// load, save and print screens.
//
// Hook interface. A screen that runs a section fills a SectionHooks with its kind and
// the handlers of the statements that belong to it, sets the ScriptCursor to the
// section's start and its stream up, and calls RunSection with the end letters:
//   StreamPosition       the value FP (slot 25) takes before each statement: the input
//                        position, the output position or the printer count;
//   CharacterStatement   "C"; DotDataStatement "G"; PositionStatement "P";
//   OutputDataStatement  "B D H I Q S U W Y" of output and print sections (in input
//                        sections B D H I Q S U W read the input stream here, Y is
//                        ignored, and this hook is not called).
// Each handler is called with the cursor on the statement letter and leaves it on the
// character that ended the statement's operands. A missing handler makes the statement
// do nothing. The runner itself executes # $ A T X, V, F, J K L M R Z and E, tests the
// keyboard before each statement (Esc ends the run, and so does Stopped, such as a
// printer that failed) and traces while TraceMode is on. A statement that ran once
// without changing the script runs decoded from then on (decoded_statements.h).
// The caller does its own closing work after the run, by the RunEnd it returns.
#include <cstdint>

struct Program;

namespace script {

struct DecodedStatement;

// The parameter slot of FP, the stream position.
inline constexpr uint16_t kStreamPositionSlot = 25;

enum class SectionKind : uint8_t { Input, Output, Print };

struct SectionHooks {
  SectionKind kind = SectionKind::Input;
  int32_t (*StreamPosition)(const Program& p) = nullptr;
  void (*CharacterStatement)(Program& p) = nullptr;
  void (*DotDataStatement)(Program& p) = nullptr;
  void (*PositionStatement)(Program& p) = nullptr;
  void (*OutputDataStatement)(Program& p) = nullptr;
  // When given and true before a statement, the run stops as Esc would stop it.
  bool (*Stopped)(const Program& p) = nullptr;
  // The same as DotDataStatement and OutputDataStatement for a statement run before
  // and kept decoded (decoded_statements.h); without them such statements always run
  // from their text.
  void (*DecodedDotData)(Program& p, const DecodedStatement& d) = nullptr;
  void (*DecodedOutputData)(Program& p, const DecodedStatement& d) = nullptr;
};

// How a run ended: at the section's end statement (the cursor on its "E"), at the end
// of the script (or a start there), by Esc, or refused by the script's F statement.
enum class RunEnd : uint8_t { EndStatement, ScriptEnd, Escape, Refused };

// Runs from the cursor until "E" L1 (and L2 unless L2 is ";"); for output sections an
// L1 of "Z" also ends at "ET".
RunEnd RunSection(Program& p, uint8_t L1, uint8_t L2, const SectionHooks& hooks);

// The J statement at the cursor: whether it jumps, and to which label.
struct Jump {
  bool taken = false;
  uint16_t label = 0;
};
Jump EvaluateJump(Program& p);
// Steps over a section header met while a section runs, its caption included.
void SkipKeyStatement(Program& p);

}  // namespace script
