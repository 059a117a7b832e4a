#pragma once
// The texts that the output data statements and the G statement of output sections send.
#include <cstdint>
#include <string>
#include <string_view>

namespace transfer {

// A text of at most 16 characters, kept in place so that formatting one allocates nothing.
struct ShortText {
  char characters[16];
  uint8_t length = 0;
  std::string_view view() const { return {characters, length}; }
};

// The last `digits` of the word's four upper-case hexadecimal digits (at most 4).
ShortText HexDigitsText(uint16_t word, uint8_t digits);
// The low `digits` bits of the word as "0" and "1", most significant first (at most 16).
ShortText BinaryDigitsText(uint16_t word, uint8_t digits);
// The value in decimal, a minus sign when negative, padded with blanks on the left to
// the width. The text holds at most 12 characters, so wider widths pad to 12.
ShortText DecimalText(int32_t value, uint16_t width);
// The word with its two bytes exchanged.
uint16_t SwapBytes(uint16_t word);

// How the G statement writes dot data bytes as text.
enum class DataTextMode : uint8_t { Raw, Binary, DecimalComma, DecimalBlank, Hexadecimal };

// The bytes as G sends them in the mode: raw; eight binary digits each; decimal values
// separated by "," or a blank; or two hexadecimal digits each.
std::string CharacterDataText(const uint8_t* bytes, uint16_t count, DataTextMode mode);
// The hexadecimal text of the bytes, two digits each, into `text` (2 * count characters).
void HexBytesText(const uint8_t* bytes, uint16_t count, char* text);

}  // namespace transfer
