#include "platform/utf8_decoder.h"

namespace platform {

bool DecodeUtf8(Utf8Decoder& d, uint8_t byte, char32_t& character) {
  constexpr char32_t kReplacement = 0xFFFD;
  if (d.remaining > 0 && (byte & 0xC0) == 0x80) {
    d.partial = (d.partial << 6) | (byte & 0x3F);
    if (--d.remaining > 0) return false;
    character = d.partial;
    return true;
  }
  d.remaining = 0;  // a sequence cut short is dropped
  if (byte < 0x80) {
    character = byte;
    return true;
  }
  if ((byte & 0xE0) == 0xC0) {
    d.partial = byte & 0x1F;
    d.remaining = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    d.partial = byte & 0x0F;
    d.remaining = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    d.partial = byte & 0x07;
    d.remaining = 3;
  } else {
    character = kReplacement;
    return true;
  }
  return false;
}

}  // namespace platform
