#pragma once
// The framed prompt area below the upper screen, with the function-key line under it.
#include <string_view>

struct Program;

namespace screens {

// Draws the prompt frame (rows 19 to 24), writes the function-key names on row 25 and
// leaves the cleared prompt area (columns 2 to 79, rows 20 to 23) selected.
void DrawPromptFrame(Program& p, std::string_view functionKeys);

// Selects the prompt area and clears it.
void ClearPromptArea(Program& p);

}  // namespace screens
