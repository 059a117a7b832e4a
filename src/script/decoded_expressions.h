#pragma once
// Expressions of the script decoded once: an expression that the evaluator read in one
// pass (references and numbers joined by operators) is kept by its position as a list
// of terms, so that its next evaluation reads no script text. A decoded form is used
// only while the script is unchanged since it was made (ScriptState::BufferVersion).
#include <array>
#include <cstdint>
#include <vector>

namespace script {

struct DecodedTerm {
  uint8_t op = 0;    // the operator before the term; 0 for the first
  uint8_t slot = 0;  // the numeric slot read, or 0 for the number below
  int32_t number = 0;
};

struct DecodedExpression {
  static constexpr uint8_t kMostTerms = 6;
  uint64_t version = 0;  // the BufferVersion it was decoded at
  uint16_t end = 0;      // where the cursor is left: the character that ended it
  uint8_t lastSlot = 0;  // the slot of the last reference, which CurrentSlot takes; 0 none
  uint8_t count = 0;
  std::array<DecodedTerm, kMostTerms> terms{};
};

struct DecodedExpressions {
  // For each script position: 1 + the index of its entry, or 0.
  std::vector<uint16_t> index;
  std::vector<DecodedExpression> entries;
};

}  // namespace script
