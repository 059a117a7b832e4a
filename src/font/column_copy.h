#pragma once
// Column to column copies of the rebuild (formats 2 and 3, 1 to 3 passes), one dot column
// at a time and without a row image: a format 3 column is the format 2 column with its
// rows dealt out to the passes and cut into stripes, so the copy gathers the source
// column into format 2 order, then deals it out again as the target keeps it.
#include <cstdint>
#include <memory>
#include <vector>

namespace font {

// Where a layout of format 2 or 3 keeps column x: format 2 in the bytes from
// x * columnBytes on; format 3 stripe s, pass p in the columnBytes bytes from
// s * bytesPerStripe + p * bytesPerPass + x * columnBytes on, its `wires` rows being
// s * wires * passes + p + j * passes.
struct ColumnLayout {
  uint32_t DF = 2;
  uint32_t columnBytes = 0;
  uint32_t passes = 1, wires = 0, stripes = 0;
  uint32_t bytesPerPass = 0, bytesPerStripe = 0;
  uint32_t rows = 0;  // the rows its bytes can hold, padding included
};

inline constexpr uint32_t kMostColumnCopyPasses = 3;

// The columns in format 2 order (`rows`, column x in the rowBytes bytes from
// x * rowBytes on), and the rows of each pass of them (`passRows[p]`, column x in the
// rowBytes / 2 bytes from x * rowBytes / 2 on, row p + j * passes of the column as bit j).
// With one pass they are the same. Each image has eight bytes beyond its last column.
struct ColumnImages {
  uint32_t rowBytes = 0;  // whole blocks of two and three passes, and room to spare
  std::unique_ptr<uint8_t[]> rows;
  std::vector<uint8_t> passRows[kMostColumnCopyPasses];
  uint8_t* Rows(uint32_t x) { return rows.get() + size_t{x} * rowBytes; }
  uint8_t* Pass(uint32_t passes, uint32_t pass, uint32_t x) {
    return passes == 1 ? Rows(x) : passRows[pass].data() + size_t{x} * (rowBytes / 2);
  }
};

// The images for a copy between the two layouts, the row image clear when `clearRows`
// (else only its eight bytes beyond), the pass images clear.
ColumnImages MakeColumnImages(const ColumnLayout& from, const ColumnLayout& to, uint32_t width,
                              bool clearRows);
// The source columns below `width` into the row image, rows from `height` on clear.
// A format 3 source of one pass needs a clear row image.
void GatherColumns(const ColumnLayout& from, const uint8_t* source, uint32_t width,
                   uint32_t height, ColumnImages& m);
// The row image into the target columns below `width`. The pass images hold nothing but
// zeros from `cleanBytes` bytes of rows on.
void ScatterColumns(ColumnImages& m, uint32_t width, uint32_t height, uint32_t cleanBytes,
                    const ColumnLayout& to, uint8_t* target);

// The dots of the columns below `width` and the rows below `height` from the source
// bytes into the all-clear target bytes; every other target bit stays clear. Both
// layouts have 1 to kMostColumnCopyPasses passes.
void CopyColumns(const ColumnLayout& from, const uint8_t* source, const ColumnLayout& to,
                 uint8_t* target, uint32_t width, uint32_t height);

}  // namespace font
