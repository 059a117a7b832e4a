#include "transfer/text_readers.h"

#include "program.h"
#include "transfer/font_streams.h"
#include "transfer/stream_io.h"

namespace transfer {

namespace {

int HexDigitValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDecimalDigit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Each reader takes characters while bytes of the input are left and values are
// wanted; a value that the end of the file cuts off is read as if a separator
// followed it.
void ReadHexadecimalText(Program& p, uint8_t* dest, uint16_t count) {
  uint16_t i = 0;
  int high = -1;  // the first digit of a begun pair, -1 between pairs
  while (i < count && InputLeft(p)) {
    const int digit = HexDigitValue(ReadInputByte(p));
    if (digit >= 0 && high < 0) {
      high = digit;
    } else if (digit >= 0) {
      dest[i++] = static_cast<uint8_t>(high << 4 | digit);
      high = -1;
    } else if (high >= 0) {
      dest[i++] = static_cast<uint8_t>(high << 4);
      high = -1;
      StepBackInput(p);
    }
  }
  if (high >= 0 && i < count) dest[i] = static_cast<uint8_t>(high << 4);
}

void ReadDecimalText(Program& p, uint8_t* dest, uint16_t count) {
  uint16_t i = 0;
  uint8_t value = 0, last = '0';
  bool inNumber = false;
  while (i < count && InputLeft(p)) {
    last = ReadInputByte(p);
    if (IsDecimalDigit(last)) {
      value = static_cast<uint8_t>(value * 10 + (last - '0'));
      inNumber = true;
    } else if (inNumber) {
      dest[i++] = value;
      value = 0;
      inNumber = false;
    }
  }
  if (inNumber && i < count) dest[i] = value;
  if (!IsDecimalDigit(last)) StepBackInput(p);
}

// Characters other than "0" and "1" between bytes are separators and are skipped.
void ReadBinaryText(Program& p, uint8_t* dest, uint16_t count) {
  uint16_t i = 0;
  uint8_t byte = 0;
  int bits = 0;
  while (i < count && InputLeft(p)) {
    const uint8_t c = ReadInputByte(p);
    if (c == '0' || c == '1') {
      byte = static_cast<uint8_t>(byte << 1 | (c - '0'));
      if (++bits == 8) {
        dest[i++] = byte;
        byte = 0;
        bits = 0;
      }
    } else if (bits > 0) {
      dest[i++] = static_cast<uint8_t>(byte << (8 - bits));
      byte = 0;
      bits = 0;
      StepBackInput(p);
    }
  }
  if (bits > 0 && i < count) dest[i] = static_cast<uint8_t>(byte << (8 - bits));
}

}  // namespace transfer
