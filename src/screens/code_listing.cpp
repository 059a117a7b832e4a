#include "screens/code_listing.h"

#include <string>

#include "console/console_helpers.h"
#include "font/glyph_pages.h"
#include "platform/cp437.h"
#include "program.h"
#include "screens/whole_font_lines.h"

namespace screens {

namespace {

// What a code's cell shows of a mapped character the PC's characters have no form of.
constexpr uint8_t kUnshownCharacter = 0xFA;  // the middle dot

// One 4-character entry of the table.
std::string CodeEntry(const Program& p, int code) {
  if (p.font.store.slots[static_cast<size_t>(code)].size == 0) return " -- ";
  if (p.shell.HD == 1) return " " + console::HexByteText(static_cast<uint32_t>(code)) + " ";
  std::string digits = std::to_string(code);
  return std::string(3 - digits.size(), ' ') + digits + " ";
}

// The character a code's cell shows after its entry: the first one it maps to, a blank
// for a code without a mapping.
uint8_t MappedCharacter(const font::StoreSlot& slot) {
  const std::optional<char32_t> character = font::FirstMappedCharacter(slot.unicode);
  if (!character) return ' ';
  const int shown = platform::UnicodeToCp437(*character);
  return shown < 0 ? kUnshownCharacter : static_cast<uint8_t>(shown);
}

// The table of 256 codes in the old 16 columns of 4 characters from column 8.
void ListCodes(Program& p) {
  for (int row = 0; row < 16; ++row) {
    std::string line;
    for (int column = 0; column < 16; ++column) line += CodeEntry(p, row + 16 * column);
    if (row < 15)
      console::WriteLine(p, line);
    else
      console::Write(p, line);
  }
}

// The table with each code's character after its entry: 16 columns of 5 characters
// across the whole width, rows 3 to 18. Every cell is put in place, so the last column
// does not wrap and the control codes show as the PC's symbols.
void ListMappedCodes(Program& p) {
  console::SelectWindow(p, 'T');
  platform::TextConsole& c = p.platform.console;
  for (int row = 0; row < 16; ++row) {
    std::string cells;
    for (int column = 0; column < 16; ++column) {
      const int code = row + 16 * column;
      cells += CodeEntry(p, code);
      cells += static_cast<char>(MappedCharacter(p.font.store.slots[static_cast<size_t>(code)]));
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      platform::GotoXY(c, static_cast<int>(i) + 1, row + 3);
      console::WriteCharacterInPlace(p, static_cast<uint8_t>(cells[i]));
    }
  }
}

}  // namespace

void ListFontCodes(Program& p) {
  console::SelectWindow(p, 'T');
  platform::ClearWindow(p.platform.console);
  console::SelectWindow(p, 'F');
  console::Write(p, " Current code is: ");
  console::Write(p, console::CodeText(p, p.font.current.CurrentCode));
  console::Write(p, ".  Font codes are ");
  if (p.shell.HD == 1) console::WriteLine(p, "(hex):");
  if (p.shell.HD == 0) console::WriteLine(p, "(decimal):");
  if (font::IsPlainFont(p.font.store)) {
    console::LineEnd(p);
    ListCodes(p);
    return;
  }
  console::WriteLine(p, CodePageLine(p));
  if (font::HoldsMapping(p.font.store))
    ListMappedCodes(p);
  else
    ListCodes(p);
}

}  // namespace screens
