#include "transfer/output_text.h"

namespace transfer {

namespace {
constexpr uint8_t kMaxHexDigits = 4;
constexpr uint8_t kMaxBinaryDigits = 16;
constexpr uint16_t kMaxDecimalWidth = 12;
constexpr char kHexDigits[] = "0123456789ABCDEF";
}  // namespace

ShortText HexDigitsText(uint16_t word, uint8_t digits) {
  if (digits > kMaxHexDigits) digits = kMaxHexDigits;
  ShortText text;
  for (int digit = digits - 1; digit >= 0; --digit) {
    text.characters[text.length++] = kHexDigits[(word >> (4 * digit)) & 15u];
  }
  return text;
}

ShortText BinaryDigitsText(uint16_t word, uint8_t digits) {
  if (digits > kMaxBinaryDigits) digits = kMaxBinaryDigits;
  ShortText text;
  for (int bit = digits - 1; bit >= 0; --bit) {
    text.characters[text.length++] = ((word >> bit) & 1u) != 0 ? '1' : '0';
  }
  return text;
}

// Written in place from the last digit back: D sends most numbers of a text font.
ShortText DecimalText(int32_t value, uint16_t width) {
  if (width > kMaxDecimalWidth) width = kMaxDecimalWidth;
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  uint8_t count = value < 0 ? 2 : 1;  // the sign and the last digit
  for (uint32_t rest = magnitude; rest >= 10; rest /= 10) ++count;
  ShortText text;
  text.length = static_cast<uint8_t>(count < width ? width : count);
  uint8_t at = text.length;
  do {
    text.characters[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text.characters[--at] = '-';
  while (at > 0) text.characters[--at] = ' ';
  return text;
}

void HexBytesText(const uint8_t* bytes, uint16_t count, char* text) {
  for (uint16_t i = 0; i < count; ++i) {
    text[2 * i] = kHexDigits[bytes[i] >> 4];
    text[2 * i + 1] = kHexDigits[bytes[i] & 15];
  }
}

uint16_t SwapBytes(uint16_t word) { return static_cast<uint16_t>((word << 8) | (word >> 8)); }

std::string CharacterDataText(const uint8_t* bytes, uint16_t count, DataTextMode mode) {
  if (mode == DataTextMode::Raw) return std::string(reinterpret_cast<const char*>(bytes), count);
  std::string text;
  if (mode == DataTextMode::Hexadecimal) {  // the text of HexByteText, two digits a byte
    text.resize(2 * size_t{count});
    HexBytesText(bytes, count, text.data());
    return text;
  }
  for (uint16_t i = 0; i < count; ++i) {
    switch (mode) {
      case DataTextMode::Binary:
        text += BinaryDigitsText(bytes[i], 8).view();
        break;
      case DataTextMode::DecimalComma:
      case DataTextMode::DecimalBlank:
        text += std::to_string(bytes[i]);
        if (i + 1 < count) text += mode == DataTextMode::DecimalComma ? ',' : ' ';
        break;
      case DataTextMode::Raw:
      case DataTextMode::Hexadecimal:
        break;
    }
  }
  return text;
}

}  // namespace transfer
