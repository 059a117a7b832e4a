#include "transfer/script_end.h"

#include "program.h"

namespace transfer {

void MoveCursorToScriptEnd(Program& p) {
  script::ScriptState& s = p.script;
  s.ScriptCursor = s.ScriptSize > 0 ? static_cast<uint16_t>(s.ScriptSize - 1) : 0;
}

void AdvanceCursor(Program& p, uint16_t count) {
  script::ScriptState& s = p.script;
  const uint32_t target = uint32_t{s.ScriptCursor} + count;
  if (s.ScriptSize == 0 || target >= s.ScriptSize) {
    MoveCursorToScriptEnd(p);
  } else {
    s.ScriptCursor = static_cast<uint16_t>(target);
  }
}

}  // namespace transfer
