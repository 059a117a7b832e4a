#include "transfer/text_files.h"

#include <string>

#include "console/console_helpers.h"
#include "design/dot_grid.h"
#include "font/character_store.h"
#include "font/dot_layout.h"
#include "font/dots.h"
#include "program.h"
#include "transfer/data_operands.h"
#include "transfer/font_streams.h"
#include "transfer/stream_io.h"
#include "transfer/text_readers.h"

namespace transfer {

namespace {

// A line ends at CR LF, LF or CR.
bool IsLineEnd(uint8_t c) { return c == 0x0D || c == 0x0A; }
constexpr char kLineEnd[] = "\r\n";
// The hexadecimal file puts as many whole scan units on a line as fit in 80 columns.
constexpr int32_t kLineBudget = 80;

// Whether the character is a dot of the matrix, and whether that dot is set.
bool IsDotCharacter(uint8_t item, uint8_t c, bool& set) {
  if (item == kOnesAndZerosItem) {
    set = c == '1';
    return c == '1' || c == '0';
  }
  set = c == 'X' || c == 'x';
  return set || c == ' ';
}

void LoadMatrix(Program& p, uint8_t item) {
  const uint16_t width = p.font.current.CW, height = p.font.current.CH;
  for (uint16_t y = 0; y < height;) {
    uint8_t last = 0;
    // A row: non-dot characters before the first dot are passed over (the line end of
    // the row before); after a dot, one ends the row.
    for (uint16_t x = 0; x < width && InputLeft(p);) {
      last = ReadInputByte(p);
      bool set = false;
      if (IsDotCharacter(item, last, set)) {
        design::SetDot(p, x, y, set);
        ++x;
      } else if (x > 0) {
        break;
      }
    }
    ++y;
    if (y < height) {
      while (!IsLineEnd(last) && InputLeft(p)) last = ReadInputByte(p);
    }
    if (!InputLeft(p)) break;
  }
}

void SaveMatrix(Program& p, uint8_t item) {
  const uint16_t width = p.font.current.CW, height = p.font.current.CH;
  const char set = item == kOnesAndZerosItem ? '1' : 'X';
  const char clear = item == kOnesAndZerosItem ? '0' : ' ';
  std::string row;
  for (uint16_t y = 0; y < height; ++y) {
    row.clear();
    for (uint16_t x = 0; x < width; ++x) row += font::GetDot(p, x, y) ? set : clear;
    if (y + 1 < height) row += kLineEnd;
    SendText(p, row);
  }
}

void SaveHexadecimal(Program& p) {
  const font::CurrentCharacter& c = p.font.current;
  const uint16_t length = ReachableDotBytes(c);
  const uint32_t unit = font::AtLeastOne(c.ScanBytes);
  std::string text;
  int32_t budget = kLineBudget;
  for (uint32_t i = 1; i <= length; ++i) {
    budget -= 2;
    if (budget == 0) budget = kLineBudget;
    text += console::HexByteText(c.DotData[i - 1]);
    if (i % unit == 0) {
      if (static_cast<int32_t>(2 * unit + 1) < budget) {
        text += ' ';
        budget -= 1;
      } else {
        text += kLineEnd;
        budget = kLineBudget;
      }
    }
  }
  SendText(p, text);
}

}  // namespace

void LoadCharacterText(Program& p, uint8_t item) {
  if (item == kHexadecimalItem) {
    font::CurrentCharacter& c = p.font.current;
    ReadHexadecimalText(p, c.DotData, ReachableDotBytes(c));
    font::NoteDotsChanged(p);
  } else {
    LoadMatrix(p, item);
  }
}

void SaveCharacterText(Program& p, uint8_t item) {
  if (item == kHexadecimalItem) {
    SaveHexadecimal(p);
  } else {
    SaveMatrix(p, item);
  }
}

}  // namespace transfer
