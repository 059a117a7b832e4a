#pragma once
// The load screen (F4): loads the whole font, its header, its trailer, one character or
// a script-defined item from the input font file FI, or the current character from a
// character text file. A whole font loaded is then converted by the code page in force.
#include <cstdint>

struct Program;

namespace transfer {

// The F4 driver, called by the main loop; returns to it.
void RunLoadScreen(Program& p);
// Opens FI (searched for in the current directory and on the PATH, asked for again
// while it is not found) as the input stream. False when no file was opened.
bool OpenInputForItem(Program& p);
// Runs load item k on the open input and closes it. False when Esc stopped the run or
// the script refused it.
bool RunLoadItem(Program& p, uint8_t k);

}  // namespace transfer
