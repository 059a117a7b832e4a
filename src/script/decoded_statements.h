#pragma once
// Statements of the script decoded once. After a statement has run from its text without
// changing the script, the runner notes where its operands stand (the expressions that
// were kept decoded, a text, the end of the statement), so that its next runs read no
// script text. Only statements whose text has a plain form are decoded: A, J, in input
// sections B D H I S U W (UW with its further names), and in output and print sections G
// and the output data statements but Q. A decoded form is used only while the script is
// unchanged since it was made (ScriptState::BufferVersion) and never while tracing.
#include <array>
#include <cstdint>

#include "script/comparison.h"
#include "script/input_statements.h"
#include "script/notes_by_position.h"
#include "script/statements.h"

namespace script {

enum class SectionKind : uint8_t;
struct ScriptState;

struct DecodedStatement {
  uint64_t version = 0;   // the BufferVersion it was noted at
  bool decoded = false;   // false: the text at this version has no plain form
  SectionKind kind{};     // the kind of section it was noted in: labels let others reach it
  StatementForm form;     // letter, modifiers; for A the target name and its position
  uint8_t operandCount = 0;
  std::array<uint16_t, 3> operands{};         // indices of the decoded expressions, in order
  Comparison comparison = Comparison::Never;  // J
  uint16_t textStart = 0;  // Y: the text's characters; G: its flag letters
  uint8_t textLength = 0;
  uint16_t end = 0;  // where the statement leaves the cursor (before a jump)
  WordNames words;   // UW of an input section: its further names
  // J whose operands are each one reference or number: those terms (slot 0: the
  // number), and the CurrentSlot that reading them leaves (0: unchanged).
  struct Term {
    uint8_t slot = 0;
    int32_t number = 0;
  };
  bool singleTerms = false;
  std::array<Term, 3> terms{};
  uint8_t leavesSlot = 0;
};

using DecodedStatements = NotesByPosition<DecodedStatement>;

// Notes the statement at the position, which has just run from its text and left the
// cursor where it stands now, as decoded (or as having no plain form).
void DecodeStatement(Program& p, uint16_t position, SectionKind kind);
// Looking the notes up and evaluating their operands: decoded_evaluation.h.

}  // namespace script
