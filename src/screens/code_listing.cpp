#include "screens/code_listing.h"

#include <string>

#include "console/console_helpers.h"
#include "program.h"

namespace screens {

namespace {

// One 4-character entry of the table.
std::string CodeEntry(const Program& p, int code) {
  if (p.font.store.slots[static_cast<size_t>(code)].size == 0) return " -- ";
  if (p.shell.HD == 1) return " " + console::HexByteText(static_cast<uint32_t>(code)) + " ";
  std::string digits = std::to_string(code);
  return std::string(3 - digits.size(), ' ') + digits + " ";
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
  console::LineEnd(p);
  for (int row = 0; row < 16; ++row) {
    std::string line;
    for (int column = 0; column < 16; ++column) line += CodeEntry(p, row + 16 * column);
    if (row < 15)
      console::WriteLine(p, line);
    else
      console::Write(p, line);
  }
}

}  // namespace screens
