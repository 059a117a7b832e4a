#include "screens/number_entry.h"

#include <string>

#include "console/console_helpers.h"
#include "program.h"

namespace screens {

namespace {

int DigitValue(char ch, bool hexadecimal) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (!hexadecimal) return -1;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

}  // namespace

bool ParseNumber(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hexadecimal = false;
  if (i < text.size() && text[i] == '$') {
    hexadecimal = true;
    ++i;
  }
  if (i == text.size()) return false;
  // The magnitude may reach 2^31 only for a negative number.
  const uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  const uint64_t base = hexadecimal ? 16 : 10;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hexadecimal);
    if (digit < 0) return false;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    if (magnitude > limit) return false;
  }
  const auto bits = static_cast<uint32_t>(magnitude);
  value = static_cast<int32_t>(negative ? 0u - bits : bits);
  return true;
}

bool ReadLineNumber(Program& p, int32_t& value) {
  return ParseNumber(platform::ReadLine(p.platform, 80), value);
}

uint8_t ReadPlainKey(Program& p) {
  const uint8_t key = platform::ReadKey(p.platform);
  if (key != 0) return key;
  platform::ReadKey(p.platform);
  return 0;
}

bool ReadKeyNumber(Program& p, bool echo, int32_t& value) {
  const uint8_t key = ReadPlainKey(p);
  if (key == 0) return false;
  if (echo) platform::WriteChar(p.platform.console, key);
  console::LineEnd(p);
  const char text[1] = {static_cast<char>(key)};
  return ParseNumber(std::string_view(text, 1), value);
}

}  // namespace screens
