#include "font/dot_copy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "font/dot_access.h"
#include "font/dot_layout.h"

namespace font {

namespace {

uint16_t Coordinate(int32_t value) { return static_cast<uint16_t>(value); }

// Swaps the bits of `mask` in b with the bits `shift` places below them in a (in each
// word of a vector of words).
template <class Word>
[[gnu::always_inline]] inline void SwapBits(Word& a, Word& b, uint32_t shift, uint64_t mask) {
  const Word t = ((a << shift) ^ b) & mask;
  b ^= t;
  a ^= t >> shift;
}

// Eight rows of 64 dots, a word each (w[0] to w[7]) with the first dot in bit 63, turned
// into their columns in place: afterwards byte j (from the top) of word i holds column
// 8 j + i, its first row in bit 7. The same turns such columns back into rows.
[[gnu::always_inline]] inline void TransposeEightRows(uint64_t* w) {
  constexpr uint64_t kHalves = 0xF0F0F0F0F0F0F0F0ull, kQuarters = 0xCCCCCCCCCCCCCCCCull;
  constexpr uint64_t kEighths = 0xAAAAAAAAAAAAAAAAull;
  SwapBits(w[0], w[4], 4, kHalves), SwapBits(w[1], w[5], 4, kHalves);
  SwapBits(w[2], w[6], 4, kHalves), SwapBits(w[3], w[7], 4, kHalves);
  SwapBits(w[0], w[2], 2, kQuarters), SwapBits(w[1], w[3], 2, kQuarters);
  SwapBits(w[4], w[6], 2, kQuarters), SwapBits(w[5], w[7], 2, kQuarters);
  SwapBits(w[0], w[1], 1, kEighths), SwapBits(w[2], w[3], 1, kEighths);
  SwapBits(w[4], w[5], 1, kEighths), SwapBits(w[6], w[7], 1, kEighths);
}

inline uint8_t ByteOf(uint64_t x, uint32_t i) { return static_cast<uint8_t>(x >> (56 - 8 * i)); }

// The first `count` bytes (at most eight) as the top bytes of a word, the first highest.
inline uint64_t LoadHighBytes(const uint8_t* bytes, uint32_t count) {
  uint64_t word = 0;
  if (count == 8) {
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
  }
  for (uint32_t k = 0; k < count; ++k) word |= uint64_t{bytes[k]} << (56 - 8 * k);
  return word;
}

// The inverse: the top `count` bytes of the word to `bytes`.
inline void StoreHighBytes(uint64_t word, uint32_t count, uint8_t* bytes) {
  if (count == 8) {
    if (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
    return;
  }
  for (uint32_t k = 0; k < count; ++k) bytes[k] = ByteOf(word, k);
}

// Dot rows as format 1 keeps them: row y in the bytes from y * stride on, bit 7 first.
struct RowImage {
  uint8_t* bytes;
  uint32_t stride;
};

// A run of dot rows kept in columns of bytes, as formats 2 and 3 keep them: the rows
// firstRow, firstRow + rowStep, ... (rowCount of them), which column x holds in the bytes
// from base + x * columnStride on, eight rows a byte, the first in bit 7.
struct ColumnGroup {
  uint32_t base, columnStride, firstRow, rowStep, rowCount;
};

// The column groups of a format 2 layout (one, of all rows) or a format 3 layout (one
// per stripe and pass, its rows on the wires).
template <class Geometry, class Visit>
void ForEachColumnGroup(const Geometry& g, Visit visit) {
  if (g.DF == 2) {
    visit(ColumnGroup{0, g.ScanBytes, 0, 1, g.CH});
    return;
  }
  const uint32_t passes = AtLeastOne(g.YD), stripeRows = AtLeastOne(g.WirePassRows);
  for (uint32_t stripe = 0; stripe * stripeRows < g.CH; ++stripe)
    for (uint32_t pass = 0; pass < passes; ++pass)
      visit(ColumnGroup{stripe * g.BytesPerStripe + pass * g.BytesPerPass, g.BytesPerWireColumn,
                        stripe * stripeRows + pass, passes, stripeRows / passes});
}

// The group's rows from its row `from` on that hold dots below `height`: `count` of
// them (at most eight), in the row image from `first` on, `step` bytes apart.
struct RowBlock {
  uint8_t* first = nullptr;
  size_t step = 0;
  uint32_t count = 0;
  RowBlock() = default;
  RowBlock(const ColumnGroup& g, uint32_t from, uint32_t height, RowImage rows) {
    const uint32_t y = g.firstRow + from * g.rowStep;
    count = from < g.rowCount ? std::min(8u, g.rowCount - from) : 0;
    while (count > 0 && y + (count - 1) * g.rowStep >= height) --count;
    if (count == 0) return;
    first = rows.bytes + size_t{y} * rows.stride;
    step = size_t{g.rowStep} * rows.stride;
  }
};

// The copies below go 64 columns at a time.
constexpr uint32_t kChunk = 64;

// The column bytes at `column`, column + stride, ... (n of them, at most 64) as eight
// words of TransposeEightRows's columns, the missing ones clear.
template <bool kWhole>
inline void LoadColumns(const uint8_t* column, size_t stride, uint32_t n, uint64_t (&w)[8]) {
#pragma GCC unroll 8
  for (uint32_t j = 0; j < 8; ++j)
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i)
      if (kWhole || 8 * j + i < n) w[i] |= uint64_t{column[(8 * j + i) * stride]} << (56 - 8 * j);
}

// The inverse: the n first columns of the words to the column bytes.
template <bool kWhole>
inline void StoreColumns(const uint64_t (&w)[8], uint32_t n, uint8_t* column, size_t stride) {
#pragma GCC unroll 8
  for (uint32_t j = 0; j < 8; ++j)
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i)
      if (kWhole || 8 * j + i < n) column[(8 * j + i) * stride] = ByteOf(w[i], j);
}

// Columns of one or two bytes (kBytes) as TransposeEightRows leaves them, byte k of the
// columns in words 8 k to 8 k + 7, turned into the bytes as the columns keep them one
// after another: 64 columns in 8 kBytes words, word i to be stored at byte
// 8 OutputWord(i) (its first byte highest). Three stages, each of which swaps a bit of
// the word number with a bit of the byte number; DealColumnBytes undoes them.
template <uint32_t kBytes>
constexpr uint32_t OutputWord(uint32_t i) {
  static_assert(kBytes == 1 || kBytes == 2);
  return kBytes == 1 ? i : (i & 3) << 2 | (i & 12) >> 2;
}

template <uint32_t kBytes, class Word>
[[gnu::always_inline]] inline void SwapStage(Word* w, uint32_t stage) {
  constexpr uint64_t kMasks[3] = {0xFFFFFFFF00000000ull, 0xFFFF0000FFFF0000ull,
                                  0xFF00FF00FF00FF00ull};
  const uint32_t distance = kBytes == 1 ? 4 >> stage : stage == 2 ? 8 : 2 >> stage;
#pragma GCC unroll 16
  for (uint32_t i = 0; i < 8 * kBytes; ++i)
    if ((i & distance) == 0) SwapBits(w[i], w[i + distance], 32 >> stage, kMasks[stage]);
}

template <uint32_t kBytes, class Word>
[[gnu::always_inline]] inline void InterleaveColumnBytes(Word* w) {
#pragma GCC unroll 3
  for (uint32_t stage = 0; stage < 3; ++stage) SwapStage<kBytes>(w, stage);
}

template <uint32_t kBytes, class Word>
[[gnu::always_inline]] inline void DealColumnBytes(Word* w) {
#pragma GCC unroll 3
  for (uint32_t k = 0; k < 3; ++k) SwapStage<kBytes>(w, 2 - k);
}

// The n columns (at most 64) from x0 on of the block's rows into w[0] to w[7] as
// TransposeEightRows leaves them, the missing rows clear. A block of one row, as the
// last wire of 9 or 17 gives, needs no transpose: each column's dot goes to bit 7.
[[gnu::always_inline]] inline void ColumnsOfRows(const RowBlock& r, uint32_t x0, uint32_t n,
                                                 uint64_t* w) {
  const uint32_t bytes = (n + 7) / 8;
  if (r.count == 1) {
    const uint64_t row = LoadHighBytes(r.first + x0 / 8, bytes);
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i) w[i] = (row << i) & 0x8080808080808080ull;
    return;
  }
#pragma GCC unroll 8
  for (uint32_t i = 0; i < 8; ++i)
    w[i] = i < r.count ? LoadHighBytes(r.first + i * r.step + x0 / 8, bytes) : 0;
  TransposeEightRows(w);
}

// The inverse: w[0] to w[7], columns as TransposeEightRows leaves them (which it
// changes), to the block's rows, the n columns from x0 on.
[[gnu::always_inline]] inline void StoreAsRows(uint64_t* w, uint32_t x0, uint32_t n,
                                               const RowBlock& r) {
  const uint32_t bytes = (n + 7) / 8;
  if (r.count == 1) {
    uint64_t row = 0;
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i) row |= (w[i] & 0x8080808080808080ull) >> i;
    StoreHighBytes(row, bytes, r.first + x0 / 8);
    return;
  }
  TransposeEightRows(w);
#pragma GCC unroll 8
  for (uint32_t i = 0; i < 8; ++i)
    if (i < r.count) StoreHighBytes(w[i], bytes, r.first + i * r.step + x0 / 8);
}

// Two words side by side for the vector unit: the swaps above then work on two runs of
// 64 columns at once.
using WordPair = uint64_t __attribute__((vector_size(16)));

// The bytes of the run of 64 columns from x0 on below `width`, columns of `columnBytes`.
inline uint32_t RunBytes(uint32_t width, uint32_t x0, uint32_t columnBytes) {
  return x0 < width ? std::min(kChunk, width - x0) * columnBytes : 0;
}

// ColumnsToRows and RowsToColumns for columns of kBytes bytes, which they read and write
// 64 bits at a time, two runs of 64 columns side by side.
template <uint32_t kBytes>
void ColumnWordsToRows(const uint8_t* columns, const ColumnGroup& g, uint32_t width,
                       uint32_t height, RowImage rows) {
  RowBlock blocks[kBytes];
  for (uint32_t k = 0; k < kBytes; ++k) blocks[k] = RowBlock(g, 8 * k, height, rows);
  for (uint32_t x0 = 0; x0 < width; x0 += 2 * kChunk) {
    const uint32_t bytes[2] = {RunBytes(width, x0, kBytes), RunBytes(width, x0 + kChunk, kBytes)};
    const uint8_t* in = columns + g.base + size_t{x0} * kBytes;
    auto load = [&](uint32_t run, uint32_t at) -> uint64_t {
      if (at >= bytes[run]) return 0;
      return LoadHighBytes(in + run * kChunk * kBytes + at, std::min(8u, bytes[run] - at));
    };
    WordPair w[8 * kBytes];
#pragma GCC unroll 16
    for (uint32_t i = 0; i < 8 * kBytes; ++i) {
      const uint32_t at = 8 * OutputWord<kBytes>(i);
      w[i] = WordPair{load(0, at), load(1, at)};
    }
    DealColumnBytes<kBytes>(w);
#pragma GCC unroll 2
    for (uint32_t run = 0; run < 2; ++run)
#pragma GCC unroll 2
      for (uint32_t k = 0; k < kBytes; ++k) {
        uint64_t v[8];
#pragma GCC unroll 8
        for (uint32_t i = 0; i < 8; ++i) v[i] = w[8 * k + i][run];
        if (bytes[run] > 0) StoreAsRows(v, x0 + run * kChunk, bytes[run] / kBytes, blocks[k]);
      }
  }
}

template <uint32_t kBytes>
void RowsToColumnWords(RowImage rows, uint32_t width, uint32_t height, const ColumnGroup& g,
                       uint8_t* columns) {
  RowBlock blocks[kBytes];
  for (uint32_t k = 0; k < kBytes; ++k) blocks[k] = RowBlock(g, 8 * k, height, rows);
  for (uint32_t x0 = 0; x0 < width; x0 += 2 * kChunk) {
    const uint32_t bytes[2] = {RunBytes(width, x0, kBytes), RunBytes(width, x0 + kChunk, kBytes)};
    WordPair w[8 * kBytes];
#pragma GCC unroll 2
    for (uint32_t k = 0; k < kBytes; ++k) {
      uint64_t v[2][8] = {};  // the second run may lie past `width`
#pragma GCC unroll 2
      for (uint32_t run = 0; run < 2; ++run)
        if (bytes[run] > 0)
          ColumnsOfRows(blocks[k], x0 + run * kChunk, bytes[run] / kBytes, v[run]);
#pragma GCC unroll 8
      for (uint32_t i = 0; i < 8; ++i) w[8 * k + i] = WordPair{v[0][i], v[1][i]};
    }
    InterleaveColumnBytes<kBytes>(w);
    uint8_t* out = columns + g.base + size_t{x0} * kBytes;
#pragma GCC unroll 16
    for (uint32_t i = 0; i < 8 * kBytes; ++i) {
      const uint32_t at = 8 * OutputWord<kBytes>(i);
#pragma GCC unroll 2
      for (uint32_t run = 0; run < 2; ++run)
        if (at < bytes[run]) {
          uint8_t* to = out + run * kChunk * kBytes + at;
          StoreHighBytes(w[i][run], std::min(8u, bytes[run] - at), to);
        }
    }
  }
}

// ColumnsToRows and RowsToColumns for the bytes `at` to at + 7 of columns of eight bytes
// or more: the 64 rows they hold, read or written as one word a column. Eight such words
// turn into the words of eight row blocks by the byte interleaving of columns of a byte.
void ColumnOctetsToRows(const uint8_t* columns, const ColumnGroup& g, uint32_t at,
                        uint32_t width, uint32_t height, RowImage rows) {
  const size_t stride = g.columnStride;
  RowBlock blocks[8];
  for (uint32_t k = 0; k < 8; ++k) blocks[k] = RowBlock(g, 8 * (at + k), height, rows);
  if (blocks[0].count == 0) return;  // none of its rows is below `height`
  for (uint32_t x0 = 0; x0 < width; x0 += kChunk) {
    const uint32_t n = std::min(kChunk, width - x0);
    const uint8_t* in = columns + g.base + at + x0 * stride;
    uint64_t w[64];
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i) {
      uint64_t v[8];
#pragma GCC unroll 8
      for (uint32_t j = 0; j < 8; ++j)
        v[j] = 8 * j + i < n ? LoadHighBytes(in + (8 * j + i) * stride, 8) : 0;
      DealColumnBytes<1>(v);
#pragma GCC unroll 8
      for (uint32_t k = 0; k < 8; ++k) w[8 * k + i] = v[k];
    }
    for (uint32_t k = 0; k < 8 && blocks[k].count > 0; ++k)
      StoreAsRows(w + 8 * k, x0, n, blocks[k]);
  }
}

void RowsToColumnOctets(RowImage rows, uint32_t width, uint32_t height, const ColumnGroup& g,
                        uint32_t at, uint8_t* columns) {
  const size_t stride = g.columnStride;
  RowBlock blocks[8];
  for (uint32_t k = 0; k < 8; ++k) blocks[k] = RowBlock(g, 8 * (at + k), height, rows);
  if (blocks[0].count == 0) return;  // none of its rows is below `height`
  for (uint32_t x0 = 0; x0 < width; x0 += kChunk) {
    const uint32_t n = std::min(kChunk, width - x0);
    uint64_t w[64];
    for (uint32_t k = 0; k < 8; ++k) ColumnsOfRows(blocks[k], x0, n, w + 8 * k);
    uint8_t* out = columns + g.base + at + x0 * stride;
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i) {
      uint64_t v[8];
#pragma GCC unroll 8
      for (uint32_t k = 0; k < 8; ++k) v[k] = w[8 * k + i];
      InterleaveColumnBytes<1>(v);
#pragma GCC unroll 8
      for (uint32_t j = 0; j < 8; ++j)
        if (8 * j + i < n) StoreHighBytes(v[j], 8, out + (8 * j + i) * stride);
    }
  }
}

// The group's dots of the columns below `width` and the rows below `height` into rows.
// Row bits from `width` on in the row bytes written are clear.
void ColumnsToRows(const uint8_t* columns, const ColumnGroup& g, uint32_t width,
                   uint32_t height, RowImage rows) {
  if (g.columnStride == 1) return ColumnWordsToRows<1>(columns, g, width, height, rows);
  if (g.columnStride == 2) return ColumnWordsToRows<2>(columns, g, width, height, rows);
  const size_t stride = g.columnStride;
  uint32_t at = 0;
  for (; at + 8 <= stride; at += 8) ColumnOctetsToRows(columns, g, at, width, height, rows);
  for (uint32_t first = 8 * at; first < g.rowCount; first += 8) {
    const RowBlock r(g, first, height, rows);
    if (r.count == 0) break;
    for (uint32_t x0 = 0; x0 < width; x0 += kChunk) {
      const uint32_t n = std::min(kChunk, width - x0);
      const uint8_t* column = columns + g.base + first / 8 + x0 * stride;
      uint64_t w[8] = {};
      if (n == kChunk)
        LoadColumns<true>(column, stride, n, w);
      else
        LoadColumns<false>(column, stride, n, w);
      StoreAsRows(w, x0, n, r);
    }
  }
}

// The rows' dots of the columns below `width` and the rows below `height` into the
// group; its other bits stay clear.
void RowsToColumns(RowImage rows, uint32_t width, uint32_t height, const ColumnGroup& g,
                   uint8_t* columns) {
  if (g.columnStride == 1) return RowsToColumnWords<1>(rows, width, height, g, columns);
  if (g.columnStride == 2) return RowsToColumnWords<2>(rows, width, height, g, columns);
  const size_t stride = g.columnStride;
  uint32_t at = 0;
  for (; at + 8 <= stride; at += 8) RowsToColumnOctets(rows, width, height, g, at, columns);
  for (uint32_t first = 8 * at; first < g.rowCount; first += 8) {
    const RowBlock r(g, first, height, rows);
    if (r.count == 0) break;
    for (uint32_t x0 = 0; x0 < width; x0 += kChunk) {
      const uint32_t n = std::min(kChunk, width - x0);
      uint64_t w[8];
      ColumnsOfRows(r, x0, n, w);
      uint8_t* column = columns + g.base + first / 8 + x0 * stride;
      if (n == kChunk)
        StoreColumns<true>(w, n, column, stride);
      else
        StoreColumns<false>(w, n, column, stride);
    }
  }
}

// Row to row: whole bytes, the last one cut at `width`.
void RowsToRows(RowImage from, uint32_t width, uint32_t height, RowImage to) {
  const uint32_t wholeBytes = width / 8;
  const auto lastMask = static_cast<uint8_t>(0xFF00u >> (width % 8));
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* source = from.bytes + y * from.stride;
    uint8_t* target = to.bytes + y * to.stride;
    std::memcpy(target, source, wholeBytes);
    if (width % 8 != 0) target[wholeBytes] = source[wholeBytes] & lastMask;
  }
}

// Whether the geometry's figures are those its format and size give, so that the groups
// and rows above address exactly its dots, all of them inside the `count` bytes.
template <class Geometry>
bool FollowsItsLayout(const Geometry& g, const uint8_t* bytes, uint32_t count) {
  const LayoutFigures f = ComputeLayoutFigures(g.DF, g.CW, g.CH, g.PW, g.YD);
  if (bytes == nullptr || !f.defined || f.fullLength > count || g.ScanBytes != f.ScanBytes)
    return false;
  return g.DF != 3 || (g.WirePassRows == f.WirePassRows &&
                       g.BytesPerWireColumn == f.BytesPerWireColumn &&
                       g.BytesPerPass == f.BytesPerPass && g.BytesPerStripe == f.BytesPerStripe);
}

}  // namespace

void CopyDotsOneByOne(const CurrentCharacter& c, TargetGeometry& t, int32_t dx, int32_t dy) {
  const int32_t x0 = std::max(0, -dx), x1 = std::min(int32_t{c.CW} - 1, t.CW - 1 - dx);
  const int32_t y0 = std::max(0, -dy), y1 = std::min(int32_t{c.CH} - 1, t.CH - 1 - dy);
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      WriteTargetDot(t, Coordinate(x + dx), Coordinate(y + dy),
                     CharacterDot(c, Coordinate(x), Coordinate(y)));
}

bool CopyDotsByBlocks(const CurrentCharacter& c, TargetGeometry& t) {
  if (!FollowsItsLayout(c, c.DotData, c.DotCapacity) ||
      !FollowsItsLayout(t, t.TargetBitmap, t.DL))
    return false;
  const uint32_t width = std::min(c.CW, t.CW), height = std::min(c.CH, t.CH);
  const uint32_t rowBytes = (width + 7) / 8;
  const RowImage sourceRows{c.DotData, c.ScanBytes}, targetRows{t.TargetBitmap, t.ScanBytes};
  if (c.DF == 1 && t.DF == 1) {
    RowsToRows(sourceRows, width, height, targetRows);
  } else if (c.DF == 1) {
    ForEachColumnGroup(t, [&](const ColumnGroup& g) {
      RowsToColumns(sourceRows, width, height, g, t.TargetBitmap);
    });
  } else if (t.DF == 1) {
    ForEachColumnGroup(c, [&](const ColumnGroup& g) {
      ColumnsToRows(c.DotData, g, width, height, targetRows);
    });
  } else {
    // Columns to columns, through the rows of the dots the two share. The rows take
    // every byte before they are read, so they need no clearing.
    const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size_t{rowBytes} * height);
    const RowImage shared{bytes.get(), rowBytes};
    ForEachColumnGroup(c, [&](const ColumnGroup& g) {
      ColumnsToRows(c.DotData, g, width, height, shared);
    });
    ForEachColumnGroup(t, [&](const ColumnGroup& g) {
      RowsToColumns(shared, width, height, g, t.TargetBitmap);
    });
  }
  return true;
}

void CopyDots(const CurrentCharacter& c, TargetGeometry& t, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0 && CopyDotsByBlocks(c, t)) return;
  CopyDotsOneByOne(c, t, dx, dy);
}

}  // namespace font
