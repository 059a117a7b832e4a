#include "font/dot_copy.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "font/column_copy.h"
#include "font/dot_access.h"
#include "font/dot_layout.h"

namespace font {

namespace {

uint16_t Coordinate(int32_t value) { return static_cast<uint16_t>(value); }

// An 8 x 8 block of dots, eight rows of bit 7 first packed into 64 bits (the first row
// in the top byte), turned into its eight columns packed the same way (the first column
// in the top byte, its top dot in bit 7); the same turns columns back into rows.
inline uint64_t Transpose8x8(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x ^= t ^ (t << 28);
  return x;
}

inline uint8_t ByteOf(uint64_t x, uint32_t i) { return static_cast<uint8_t>(x >> (56 - 8 * i)); }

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

// The rows of the group from row `first` on (eight of them): where each begins in the
// row image. A row past the group's rows or not above `height` is `absent` instead: a
// row of clear dots to read, or a row to write that nothing reads.
struct EightRows {
  uint8_t* row[8];
  bool any = false;
  EightRows(const ColumnGroup& g, uint32_t first, uint32_t height, RowImage rows,
            uint8_t* absent) {
    for (uint32_t i = 0; i < 8; ++i) {
      const uint32_t y = g.firstRow + (first + i) * g.rowStep;
      const bool present = first + i < g.rowCount && y < height;
      row[i] = present ? rows.bytes + size_t{y} * rows.stride : absent;
      any = any || present;
    }
  }
};

// Calls block(x0, n) for the blocks of eight columns below `width`, the last one n wide.
template <class Block>
void ForEachBlockAcross(uint32_t width, Block block) {
  uint32_t x0 = 0;
  for (; x0 + 8 <= width; x0 += 8) block(x0, 8u);
  if (x0 < width) block(x0, width - x0);
}

// The group's dots of the columns below `width` and the rows below `height` into rows.
void ColumnsToRows(const uint8_t* columns, const ColumnGroup& g, uint32_t width,
                   uint32_t height, RowImage rows, uint8_t* unread) {
  const uint32_t stride = g.columnStride;
  for (uint32_t first = 0; first < g.rowCount; first += 8) {
    const EightRows r(g, first, height, rows, unread);
    if (!r.any) continue;
    ForEachBlockAcross(width, [&](uint32_t x0, uint32_t n) {
      const uint8_t* column = columns + g.base + first / 8 + size_t{x0} * stride;
      uint64_t block = 0;
#pragma GCC unroll 8
      for (uint32_t i = 0; i < 8; ++i) block = block << 8 | (i < n ? column[i * stride] : 0u);
      block = Transpose8x8(block);
#pragma GCC unroll 8
      for (uint32_t i = 0; i < 8; ++i) r.row[i][x0 / 8] = ByteOf(block, i);
    });
  }
}

// The rows' dots of the columns below `width` and the rows below `height` into the
// group; its other bits stay clear.
void RowsToColumns(RowImage rows, uint32_t width, uint32_t height, const ColumnGroup& g,
                   uint8_t* columns, uint8_t* clear) {
  const uint32_t stride = g.columnStride;
  for (uint32_t first = 0; first < g.rowCount; first += 8) {
    const EightRows r(g, first, height, rows, clear);
    if (!r.any) continue;
    ForEachBlockAcross(width, [&](uint32_t x0, uint32_t n) {
      uint64_t block = 0;
#pragma GCC unroll 8
      for (uint32_t i = 0; i < 8; ++i) block = block << 8 | r.row[i][x0 / 8];
      block = Transpose8x8(block);
      uint8_t* column = columns + g.base + first / 8 + size_t{x0} * stride;
#pragma GCC unroll 8
      for (uint32_t i = 0; i < 8; ++i)
        if (i < n) column[i * stride] = ByteOf(block, i);
    });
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

// A format 3 layout's passes; formats 1 and 2 have one.
template <class Geometry>
uint32_t PassesOf(const Geometry& g) {
  return g.DF == 3 ? AtLeastOne(g.YD) : 1;
}

// Where the geometry of format 2 or 3 keeps its columns.
template <class Geometry>
ColumnLayout ColumnLayoutOf(const Geometry& g) {
  ColumnLayout l;
  l.DF = g.DF;
  if (g.DF == 2) {
    l.columnBytes = g.ScanBytes;
    l.rows = 8u * g.ScanBytes;
    return l;
  }
  l.columnBytes = g.BytesPerWireColumn;
  l.passes = PassesOf(g);
  const uint32_t stripeRows = AtLeastOne(g.WirePassRows);
  l.wires = stripeRows / l.passes;
  l.stripes = (g.CH + stripeRows - 1) / stripeRows;
  l.bytesPerPass = g.BytesPerPass;
  l.bytesPerStripe = g.BytesPerStripe;
  l.rows = l.stripes * stripeRows;
  return l;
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
  // A row of clear dots and a row that takes the dots of absent rows.
  std::vector<uint8_t> clear(rowBytes), unread(rowBytes);
  const RowImage sourceRows{c.DotData, c.ScanBytes}, targetRows{t.TargetBitmap, t.ScanBytes};
  if (c.DF == 1 && t.DF == 1) {
    RowsToRows(sourceRows, width, height, targetRows);
  } else if (c.DF == 1) {
    ForEachColumnGroup(t, [&](const ColumnGroup& g) {
      RowsToColumns(sourceRows, width, height, g, t.TargetBitmap, clear.data());
    });
  } else if (t.DF == 1) {
    ForEachColumnGroup(c, [&](const ColumnGroup& g) {
      ColumnsToRows(c.DotData, g, width, height, targetRows, unread.data());
    });
  } else if (PassesOf(c) <= kMostColumnCopyPasses && PassesOf(t) <= kMostColumnCopyPasses) {
    CopyColumns(ColumnLayoutOf(c), c.DotData, ColumnLayoutOf(t), t.TargetBitmap, width, height);
  } else {
    // Columns to columns, through the rows of the dots the two share. The rows take
    // every byte before they are read, so they need no clearing.
    const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size_t{rowBytes} * height);
    const RowImage shared{bytes.get(), rowBytes};
    ForEachColumnGroup(c, [&](const ColumnGroup& g) {
      ColumnsToRows(c.DotData, g, width, height, shared, unread.data());
    });
    ForEachColumnGroup(t, [&](const ColumnGroup& g) {
      RowsToColumns(shared, width, height, g, t.TargetBitmap, clear.data());
    });
  }
  return true;
}

void CopyDots(const CurrentCharacter& c, TargetGeometry& t, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0 && CopyDotsByBlocks(c, t)) return;
  CopyDotsOneByOne(c, t, dx, dy);
}

}  // namespace font
