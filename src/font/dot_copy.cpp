#include "font/dot_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "font/dot_access.h"
#include "font/dot_layout.h"

namespace font {

namespace {

uint16_t Coordinate(int32_t value) { return static_cast<uint16_t>(value); }

// An 8 x 8 block of dots, bit 7 first: eight rows in, its eight columns out (and, the
// same operation, eight columns in and their rows out).
void Transpose8x8(const uint8_t in[8], uint8_t out[8]) {
  uint64_t x = 0;
  for (int i = 0; i < 8; ++i) x = x << 8 | in[i];
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x ^= t ^ (t << 28);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(x >> (56 - 8 * i));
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

// The rows of the group from row `first` on (eight of them) that lie above `height`.
struct EightRows {
  uint32_t y[8];
  bool present[8];
  bool any = false;
  EightRows(const ColumnGroup& g, uint32_t first, uint32_t height) {
    for (uint32_t i = 0; i < 8; ++i) {
      y[i] = g.firstRow + (first + i) * g.rowStep;
      present[i] = first + i < g.rowCount && y[i] < height;
      any = any || present[i];
    }
  }
};

// The group's dots of the columns below `width` and the rows below `height` into rows.
void ColumnsToRows(const uint8_t* columns, const ColumnGroup& g, uint32_t width,
                   uint32_t height, RowImage rows) {
  for (uint32_t first = 0; first < g.rowCount; first += 8) {
    const EightRows r(g, first, height);
    if (!r.any) continue;
    const uint8_t* column = columns + g.base + first / 8;
    for (uint32_t x0 = 0; x0 < width; x0 += 8) {
      uint8_t in[8] = {}, out[8];
      const uint32_t n = std::min(8u, width - x0);
      for (uint32_t i = 0; i < n; ++i) in[i] = column[(x0 + i) * g.columnStride];
      Transpose8x8(in, out);
      for (uint32_t i = 0; i < 8; ++i)
        if (r.present[i]) rows.bytes[r.y[i] * rows.stride + x0 / 8] = out[i];
    }
  }
}

// The rows' dots of the columns below `width` and the rows below `height` into the
// group; its other bits stay clear.
void RowsToColumns(RowImage rows, uint32_t width, uint32_t height, const ColumnGroup& g,
                   uint8_t* columns) {
  for (uint32_t first = 0; first < g.rowCount; first += 8) {
    const EightRows r(g, first, height);
    if (!r.any) continue;
    uint8_t* column = columns + g.base + first / 8;
    for (uint32_t x0 = 0; x0 < width; x0 += 8) {
      uint8_t in[8], out[8];
      for (uint32_t i = 0; i < 8; ++i)
        in[i] = r.present[i] ? rows.bytes[r.y[i] * rows.stride + x0 / 8] : 0;
      Transpose8x8(in, out);
      const uint32_t n = std::min(8u, width - x0);
      for (uint32_t i = 0; i < n; ++i) column[(x0 + i) * g.columnStride] = out[i];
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
    // Columns to columns, through the rows of the dots the two share.
    const uint32_t stride = (width + 7) / 8;
    std::vector<uint8_t> bytes(size_t{stride} * height);
    const RowImage shared{bytes.data(), stride};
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
