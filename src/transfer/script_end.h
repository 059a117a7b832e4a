#pragma once
// Cursor moves that stay inside the script.
#include <cstdint>

struct Program;

namespace transfer {

// Puts the cursor on the script's final ".", so that the running section ends.
void MoveCursorToScriptEnd(Program& p);
// Moves the cursor `count` characters on, never beyond the final ".".
void AdvanceCursor(Program& p, uint16_t count);

}  // namespace transfer
