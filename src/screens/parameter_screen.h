#pragma once
// The three parameter screens in the upper 18 rows.
#include <cstdint>

struct Program;

namespace screens {

enum class ScreenKind : uint8_t {
  CharacterOnly = 0,  // the character screen without its operations list
  Character = 1,      // F3
  Font = 2,           // F5
  Configuration = 3,  // F7
};

// Draws the screen of the kind with the values as they are now. applyToAllCodes is the
// editor's flag shown by operation 1 of the character screen.
void ParameterScreen(Program& p, ScreenKind kind, bool applyToAllCodes = false);

}  // namespace screens
