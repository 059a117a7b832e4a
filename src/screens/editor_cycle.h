#pragma once
// What one cycle of the parameter editor works on.
#include <cstdint>
#include <optional>

#include "font/reshape.h"
#include "screens/parameter_screen.h"

namespace screens {

struct EditorCycle {
  ScreenKind kind = ScreenKind::Character;
  // The next character change goes to every code that has a character.
  bool ApplyToAllCodes = false;
  // The codes a change goes to, and the code that was current when the cycle began.
  uint8_t first = 0, last = 0, startCode = 0;
  // A rebuild that the entry asked for, run over the range at the end of the cycle.
  std::optional<font::ReshapeOp> pendingRebuild;
};

}  // namespace screens
