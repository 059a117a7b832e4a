#pragma once
// Decodes UTF-8 one byte at a time, for text that arrives in pieces (command output).
#include <cstdint>

namespace platform {

struct Utf8Decoder {
  char32_t partial = 0;
  int remaining = 0;  // continuation bytes still expected
};

// Feeds one byte; true when a whole character is ready in `character`. A byte that
// that cannot start a character comes out as U+FFFD; a sequence cut short is dropped.
bool DecodeUtf8(Utf8Decoder& d, uint8_t byte, char32_t& character);

}  // namespace platform
