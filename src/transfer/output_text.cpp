#include "transfer/output_text.h"

#include "console/console_helpers.h"

namespace transfer {

namespace {
constexpr uint8_t kMaxHexDigits = 4;
constexpr uint8_t kMaxBinaryDigits = 16;
constexpr uint16_t kMaxDecimalWidth = 12;
constexpr char kHexDigits[] = "0123456789ABCDEF";
}  // namespace

std::string HexDigitsText(uint16_t word, uint8_t digits) {
  if (digits > kMaxHexDigits) digits = kMaxHexDigits;
  return console::HexWordText(word).substr(kMaxHexDigits - digits);
}

std::string BinaryDigitsText(uint16_t word, uint8_t digits) {
  if (digits > kMaxBinaryDigits) digits = kMaxBinaryDigits;
  std::string text;
  for (int bit = digits - 1; bit >= 0; --bit) text += ((word >> bit) & 1u) != 0 ? '1' : '0';
  return text;
}

std::string DecimalText(int32_t value, uint16_t width) {
  if (width > kMaxDecimalWidth) width = kMaxDecimalWidth;
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

uint16_t SwapBytes(uint16_t word) { return static_cast<uint16_t>((word << 8) | (word >> 8)); }

std::string CharacterDataText(const uint8_t* bytes, uint16_t count, DataTextMode mode) {
  if (mode == DataTextMode::Raw) return std::string(reinterpret_cast<const char*>(bytes), count);
  std::string text;
  if (mode == DataTextMode::Hexadecimal) {  // the text of HexByteText, two digits a byte
    text.resize(2 * size_t{count});
    for (uint16_t i = 0; i < count; ++i) {
      text[2 * i] = kHexDigits[bytes[i] >> 4];
      text[2 * i + 1] = kHexDigits[bytes[i] & 15];
    }
    return text;
  }
  for (uint16_t i = 0; i < count; ++i) {
    switch (mode) {
      case DataTextMode::Binary:
        text += BinaryDigitsText(bytes[i], 8);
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
