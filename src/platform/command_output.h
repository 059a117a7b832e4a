#pragma once
// The text of a command's output as the console shows it: UTF-8 decoded into CP437, the
// terminal's control sequences (colours, cursor motion, titles) left out.
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/utf8_decoder.h"

namespace platform {

struct CommandOutput {
  enum class State : uint8_t {
    Text,
    Escape,
    EscapeIntermediate,
    ControlSequence,
    String,
    StringEscape
  };
  State state = State::Text;
  Utf8Decoder decoder;
};

// Writes the bytes to the console: line feeds end the line, carriage return, backspace
// and tab move the cursor, escape sequences and other control codes show nothing, and
// a character CP437 cannot show is "?".
void WriteCommandOutput(CommandOutput& output, TextConsole& c, std::string_view bytes);

}  // namespace platform
