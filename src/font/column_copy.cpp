#include "font/column_copy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace font {

namespace {

// The columns in format 2 order (`rows`, column x in the rowBytes bytes from
// x * rowBytes on), and the rows of each pass of them (`passRows[p]`, column x in the
// rowBytes / 2 bytes from x * rowBytes / 2 on, row p + j * passes of the column as bit j).
// With one pass they are the same. Each image has eight bytes beyond its last column.
struct ColumnImages {
  uint32_t rowBytes = 0;  // whole blocks of two passes, and room to spare
  std::unique_ptr<uint8_t[]> rows;
  std::vector<uint8_t> passRows[kMostColumnCopyPasses];
  uint8_t* Rows(uint32_t x) { return rows.get() + size_t{x} * rowBytes; }
  uint8_t* Pass(uint32_t passes, uint32_t pass, uint32_t x) {
    return passes == 1 ? Rows(x) : passRows[pass].data() + size_t{x} * (rowBytes / 2);
  }
};

uint64_t LoadBigEndian64(const uint8_t* bytes) {
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}

void StoreBigEndian64(uint64_t value, uint8_t* bytes) {
  if (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  std::memcpy(bytes, &value, sizeof value);
}

uint32_t LoadBigEndian32(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return std::endian::native == std::endian::little ? __builtin_bswap32(value) : value;
}

void StoreBigEndian32(uint32_t value, uint8_t* bytes) {
  if (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
  std::memcpy(bytes, &value, sizeof value);
}

// The 32 bits of x at the odd bit numbers (63, 61, ... 1), in order, as one word.
uint32_t OddBits(uint64_t x) {
  x = (x >> 1) & 0x5555555555555555ull;
  x = (x | (x >> 1)) & 0x3333333333333333ull;
  x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0Full;
  x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<uint32_t>(x | (x >> 16));
}

// The inverse: the 32 bits of x at the odd bit numbers of the result, the others clear.
uint64_t ToOddBits(uint32_t word) {
  uint64_t x = word;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
  x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
  x = (x | (x << 2)) & 0x3333333333333333ull;
  x = (x | (x << 1)) & 0x5555555555555555ull;
  return x << 1;
}

// The distance from one column of a pass image to the next.
uint32_t PassStride(const ColumnImages& m, uint32_t passes) {
  return passes == 1 ? m.rowBytes : m.rowBytes / 2;
}

// Column x's rows dealt out to its two passes, 64 rows at a time.
// Only the blocks that hold the `usedBytes` first bytes of rows are done; the others
// stay as they are.
void DealOut(ColumnImages& m, uint32_t passes, uint32_t x, uint32_t usedBytes) {
  const uint8_t* rows = m.Rows(x);
  if (passes == 2) {
    uint8_t *even = m.Pass(2, 0, x), *odd = m.Pass(2, 1, x);
    for (uint32_t k = 0; 8 * k < usedBytes; ++k) {
      const uint64_t bits = LoadBigEndian64(rows + 8 * k);
      StoreBigEndian32(OddBits(bits), even + 4 * k);
      StoreBigEndian32(OddBits(bits << 1), odd + 4 * k);
    }
  }
}

// Column x's passes merged back into its rows.
void Interleave(ColumnImages& m, uint32_t passes, uint32_t x, uint32_t usedBytes) {
  uint8_t* rows = m.Rows(x);
  if (passes == 2) {
    const uint8_t *even = m.Pass(2, 0, x), *odd = m.Pass(2, 1, x);
    for (uint32_t k = 0; 8 * k < usedBytes; ++k)
      StoreBigEndian64(ToOddBits(LoadBigEndian32(even + 4 * k)) |
                           ToOddBits(LoadBigEndian32(odd + 4 * k)) >> 1,
                       rows + 8 * k);
  }
}

// The first `count` bytes of the word, highest first, into `out`; spelled out for the
// counts of up to 24 wires.
inline void StoreHighBytes(uint64_t word, uint32_t count, uint8_t* out) {
  switch (count) {
    case 3: out[2] = static_cast<uint8_t>(word >> 40); [[fallthrough]];
    case 2: out[1] = static_cast<uint8_t>(word >> 48); [[fallthrough]];
    case 1: out[0] = static_cast<uint8_t>(word >> 56); break;
    default:
      for (uint32_t k = 0; k < count; ++k) out[k] = static_cast<uint8_t>(word >> (56 - 8 * k));
  }
}

// The runs below are read and set 64 bits at a time when they have at most this many
// bits, so that a run and its shift fit in one word.
constexpr uint32_t kWordRunBits = 56;

// One run of `count` bits in every column below `width`: from bit `offset` of each
// column of the pass image (bit 7 of its first byte is bit 0) into the `outBytes` bytes
// `out` + x * outStride, first bit in bit 7, the bits after them clear.
void ReadRun(ColumnImages& m, uint32_t passes, uint32_t pass, uint32_t offset, uint32_t count,
             uint32_t stride, uint8_t* out, uint32_t outStride, uint32_t outBytes, uint32_t width) {
  const uint32_t shift = offset % 8;
  const uint8_t* from = m.Pass(passes, pass, 0) + offset / 8;
  if (count <= kWordRunBits) {
    const uint64_t mask = ~uint64_t{0} << (64 - count);
    for (uint32_t x = 0; x < width; ++x, out += outStride, from += stride) {
      const uint64_t run = (LoadBigEndian64(from) << shift) & mask;
      StoreHighBytes(run, outBytes, out);
    }
    return;
  }
  const uint32_t whole = count / 8;
  const auto lastMask = static_cast<uint8_t>(0xFF00u >> (count % 8));
  for (uint32_t x = 0; x < width; ++x, out += outStride, from += stride) {
    for (uint32_t k = 0; k < whole; ++k)
      out[k] = static_cast<uint8_t>(from[k] << shift | (shift == 0 ? 0 : from[k + 1] >> (8 - shift)));
    if (count % 8 != 0)
      out[whole] = static_cast<uint8_t>(((from[whole] << 8 | from[whole + 1]) << shift >> 8) & lastMask);
  }
}

// The inverse: the first `count` bits of the `inBytes` bytes `in` + x * inStride set into
// each column of the pass image from bit `offset` on.
void SetRun(const uint8_t* in, uint32_t inStride, uint32_t inBytes, uint32_t count,
            ColumnImages& m, uint32_t passes, uint32_t pass, uint32_t offset, uint32_t stride,
            uint32_t width) {
  const uint32_t shift = offset % 8;
  uint8_t* to = m.Pass(passes, pass, 0) + offset / 8;
  if (count <= kWordRunBits) {
    const uint64_t mask = ~uint64_t{0} << (64 - count);
    for (uint32_t x = 0; x < width; ++x, in += inStride, to += stride) {
      uint64_t run = 0;
      for (uint32_t k = 0; k < inBytes; ++k) run |= uint64_t{in[k]} << (56 - 8 * k);
      StoreBigEndian64(LoadBigEndian64(to) | (run & mask) >> shift, to);
    }
    return;
  }
  for (uint32_t x = 0; x < width; ++x, in += inStride, to += stride) {
    for (uint32_t k = 0; 8 * k < count; ++k) {
      uint32_t byte = in[k];
      if (count - 8 * k < 8) byte &= 0xFF00u >> (count - 8 * k);
      to[k] = static_cast<uint8_t>(to[k] | byte >> shift);
      if (shift != 0) to[k + 1] = static_cast<uint8_t>(to[k + 1] | ((byte << (8 - shift)) & 0xFFu));
    }
  }
}

// The source columns below `width` into the row image, rows from `height` on clear.
void GatherColumns(const ColumnLayout& from, const uint8_t* source, uint32_t width,
                   uint32_t height, ColumnImages& m) {
  if (from.DF == 2) {
    for (uint32_t x = 0; x < width; ++x)
      std::memcpy(m.Rows(x), source + size_t{x} * from.columnBytes, from.columnBytes);
  } else {
    for (uint32_t s = 0; s < from.stripes; ++s)
      for (uint32_t p = 0; p < from.passes; ++p)
        SetRun(source + size_t{s} * from.bytesPerStripe + size_t{p} * from.bytesPerPass,
               from.columnBytes, from.columnBytes, from.wires, m, from.passes, p, s * from.wires,
               PassStride(m, from.passes), width);
  }
  const uint32_t heightBytes = (height + 7) / 8;
  if (from.DF == 3)
    for (uint32_t x = 0; x < width; ++x) Interleave(m, from.passes, x, heightBytes);
  for (uint32_t x = 0; x < width; ++x) {
    uint8_t* rows = m.Rows(x);
    if (height % 8 != 0) rows[height / 8] &= static_cast<uint8_t>(0xFF00u >> (height % 8));
    std::memset(rows + heightBytes, 0, m.rowBytes - heightBytes);
  }
}

// The row image into the target columns. The pass images hold nothing but zeros from
// `cleanBytes` bytes of rows on.
void ScatterColumns(ColumnImages& m, uint32_t width, uint32_t height, uint32_t cleanBytes,
                    const ColumnLayout& to, uint8_t* target) {
  if (to.DF == 2) {
    for (uint32_t x = 0; x < width; ++x)
      std::memcpy(target + size_t{x} * to.columnBytes, m.Rows(x), (height + 7) / 8);
    return;
  }
  const uint32_t dealBytes = std::max((height + 7) / 8, cleanBytes);
  for (uint32_t x = 0; x < width; ++x) DealOut(m, to.passes, x, dealBytes);
  for (uint32_t s = 0; s < to.stripes; ++s)
    for (uint32_t p = 0; p < to.passes; ++p)
      ReadRun(m, to.passes, p, s * to.wires, to.wires, PassStride(m, to.passes),
              target + size_t{s} * to.bytesPerStripe + size_t{p} * to.bytesPerPass,
              to.columnBytes, to.columnBytes, width);
}

ColumnImages MakeColumnImages(const ColumnLayout& from, const ColumnLayout& to, uint32_t width,
                              bool clearRows) {
  // Room for the rows of either layout, whole blocks of two passes (64 rows), and more
  // beyond for the reading and setting of bits: the words of the last column's last run
  // end inside its block or in the eight bytes after the image.
  constexpr uint32_t kRowsPerRound = 64;
  ColumnImages m;
  m.rowBytes = (std::max(from.rows, to.rows) / kRowsPerRound + 1) * kRowsPerRound / 8;
  const size_t bytes = size_t{m.rowBytes} * width + 8;
  m.rows = std::make_unique_for_overwrite<uint8_t[]>(bytes);
  std::memset(clearRows ? m.rows.get() : m.rows.get() + bytes - 8, 0, clearRows ? bytes : 8);
  const uint32_t passes = std::max(from.DF == 3 ? from.passes : 1, to.DF == 3 ? to.passes : 1);
  for (uint32_t p = 0; p < passes && passes > 1; ++p)
    m.passRows[p].assign(size_t{m.rowBytes / 2} * width + 8, 0);
  return m;
}

}  // namespace

void CopyColumns(const ColumnLayout& from, const uint8_t* source, const ColumnLayout& to,
                 uint8_t* target, uint32_t width, uint32_t height) {
  // Every byte of a column is written before it is read, but for the bits of a format 3
  // source of one pass, which are set into clear rows.
  ColumnImages m = MakeColumnImages(from, to, width, from.DF == 3 && from.passes == 1);
  GatherColumns(from, source, width, height, m);
  // The source's passes leave their bits in the pass images.
  const uint32_t cleanBytes = from.DF == 3 && from.passes > 1 ? m.rowBytes : 0;
  ScatterColumns(m, width, height, cleanBytes, to, target);
}

}  // namespace font
