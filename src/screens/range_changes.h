#pragma once
// Character changes made over the editor's range of codes.
#include <functional>

#include "font/font_state.h"
#include "screens/editor_cycle.h"

struct Program;

namespace screens {

// Selects the cycle's starting code again and clears ApplyToAllCodes.
void EndRangeChange(Program& p, EditorCycle& cycle);

// Sets a value of every character of the range, storing each and listing its code with
// " changed." (after a blank with leadingBlank), then ends the range change.
void ApplyDirectChange(Program& p, EditorCycle& cycle, bool leadingBlank,
                       const std::function<void(font::CurrentCharacter&)>& change);

// Rebuilds every character of the range with the pending operation. A character that
// cannot be rebuilt is reported with its parameters and a wait; the others go on.
void RunPendingRebuild(Program& p, EditorCycle& cycle);

}  // namespace screens
