#pragma once
// Expressions of the script decoded once: an expression that the evaluator read in one
// pass (references, numbers, "$" constants and the names of program values that no slot
// holds, joined by operators, in parentheses or not) is kept by its position as a list
// of terms, so that its next evaluation reads no script text. A decoded form is used
// only while the script is unchanged since it was made (ScriptState::BufferVersion); a
// slot that takes the name of a program value also counts that up (NoteSlotNamed), so a
// program value's term is always one that no slot hides.
#include <array>
#include <cstdint>

#include "script/notes_by_position.h"

namespace script {

struct DecodedExpression {
  static constexpr uint8_t kMostTerms = 16;
  uint64_t version = 0;  // the BufferVersion it was decoded at
  uint16_t end = 0;      // where the cursor is left: the character that ended it
  uint8_t lastSlot = 0;  // the slot of the last reference, which CurrentSlot takes; 0 none
  uint8_t count = 0;     // terms, at least 1
  bool nested = false;   // some term is a parenthesis
  bool programValues = false;      // some term is a program value
  bool outOfLine = false;          // nested or programValues: EvaluateOutOfLine reads it
  bool clearsCurrentSlot = false;  // the last name read is a program value: CurrentSlot 0
  // Term i: the operator before it (0 for the first of a level), then the numeric slot
  // it reads, or 0 for the number. With `nested`, marks[i] "(" opens a level (the
  // operator then combines the level's value with what stands before it) and ")" closes
  // one; such terms read no value. With `programValues`, marks[i] "P" reads the program
  // value whose name is numbers[i].
  std::array<uint8_t, kMostTerms> ops{};
  std::array<uint8_t, kMostTerms> slots{};
  std::array<uint8_t, kMostTerms> marks{};
  std::array<int32_t, kMostTerms> numbers{};
};

using DecodedExpressions = NotesByPosition<DecodedExpression>;

}  // namespace script
