#pragma once
// Compaction of a configuration script: upper case outside quotes, no blanks outside
// quotes, no line ends, no comments, a final ".".
#include <cstdint>

namespace script {

// Compacts the size bytes of text in place (every byte but the last one is looked at)
// and returns the compacted length, final "." included. The result is never longer than
// the input; size must be at least 1.
uint16_t CompactScript(uint8_t* text, uint16_t size);

}  // namespace script
