#include "screens/character_entries.h"

#include <string>

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/kept_texts.h"
#include "program.h"
#include "screens/code_listing.h"
#include "screens/number_entry.h"
#include "screens/parameter_codes.h"
#include "screens/prompt_frame.h"
#include "screens/range_changes.h"
#include "script/parameter_table.h"

namespace screens {

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A line entry within low..high; false for anything else.
bool LineValue(Program& p, int32_t low, int32_t high, int32_t& value) {
  return ReadLineNumber(p, value) && InRange(value, low, high);
}

bool KeyValue(Program& p, bool echo, int32_t low, int32_t high, int32_t& value) {
  return ReadKeyNumber(p, echo, value) && InRange(value, low, high);
}

// Asks for a 16-bit size of at least 1 into the setting.
void SizeEntry(Program& p, const char* prompt, uint16_t& setting) {
  console::Write(p, prompt);
  int32_t value = 0;
  if (LineValue(p, 1, 65535, value)) setting = static_cast<uint16_t>(value);
}

// A new font cell value: the kept texts describe the font as it was loaded, so they go.
template <typename Setting>
void ChangeCell(Program& p, Setting& setting, int32_t value) {
  if (setting == value) return;
  setting = static_cast<Setting>(value);
  font::DropKeptTexts(p);
}

// Asks for a font cell value 0 to 65,535 on the line after the prompt (with ownLine).
void CellEntry(Program& p, const char* prompt, bool ownLine, uint16_t& setting) {
  console::Write(p, prompt);
  if (ownLine) console::LineEnd(p);
  int32_t value = 0;
  if (LineValue(p, 0, 65535, value)) ChangeCell(p, setting, value);
}

// An offset typed for every character of the range.
void OffsetEntry(Program& p, EditorCycle& cycle, int16_t font::CurrentCharacter::*offset) {
  int32_t value = 0;
  if (!LineValue(p, -32768, 32767, value)) {
    EndRangeChange(p, cycle);
    return;
  }
  ApplyDirectChange(p, cycle, false, [offset, value](font::CurrentCharacter& c) {
    c.*offset = static_cast<int16_t>(value);
  });
}

// Files the current character under the empty code without a message.
void MoveSilently(Program& p, uint8_t code) {
  font::CurrentCharacter& c = p.font.current;
  c.CurrentCode = code;
  if (c.record != nullptr) font::FileCurrentRecord(p, c.record, c.DotCapacity);
  script::CaptureParameters(p);
}

void ChangeCode(Program& p, uint8_t code) {
  if (code == p.font.current.CurrentCode) return;
  if (p.font.store.slots[code].record == nullptr) {
    MoveSilently(p, code);
    return;
  }
  ListFontCodes(p);
  ClearPromptArea(p);
  console::WriteLine(p, " Data for " + console::CodeText(p, code) + " already exists.");
  console::Write(p, " Enter R to replace it, S to select it, Esc to abort: ");
  const uint8_t key = ReadPlainKey(p);
  console::LineEnd(p);
  if (key == 'R' || key == 'r') {
    font::MoveCurrentCharacterTo(p, code);
  } else if (key == 'S' || key == 's') {
    font::SelectCharacter(p, code);
  }
}

void CodeEntry(Program& p) {
  console::Write(p, p.shell.HD == 1 ? " Character code in hex: " : " Character code in decimal: ");
  const console::CodeRange range = console::ReadCodeRange(p, false);
  if (range.key == platform::key::Enter) ChangeCode(p, range.first);
}

// Presets the target value and asks for the rebuild.
void Rebuild(EditorCycle& cycle, font::ReshapeOp op) { cycle.pendingRebuild = op; }

void FormatEntry(Program& p, EditorCycle& cycle) {
  console::WriteLine(p, " Data Format: Enter:");
  console::WriteLine(p, " 1 for laser or CRT (scan byte horizontal, MSB at left)");
  console::WriteLine(p, " 2 for wire matrix (scan byte vertical, MSB at top)");
  // The key is echoed after the last line, so that all four lines stay in the area.
  console::Write(p, " 3 for wire matrix, separated by passes");
  int32_t value = 0;
  if (!KeyValue(p, true, 1, 3, value)) return;
  p.font.target.DF = static_cast<uint8_t>(value);
  Rebuild(cycle, font::ReshapeOp::ChangeFormat);
}

void WidthOrHeightEntry(Program& p, EditorCycle& cycle, bool width) {
  console::Write(p, width ? " Maximum dots wide: " : "Maximum dots high: ");
  int32_t value = 0;
  if (!LineValue(p, 1, 65535, value)) return;
  if (width) {
    p.font.target.CW = static_cast<uint16_t>(value);
    Rebuild(cycle, font::ReshapeOp::ChangeWidth);
  } else {
    p.font.target.CH = static_cast<uint16_t>(value);
    Rebuild(cycle, font::ReshapeOp::ChangeHeight);
  }
}

void OrientationEntry(Program& p, EditorCycle& cycle) {
  console::WriteLine(p, "Enter 0 for portrait, 1 for landscape: ");
  console::WriteLine(p, "Top and left offsets will be automatically adjusted.)");
  int32_t value = 0;
  if (!KeyValue(p, true, 0, 1, value)) return;
  p.font.target.OR = static_cast<uint8_t>(value);
  Rebuild(cycle, font::ReshapeOp::ChangeOrientation);
}

void WiresEntry(Program& p, EditorCycle& cycle) {
  console::WriteLine(p, " Number of print wires used:");
  int32_t value = 0;
  if (!LineValue(p, 1, 255, value)) return;
  p.font.target.PW = static_cast<uint8_t>(value);
  Rebuild(cycle, font::ReshapeOp::ChangeWires);
}

void PassesEntry(Program& p, EditorCycle& cycle) {
  console::Write(p, p.font.current.DF <= 1 ? " Vertical dot density"
                                           : " Number of overlapping printhead passes");
  console::Write(p, " (1=single, 2=double, etc): ");
  int32_t value = 0;
  if (!KeyValue(p, false, 1, 3, value)) return;
  p.font.target.YD = static_cast<uint8_t>(value);
  Rebuild(cycle, font::ReshapeOp::ChangePasses);
}

void DensityEntry(Program& p, EditorCycle& cycle) {
  console::Write(p, p.font.current.DF <= 1 ? " Horizontal dot density" : " Graphics print density");
  console::Write(p, " (1=single, 2=double, etc): ");
  int32_t value = 0;
  if (!KeyValue(p, false, 1, 4, value)) {
    EndRangeChange(p, cycle);
    return;
  }
  ApplyDirectChange(p, cycle, false, [value](font::CurrentCharacter& c) {
    c.XD = static_cast<uint8_t>(value);
  });
}

void FontOrientationEntry(Program& p) {
  console::WriteLine(p, "Enter 0 for portrait, 1 for landscape: ");
  int32_t value = 0;
  if (KeyValue(p, true, 0, 1, value)) ChangeCell(p, p.font.cell.OO, value);
}

}  // namespace

bool CharacterEntry(Program& p, EditorCycle& cycle, uint16_t code) {
  font::FontCell& cell = p.font.cell;
  switch (code) {
    case Code('C', 'C'): CodeEntry(p); break;
    case Code('D', 'F'): FormatEntry(p, cycle); break;
    case Code('C', 'W'): WidthOrHeightEntry(p, cycle, true); break;
    case Code('C', 'H'): WidthOrHeightEntry(p, cycle, false); break;
    case Code('O', 'R'): OrientationEntry(p, cycle); break;
    case Code('P', 'W'): WiresEntry(p, cycle); break;
    case Code('Y', 'D'): PassesEntry(p, cycle); break;
    case Code('X', 'D'): DensityEntry(p, cycle); break;
    case Code('T', 'O'):
      console::Write(p, std::string("Offset ") +
                            (p.font.current.OR == 0 ? "from baseline" : "from bottom of font cell") +
                            " to top edge of character: ");
      OffsetEntry(p, cycle, &font::CurrentCharacter::TO);
      break;
    case Code('L', 'O'):
      console::Write(p, "Offset from left edge of cell to left edge of character: ");
      OffsetEntry(p, cycle, &font::CurrentCharacter::LO);
      break;
    case Code('E', 'P'):
      console::Write(p, "Ending position or dx from reference point to end of character: ");
      OffsetEntry(p, cycle, &font::CurrentCharacter::EP);
      break;
    case Code('A', 'W'): SizeEntry(p, " Relative width of size A: ", cell.AW); break;
    case Code('A', 'H'): SizeEntry(p, " Relative height of size A: ", cell.AH); break;
    case Code('B', 'W'): SizeEntry(p, " Relative width of size B: ", cell.BW); break;
    case Code('B', 'H'): SizeEntry(p, " Relative height of size B: ", cell.BH); break;
    case Code('F', 'W'):
      CellEntry(p, "Width, in dots, of the largest character cell in the font: ", true, cell.FW);
      break;
    case Code('F', 'H'):
      CellEntry(p, "Height, in dots, of the largest character cell in the font: ", true, cell.FH);
      break;
    case Code('B', 'L'):
      CellEntry(p, "Distance from the top of the cell to the baseline: ", false, cell.BL);
      break;
    case Code('O', 'O'): FontOrientationEntry(p); break;
    default: return false;
  }
  return true;
}

void DesignMacroEntry(Program& p) {
  auto& macro = p.design.DesignMacro;
  console::WriteLine(p, "Current macro: " + std::string(script::TextCharacters(macro.data())));
  console::Write(p, "Do you want to change it? (y/n): ");
  const uint8_t key = ReadPlainKey(p);
  console::LineEnd(p);
  if (key != 'Y' && key != 'y') return;
  console::WriteLine(p, "Enter commands, as they would be entered on the design screen:");
  const std::string text = platform::ReadLine(p.platform, 255);
  macro[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), macro.begin() + 1);
}

}  // namespace screens
