#pragma once
// Design macros: the keystrokes of the text parameter DM replayed through the editor's
// step on characters, without showing the design screen.
#include <cstdint>

struct Program;

namespace design {

// Replays the macro on every code from first to last that has a character, storing
// each and, when `announce`, writing "Macro executed on code " and the code on the console.
void RunDesignMacro(Program& p, uint8_t first, uint8_t last, bool announce = true);
// The design screen's M: replays the macro on the character being edited, then redraws
// the grid. Nothing happens (M stays pending) while a macro runs or when it is empty.
void RunMacroCommand(Program& p);

}  // namespace design
