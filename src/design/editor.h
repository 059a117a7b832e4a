#pragma once
// The design screen's editor: one step handles one input character, one loop turn
// moves the pen and writes or erases under it and keeps the status lines current.
#include <cstdint>

struct Program;

namespace design {

// A key is waiting, characters wait on the command stack, or the mouse gave a key.
bool InputAvailable(Program& p);
// The next input character: the command stack's last one, the mouse key, or the next
// key of the keyboard (waiting for one).
uint8_t ReadInput(Program& p);
// Handles at most one input character or extended key; returns at once without input.
void EditorStep(Program& p);
// One turn of the design screen's loop; false when the screen is to be left.
bool EditorTurn(Program& p);
// Waits for a key or a mouse event when no input is available, so that the loop does
// not spin.
void WaitForEditorInput(Program& p);
// Whether the pen may write at its cell: with AA = 0 a set row neighbour forbids it.
bool AdjacentDotAllowed(const Program& p);

}  // namespace design
