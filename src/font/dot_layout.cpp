/*
 * Computes a layout's byte counts in 32 and 64 bits and only then cuts them to the 16-bit fields,
 * so fullLength still shows a size that DL cannot hold.
 */
#include "font/dot_layout.h"

namespace font {

LayoutFigures ComputeLayoutFigures(uint8_t DF, uint16_t CW, uint16_t CH, uint8_t PW,
                                   uint8_t YD) {
  LayoutFigures f;
  uint64_t scanBytes = 0;
  switch (DF) {
    case 1:
      scanBytes = (uint32_t{CW} + 7) / 8;
      f.fullLength = scanBytes * CH;
      break;
    case 2:
      scanBytes = (uint32_t{CH} + 7) / 8;
      f.fullLength = scanBytes * CW;
      break;
    case 3: {
      const uint32_t wires = AtLeastOne(PW), passes = AtLeastOne(YD);
      const uint32_t wirePassRows = passes * wires;
      // Division rounded up: with 24 rows to a stripe, CH 24 gives 23 / 24 + 1 = 1 stripe and CH
      // 25 gives 2.
      const uint32_t stripes = (AtLeastOne(CH) - 1) / wirePassRows + 1;
      const uint32_t bytesPerWireColumn = (wires - 1) / 8 + 1;
      const uint64_t bytesPerPass = uint64_t{bytesPerWireColumn} * CW;
      const uint64_t bytesPerStripe = passes * bytesPerPass;
      scanBytes = bytesPerWireColumn;
      f.WirePassRows = static_cast<uint16_t>(wirePassRows);
      f.BytesPerWireColumn = static_cast<uint16_t>(bytesPerWireColumn);
      f.BytesPerPass = static_cast<uint16_t>(bytesPerPass);
      f.BytesPerStripe = static_cast<uint16_t>(bytesPerStripe);
      f.fullLength = stripes * bytesPerStripe;
      break;
    }
    default:
      return f;
  }
  f.defined = true;
  f.ScanBytes = static_cast<uint16_t>(scanBytes);
  // DL wraps where fullLength does not: format 1 with CW 2048 and CH 256 needs 65,536 bytes, and
  // DL becomes 0.
  f.DL = static_cast<uint16_t>(f.fullLength);
  return f;
}

}  // namespace font
