#include "platform/command_output.h"

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr uint8_t kEscape = 27, kBell = 7;

void WriteCharacter(TextConsole& c, char32_t character) {
  if (character == '\n') {
    LineEnd(c);
  } else if (character == '\t') {
    do WriteChar(c, ' ');
    while ((WhereX(c) - 1) % 8 != 0);
  } else if (character == '\r' || character == '\b') {
    WriteChar(c, static_cast<uint8_t>(character));
  } else if (character >= 32 && character != 127 && !(character >= 0x80 && character < 0xA0)) {
    const int code = UnicodeToCp437(character);
    WriteChar(c, code < 0 ? '?' : static_cast<uint8_t>(code));
  }
}

// One byte through the escape-sequence states (ECMA-48): ESC and one final byte,
// ESC [ with parameters up to a final byte, and the strings of ESC ] P X ^ _ that end
// with BEL or ESC \.
void Feed(CommandOutput& o, TextConsole& c, uint8_t byte) {
  using State = CommandOutput::State;
  switch (o.state) {
    case State::Text:
      if (byte == kEscape) {
        o.decoder = {};
        o.state = State::Escape;
        return;
      }
      if (char32_t character = 0; DecodeUtf8(o.decoder, byte, character))
        WriteCharacter(c, character);
      return;
    case State::Escape:
      if (byte == '[')
        o.state = State::ControlSequence;
      else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_')
        o.state = State::String;
      else if (byte >= 0x20 && byte <= 0x2F)
        o.state = State::EscapeIntermediate;
      else if (byte != kEscape)
        o.state = State::Text;
      return;
    case State::EscapeIntermediate:
      if (byte >= 0x30 && byte <= 0x7E) o.state = State::Text;
      return;
    case State::ControlSequence:
      if (byte >= 0x40 && byte <= 0x7E) o.state = State::Text;
      return;
    case State::String:
      if (byte == kBell) o.state = State::Text;
      if (byte == kEscape) o.state = State::StringEscape;
      return;
    case State::StringEscape:
      o.state = byte == kEscape ? State::StringEscape : State::Text;
      return;
  }
}

}  // namespace

void WriteCommandOutput(CommandOutput& output, TextConsole& c, std::string_view bytes) {
  for (char byte : bytes) Feed(output, c, static_cast<uint8_t>(byte));
}

}  // namespace platform
