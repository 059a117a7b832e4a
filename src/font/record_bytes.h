#pragma once
// Little-endian fields in a byte buffer: the one place where records are read and
// written as words and longs.
#include <cstdint>

namespace font {

inline uint8_t ReadByteAt(const uint8_t* bytes, uint32_t offset) { return bytes[offset]; }

inline void WriteByteAt(uint8_t* bytes, uint32_t offset, uint8_t value) {
  bytes[offset] = value;
}

inline uint16_t ReadWordAt(const uint8_t* bytes, uint32_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void WriteWordAt(uint8_t* bytes, uint32_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline uint32_t ReadLongAt(const uint8_t* bytes, uint32_t offset) {
  return uint32_t{ReadWordAt(bytes, offset)} | (uint32_t{ReadWordAt(bytes, offset + 2)} << 16);
}

inline void WriteLongAt(uint8_t* bytes, uint32_t offset, uint32_t value) {
  WriteWordAt(bytes, offset, static_cast<uint16_t>(value));
  WriteWordAt(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace font
