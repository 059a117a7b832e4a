#include "transfer/code_page.h"

#include <iconv.h>

#include <cstdint>

namespace transfer {

namespace {

bool IsControl(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// The one character the byte converts to, or kNoCharacter. A stateful character set may
// hold a character back until the end of the input, so the state is flushed too.
char32_t ConvertCode(iconv_t converter, uint8_t code) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(code);
  char* inAt = &in;
  size_t inLeft = 1;
  char out[16];
  char* outAt = out;
  size_t outLeft = sizeof out;
  if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
    return kNoCharacter;
  if (iconv(converter, nullptr, nullptr, &outAt, &outLeft) == static_cast<size_t>(-1)) return kNoCharacter;
  if (outAt - out != 4) return kNoCharacter;
  const auto byte = [&out](int i) { return static_cast<char32_t>(static_cast<uint8_t>(out[i])); };
  const char32_t character = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
  return IsControl(character) ? kNoCharacter : character;
}

}  // namespace

bool ReadCodePage(const std::string& name, CodePageTable& table) {
  // An empty name would be the locale's own character set.
  if (name.empty()) return false;
  const iconv_t converter = iconv_open("UTF-32LE", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  bool any = false;
  for (uint32_t code = 0; code < 256; ++code) {
    table[code] = ConvertCode(converter, static_cast<uint8_t>(code));
    any = any || table[code] != kNoCharacter;
  }
  iconv_close(converter);
  return any;
}

bool ChooseCodePage(CodePage& page, const std::string& name) {
  if (name.empty()) {
    page = CodePage{};
    return true;
  }
  CodePageTable table{};
  if (!ReadCodePage(name, table)) return false;
  page = {name, table};
  return true;
}

}  // namespace transfer
