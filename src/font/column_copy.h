#pragma once
// Column to column copies of the rebuild (formats 2 and 3, 1 or 2 passes), a dot column
// at a time and without a row image: a format 3 column is the format 2 column with its
// rows dealt out to the passes and cut into stripes, so the copy gathers the source
// column into format 2 order, then deals it out again as the target keeps it.
#include <cstdint>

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

inline constexpr uint32_t kMostColumnCopyPasses = 2;

// The dots of the columns below `width` and the rows below `height` from the source
// bytes into the all-clear target bytes; every other target bit stays clear. Both
// layouts have 1 to kMostColumnCopyPasses passes.
void CopyColumns(const ColumnLayout& from, const uint8_t* source, const ColumnLayout& to,
                 uint8_t* target, uint32_t width, uint32_t height);

}  // namespace font
