#pragma once
// The loaded script: the compacted text in one writable memory block, and the cursor of
// the statement being interpreted.
#include <cstdint>
#include <string>

namespace script {

struct ScriptState {
  uint8_t* ScriptBuffer = nullptr;  // a memory block; the script ends with "."
  uint16_t ScriptSize = 0;          // bytes of script in the buffer
  uint16_t ScriptCursor = 0;        // index of the character being interpreted
  std::string ConfigurationName;    // shown on the title screen; empty: none
};

}  // namespace script
