#include "screens/configuration_entries.h"

#include <string>

#include "console/console_helpers.h"
#include "design/display_layout.h"
#include "program.h"
#include "screens/number_entry.h"
#include "screens/parameter_codes.h"
#include "script/configuration_file.h"
#include "script/parameter_table.h"
#include "transfer/code_page.h"

namespace screens {

namespace {

// A line entry, typed on the line after the prompt, within low..high.
bool LineValue(Program& p, const char* prompt, int32_t low, int32_t high, int32_t& value) {
  console::WriteLine(p, prompt);
  return ReadLineNumber(p, value) && value >= low && value <= high;
}

void HexOrDecimalEntry(Program& p) {
  console::Write(p, "Enter H to display codes in Hex, or D to display in Decimal: ");
  const uint8_t key = ReadPlainKey(p);
  if (key == 'H' || key == 'h') p.shell.HD = 1;
  if (key == 'D' || key == 'd') p.shell.HD = 0;
}

void AdjacentDotsEntry(Program& p) {
  console::Write(p, "Are horizontally adjacent dots allowed? (Y/N): ");
  const uint8_t key = ReadPlainKey(p);
  if (key == 'Y' || key == 'y') p.design.AA = 1;
  if (key == 'N' || key == 'n') p.design.AA = 0;
}

void DotHeightEntry(Program& p) {
  console::WriteLine(p, " Enter 0 to allow automatic adjusting of dot size,");
  int32_t value = 0;
  if (LineValue(p, " or the number of pixels from 3 to 12:", 0, 12, value) &&
      (value == 0 || value >= 3))
    p.display.YS = static_cast<int16_t>(value);
}

void MouseRatioEntry(Program& p, const char* prompt, int16_t& setting) {
  int32_t value = 0;
  if (LineValue(p, prompt, 1, 32767, value)) setting = static_cast<int16_t>(value);
}

// The adapter prompt: the detected adapter, kept on an empty line, or one of the names.
void AdapterEntry(Program& p) {
  design::DisplaySettings& d = p.display;
  design::DetectGraphicsAdapter(d, p.platform.adapterName);
  const int16_t detected = d.GraphicsDriver;
  console::WriteLine(p, "Graphics adaptor detected is " +
                            std::string(design::AdapterName(detected)) + ".");
  console::Write(p, "Hit return to accept it, or");
  int16_t chosen = detected;
  for (;;) {
    console::WriteLine(p, " enter one of the following:");
    console::WriteLine(p, " CGA,MCGA,EGA,EGA64,EGAMono,HercMono,ATT400,VGA,PC3270,NONE");
    const std::string name = platform::ReadLine(p.platform, 8);
    if (name.empty()) break;
    if (const auto number = design::AdapterNumber(name)) {
      chosen = *number;
      break;
    }
  }
  d.GraphicsDriver = chosen;
  design::ComputeGraphicsLayout(d);
}

void PaletteEntry(Program& p) {
  if (p.display.HighestPalette == 0) return;
  console::WriteLine(p, " Enter palette number (4 for mono):");
  int32_t value = 0;
  if (ReadKeyNumber(p, false, value) && value >= 0 && value <= 4)
    design::ChooseCgaPalette(p.display, static_cast<uint8_t>(value));
}

// A colour of the graphics mode, 0 to HighestColour.
void GraphicsColourEntry(Program& p, const char* prompt, uint16_t& setting) {
  int32_t value = 0;
  if (LineValue(p, prompt, 0, p.display.HighestColour, value))
    setting = static_cast<uint16_t>(value);
}

// A colour of the text mode, 0 to 255, which the text screen takes at once.
void TextColourEntry(Program& p, const char* prompt, uint8_t& setting) {
  int32_t value = 0;
  if (LineValue(p, prompt, 0, 255, value)) setting = static_cast<uint8_t>(value);
}

// The code page of whole-font loads: a name iconv knows, or an empty line for none. An
// unknown name leaves the code page as it was.
void CodePageEntry(Program& p) {
  constexpr size_t kLongestName = 24;
  console::WriteLine(p, " Enter the code page of fonts loaded whole (CP437, ISO-8859-2, ...),");
  console::WriteLine(p, " or an empty line for none:");
  const std::string name = platform::ReadLine(p.platform, kLongestName);
  if (transfer::ChooseCodePage(p.transfer.codePage, name)) return;
  console::Write(p, " iconv knows no code page " + name + ".");
  console::WaitForReturn(p);
}

bool ColourEntry(Program& p, uint16_t code) {
  design::DisplaySettings& d = p.display;
  platform::TextConsole& screen = p.platform.console;
  switch (code) {
    case Code('Q', '0'): GraphicsColourEntry(p, " Graphics mode background color:", d.Q0); break;
    case Code('Q', '1'):
      GraphicsColourEntry(p, " Graphics mode pin, border and text color:", d.Q1);
      break;
    case Code('Q', '2'): GraphicsColourEntry(p, " Graphics mode dot color:", d.Q2); break;
    case Code('Q', '3'):
      GraphicsColourEntry(p, " Enter number of desired pen and hilighted text color:", d.Q3);
      break;
    case Code('Q', '4'):
      TextColourEntry(p, " Text mode border color:", d.Q4);
      platform::SetBorderColour(screen, d.Q4);
      break;
    case Code('Q', '5'):
      TextColourEntry(p, " Text mode background color:", d.Q5);
      platform::SetTextBackground(screen, d.Q5);
      break;
    case Code('Q', '6'):
      TextColourEntry(p, " Text mode foreground color:", d.Q6);
      platform::SetTextColour(screen, d.Q6);
      break;
    default: return false;
  }
  return true;
}

}  // namespace

bool ConfigurationEntry(Program& p, uint16_t code) {
  switch (code) {
    case Code('C', 'F'): script::ChooseConfiguration(p); break;
    case Code('F', 'I'): console::PromptFileName(p, false, "input ", p.shell.InputFileName); break;
    case Code('F', 'O'): console::PromptFileName(p, false, "output ", p.shell.OutputFileName); break;
    case Code('H', 'D'): HexOrDecimalEntry(p); break;
    case Code('A', 'A'): AdjacentDotsEntry(p); break;
    case Code('Y', 'S'): DotHeightEntry(p); break;
    case Code('M', 'S'):
      MouseRatioEntry(p, " Enter mouse mickey/dot ratio for normal speed:", p.design.MS);
      break;
    case Code('M', 'F'):
      MouseRatioEntry(p, " Enter mouse mickey/dot ratio for fast speed:", p.design.MF);
      break;
    case Code('G', 'A'): AdapterEntry(p); break;
    case Code('Q', 'P'): PaletteEntry(p); break;
    case Code('C', 'P'): CodePageEntry(p); break;
    default:
      // The colours are asked only where the graphics mode has colours.
      if ((code >> 8) == 'Q' && (code & 0xFF) >= '0' && (code & 0xFF) <= '6') {
        if (p.display.HighestColour != 0) ColourEntry(p, code);
        return true;
      }
      return false;
  }
  return true;
}

}  // namespace screens
