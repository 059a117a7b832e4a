#pragma once
// The three dot layouts: how a character's format, size, wires and passes give its byte
// counts, and which byte and bit hold a dot. The current character and the target of a
// rebuild carry the same figures under the same names, so one set of rules serves both.
#include <cstdint>
#include <optional>

namespace font {

// The most dot bytes one record may hold: HeaderSize + DL stays within a 65,520-byte block.
inline constexpr uint32_t kMaxDotBytes = 65480;

struct LayoutFigures {
  bool defined = false;     // formats 1, 2 and 3 have a layout; any other value has none
  uint64_t fullLength = 0;  // the data length before it is cut to 16 bits
  uint16_t DL = 0, ScanBytes = 0;
  uint16_t WirePassRows = 0, BytesPerWireColumn = 0, BytesPerPass = 0, BytesPerStripe = 0;
};

// Format 3 computes with a PW or YD of 0 as if it were 1, so that nothing divides by 0.
inline uint32_t AtLeastOne(uint32_t value) { return value == 0 ? 1 : value; }

LayoutFigures ComputeLayoutFigures(uint8_t DF, uint16_t CW, uint16_t CH, uint8_t PW,
                                   uint8_t YD);

// Sets DL and the layout figures of a character or target from its DF, CW, CH, PW and YD.
// Formats 1 and 2 leave the format 3 figures as they were; a format without a layout
// changes nothing. Returns the figures, with the uncut length.
template <class Geometry>
LayoutFigures ApplyDotLayout(Geometry& g) {
  const LayoutFigures f = ComputeLayoutFigures(g.DF, g.CW, g.CH, g.PW, g.YD);
  if (!f.defined) return f;
  g.DL = f.DL;
  g.ScanBytes = f.ScanBytes;
  if (g.DF == 3) {
    g.WirePassRows = f.WirePassRows;
    g.BytesPerWireColumn = f.BytesPerWireColumn;
    g.BytesPerPass = f.BytesPerPass;
    g.BytesPerStripe = f.BytesPerStripe;
  }
  return f;
}

// The byte that holds a dot and the mask of its bit (bit 7 is the most significant).
struct DotAddress {
  uint64_t byte = 0;
  uint8_t mask = 0;
};

inline DotAddress BitOfByte(uint64_t byte, uint32_t bitFromTop) {
  return {byte, static_cast<uint8_t>(0x80u >> bitFromTop)};
}

// Where dot (x, y) lies under the geometry's layout; none for a format without one.
template <class Geometry>
std::optional<DotAddress> AddressOfDot(const Geometry& g, uint16_t x, uint16_t y) {
  switch (g.DF) {
    case 1:
      return BitOfByte(uint64_t{y} * g.ScanBytes + x / 8u, x % 8u);
    case 2:
      return BitOfByte(uint64_t{x} * g.ScanBytes + y / 8u, y % 8u);
    case 3: {
      const uint32_t rows = AtLeastOne(g.WirePassRows);
      const uint32_t passes = AtLeastOne(g.YD);
      const uint32_t stripe = y / rows, row = y % rows;
      const uint32_t pass = row % passes, wire = row / passes;
      return BitOfByte(uint64_t{stripe} * g.BytesPerStripe + uint64_t{pass} * g.BytesPerPass +
                           uint64_t{x} * g.BytesPerWireColumn + wire / 8u,
                       wire % 8u);
    }
    default:
      return std::nullopt;
  }
}

// Reads a dot bit; a dot without an address or beyond the bytes reads clear.
inline bool ReadDotBit(const uint8_t* bytes, uint32_t count, std::optional<DotAddress> a) {
  return bytes != nullptr && a && a->byte < count && (bytes[a->byte] & a->mask) != 0;
}

// Clears the dot bit and sets it to value; a dot without an address or beyond the bytes
// writes nothing.
inline void WriteDotBit(uint8_t* bytes, uint32_t count, std::optional<DotAddress> a,
                        bool value) {
  if (bytes == nullptr || !a || a->byte >= count) return;
  uint8_t& b = bytes[a->byte];
  b = static_cast<uint8_t>(value ? (b | a->mask) : (b & ~a->mask));
}

}  // namespace font
