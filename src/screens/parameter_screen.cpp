#include "screens/parameter_screen.h"

#include <string>
#include <string_view>

#include "console/console_helpers.h"
#include "design/display_layout.h"
#include "font/glyph_pages.h"
#include "program.h"
#include "screens/parameter_codes.h"
#include "screens/whole_font_lines.h"
#include "script/parameter_table.h"

namespace screens {

namespace {

// Slots of the built-in parameters that the screens label.
constexpr uint16_t kSlotOR = 6, kSlotLO = 7, kSlotTO = 8, kSlotCW = 10, kSlotCH = 11,
                   kSlotXD = 12, kSlotDL = 13, kSlotDF = 14, kSlotPW = 15, kSlotYD = 16,
                   kSlotFW = 27, kSlotFH = 28, kSlotBL = 29, kSlotOO = 30, kSlotEP = 44;
constexpr uint16_t kFirstListedFontSlot = 44;
constexpr int kLeftRows = 18;
constexpr int kRightRows = 15;
constexpr size_t kLabelWidth = 40;

std::string NameText(script::ParameterName name) {
  return {static_cast<char>(name >> 8), static_cast<char>(name & 0xFF)};
}

// The start of a built-in parameter's line: its letters and "." + label + ": " cut to
// 40 characters, the label being the slot's description when the script gave one.
// Empty when the script hid the line with an empty description.
std::string BuiltInLabel(const Program& p, std::string_view letters, uint16_t slot,
                         std::string_view label) {
  const uint8_t* description = p.table.numeric[slot].description;
  if (description != nullptr) {
    if (description[0] == 0) return {};
    label = DescriptionText(p.script, description);
  }
  std::string text = "." + std::string(label) + ": ";
  return " " + std::string(letters) + text.substr(0, kLabelWidth);
}

// Writes a built-in parameter's line with its value text; nothing when it is hidden.
void BuiltInLine(Program& p, std::string_view letters, uint16_t slot, std::string_view label,
                 const std::string& value) {
  const std::string start = BuiltInLabel(p, letters, slot, label);
  if (start.empty()) return;
  console::WriteLine(p, start + value);
}

bool IsDeclared(const script::NumericSlot& slot) {
  return slot.name != 0 && slot.description != nullptr;
}

// " NN.description: " and the value of a slot the script declared.
std::string DeclaredLine(script::ParameterName name, std::string_view description,
                         std::string_view value) {
  return " " + NameText(name) + "." + std::string(description) + ": " + std::string(value);
}

std::string YesNo(bool yes) { return yes ? "Yes" : "No"; }
std::string Orientation(uint8_t value) { return value == 0 ? "Portrait" : "Landscape"; }

void CharacterParameters(Program& p) {
  const font::CurrentCharacter& c = p.font.current;
  console::SelectWindow(p, 'A');
  platform::ClearWindow(p.platform.console);
  console::WriteLine(p, "Current Character Parameters:");
  console::WriteLine(p, std::string(" CC") +
                            (p.shell.HD == 1 ? ".Character code (hex): "
                                             : ".Character code (decimal): ") +
                            console::CodeText(p, c.CurrentCode));
  BuiltInLine(p, "CW", kSlotCW, "Width", std::to_string(c.CW));
  BuiltInLine(p, "CH", kSlotCH, "Height", std::to_string(c.CH));
  BuiltInLine(p, "DF", kSlotDF, "Data Format",
              std::string(c.DF == 1 ? "Laser or CRT" : "Wire Matrix") +
                  (c.DF == 3 ? ", by Passes" : " "));
  BuiltInLine(p, "DL", kSlotDL, "Data Length", std::to_string(c.DL));
  BuiltInLine(p, "TO", kSlotTO, "Top Offset", std::to_string(c.TO));
  BuiltInLine(p, "LO", kSlotLO, "Left Offset", std::to_string(c.LO));
  BuiltInLine(p, "OR", kSlotOR, "Orientation", Orientation(c.OR));
  BuiltInLine(p, "EP", kSlotEP, "End Point", std::to_string(c.EP));
  const bool laser = c.DF == 1;
  BuiltInLine(p, "XD", kSlotXD, laser ? "Horizontal dot density" : "Graphics Print Density",
              std::to_string(c.XD));
  BuiltInLine(p, "YD", kSlotYD, laser ? "Vertical dot density" : "Overlapping Printhead Passes",
              std::to_string(c.YD));
  if (c.DF > 1) BuiltInLine(p, "PW", kSlotPW, "Number of Print Wires Used", std::to_string(c.PW));
  for (uint16_t slot = 1; slot <= script::kCharacterVariableSlots; ++slot) {
    const script::NumericSlot& s = p.table.numeric[slot];
    if (s.name == script::kUnnamedCharacterVariable || !IsDeclared(s)) continue;
    const std::string line =
        DeclaredLine(s.name, DescriptionText(p.script, s.description), std::to_string(s.value));
    if (slot < script::kCharacterVariableSlots)
      console::WriteLine(p, line);
    else
      console::Write(p, line);
  }
}

void ResizeAndOperations(Program& p, bool withOperations, bool applyToAllCodes) {
  const font::FontCell& f = p.font.cell;
  console::SelectWindow(p, 'B');
  platform::ClearWindow(p.platform.console);
  console::WriteLine(p, "Resize dimensions:");
  console::WriteLine(p, " AW.Size A width: " + std::to_string(f.AW));
  console::WriteLine(p, " AH.Size A height: " + std::to_string(f.AH));
  console::WriteLine(p, " BW.Size B width: " + std::to_string(f.BW));
  console::WriteLine(p, " BH.Size B height: " + std::to_string(f.BH));
  if (!withOperations) return;
  console::LineEnd(p);
  console::LineEnd(p);
  console::LineEnd(p);
  console::WriteLine(p, "Operations:");
  console::WriteLine(p, " +.Parameters for next character.");
  console::WriteLine(p, " -.Parameters for preceding character.");
  console::WriteLine(p, " 1.Apply next change to all codes: " + YesNo(applyToAllCodes));
  console::WriteLine(p, " 2.Display and/or enter design macro");
  console::WriteLine(p, " 3.Execute design screen macro");
  console::WriteLine(p, " 4.Resize absolutely to size A.");
  console::WriteLine(p, " 5.Resize absolutely to size B.");
  console::WriteLine(p, " 6.Resize relatively to size A.");
  console::Write(p, " 7.Resize relatively to size B.");
}

bool HasName(const Program& p, uint16_t slot) {
  return slot <= script::kNumericSlots && p.table.numeric[slot].name != 0;
}

// Lists the declared numeric slots from `slot` on until the counter reaches `rows` or the
// named slots end. With fillArea the line that fills the area has no line end. Returns
// the slot after the last one looked at.
uint16_t DeclaredSlots(Program& p, uint16_t slot, int& counter, int rows, bool fillArea) {
  while (slot <= script::kNumericSlots) {
    const script::NumericSlot& s = p.table.numeric[slot];
    if (IsDeclared(s)) {
      ++counter;
      const std::string line =
        DeclaredLine(s.name, DescriptionText(p.script, s.description), std::to_string(s.value));
      if (counter < rows || !fillArea)
        console::WriteLine(p, line);
      else
        console::Write(p, line);
    }
    ++slot;
    if (counter >= rows || !HasName(p, slot)) break;
  }
  return slot;
}

// The script's text variables (slots 2 to 8) below the numeric ones; each takes as many
// 40-column rows as its line needs.
void DeclaredTexts(Program& p, int counter) {
  for (uint16_t slot = 2; slot <= script::kTextSlots && counter < kRightRows; ++slot) {
    const script::TextSlot& s = p.table.text[slot];
    if (s.name == 0) break;
    if (s.description == nullptr) continue;
    const std::string_view description = DescriptionText(p.script, s.description);
    const std::string_view text = script::TextCharacters(script::TextVariable(p.table, slot));
    console::WriteLine(p, DeclaredLine(s.name, description, text));
    counter += static_cast<int>(description.size() + text.size() + 4) / 40 + 1;
  }
}

void FontParameters(Program& p) {
  const font::FontCell& f = p.font.cell;
  console::SelectWindow(p, 'A');
  platform::ClearWindow(p.platform.console);
  console::WriteLine(p, "Font Parameters:");
  BuiltInLine(p, "FW", kSlotFW, "Font cell width", std::to_string(f.FW));
  BuiltInLine(p, "FH", kSlotFH, "Font cell height", std::to_string(f.FH));
  BuiltInLine(p, "BL", kSlotBL, "Baseline distance", std::to_string(f.BL));
  BuiltInLine(p, "OO", kSlotOO, "Font Orientation", Orientation(f.OO));
  int counter = 5;
  if (!font::IsPlainFont(p.font.store)) {
    console::WriteLine(p, " Glyphs held: " + std::to_string(font::GlyphCount(p)));
    console::WriteLine(p, " Page in force: " + PageText(p.font.store));
    counter += 2;
  }
  const uint16_t next = DeclaredSlots(p, kFirstListedFontSlot, counter, kLeftRows, true);
  console::SelectWindow(p, 'B');
  platform::ClearWindow(p.platform.console);
  counter = 0;
  if (HasName(p, next)) DeclaredSlots(p, next, counter, kRightRows, false);
  if (counter < kRightRows) DeclaredTexts(p, counter);
}

void ConfigurationParameters(Program& p) {
  const design::DisplaySettings& d = p.display;
  console::SelectWindow(p, '2');
  platform::ClearWindow(p.platform.console);
  console::WriteLine(p, " CF.Configuration file: " + p.shell.ConfigurationFileName);
  console::Write(p, "    Configuration name: " + p.script.ConfigurationName);

  console::SelectWindow(p, 'U');
  platform::ClearWindow(p.platform.console);
  console::LineEnd(p);
  console::WriteLine(p, std::string(" HD.Character codes in: ") +
                            (p.shell.HD == 1 ? "Hex" : "Decimal"));
  console::LineEnd(p);
  console::WriteLine(p, " YS.Dot Height (0=auto): " + std::to_string(d.YS));
  console::WriteLine(p, " AA.Adjacent dots allowed?: " + YesNo(p.design.AA == 1));
  console::LineEnd(p);
  console::WriteLine(p, std::string(" Mouse driver ") +
                            (p.design.mouse.MousePresent ? "" : "not ") + "detected.");
  console::WriteLine(p, " MS.Mouse Normal Mickey/Dot: " + std::to_string(p.design.MS));
  console::Write(p, " MF.Mouse Fast Mickey/Dot: " + std::to_string(p.design.MF));
  if (!p.transfer.codePage.name.empty()) {
    console::LineEnd(p);
    console::LineEnd(p);
    console::Write(p, " CP.Code page of loads: " + p.transfer.codePage.name);
  }

  console::SelectWindow(p, 'V');
  platform::ClearWindow(p.platform.console);
  console::LineEnd(p);
  console::WriteLine(p, " GA.Graphics Adaptor: " +
                            std::string(design::AdapterName(d.GraphicsDriver)));
  console::WriteLine(p, " Design Screen colors:");
  if (d.HighestPalette != 0)
    console::WriteLine(p, " QP.Palette: " + std::to_string(d.GraphicsMode));
  if (d.HighestColour != 0) {
    console::WriteLine(p, " Q1.Pin and text color: " + std::to_string(d.Q1));
    console::WriteLine(p, " Q2.Dot color: " + std::to_string(d.Q2));
    console::WriteLine(p, " Q3.Pen and hilight color: " + std::to_string(d.Q3));
  }
  console::LineEnd(p);
  console::WriteLine(p, " Text Mode Colors:");
  console::WriteLine(p, " Q4.Border Color: " + std::to_string(d.Q4));
  console::WriteLine(p, " Q5.Background Color: " + std::to_string(d.Q5));
  console::Write(p, " Q6.Foreground Color: " + std::to_string(d.Q6));
}

}  // namespace

void ParameterScreen(Program& p, ScreenKind kind, bool applyToAllCodes) {
  switch (kind) {
    case ScreenKind::CharacterOnly:
    case ScreenKind::Character:
      CharacterParameters(p);
      ResizeAndOperations(p, kind == ScreenKind::Character, applyToAllCodes);
      break;
    case ScreenKind::Font:
      FontParameters(p);
      break;
    case ScreenKind::Configuration:
      ConfigurationParameters(p);
      break;
  }
}

}  // namespace screens
