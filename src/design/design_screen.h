#pragma once
// Opening the design screen and its editor loop.

struct Program;

namespace design {

enum class Axis { X, Y };

// Switches to graphics and draws the screen for the current character.
void OpenDesignScreen(Program& p);
// The editor loop; returns when the user leaves the design screen (PendingKey set).
void RunDesignScreen(Program& p);
// Puts the pen on the reference column (X) or the reference row (Y) where the view
// shows it: the left edge or the column -LO, the baseline TO or the bottom row.
void MoveCursorToReference(Program& p, Axis axis);

}  // namespace design
