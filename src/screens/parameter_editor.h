#pragma once
// The prompt loop behind the character (F3), font (F5) and configuration (F7) screens.
#include "screens/parameter_screen.h"

struct Program;

namespace screens {

// Shows the screen of the kind and changes parameters by their two-letter codes until
// Esc (back to the main menu) or a function key (left in PendingKey).
void ParameterEditor(Program& p, ScreenKind kind);

}  // namespace screens
