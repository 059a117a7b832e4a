#pragma once
// Opening the design screen and its editor loop.

struct Program;

namespace design {

// Switches to graphics and draws the screen for the current character.
void OpenDesignScreen(Program& p);
// The editor loop; returns when the user leaves the design screen (PendingKey set).
void RunDesignScreen(Program& p);

}  // namespace design
