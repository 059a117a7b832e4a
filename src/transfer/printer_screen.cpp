#include "transfer/printer_screen.h"

#include <string>

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/glyph_pages.h"
#include "font/mapped_glyphs.h"
#include "platform/cp437.h"
#include "program.h"
#include "script/configuration_file.h"
#include "script/expression.h"
#include "script/parameter_table.h"
#include "script/section_runner.h"
#include "shell/main_menu.h"
#include "transfer/emit_bytes.h"
#include "transfer/printer_port.h"
#include "transfer/run_parameters.h"
#include "transfer/save_statements.h"
#include "transfer/transfer_screen.h"
#include "version.h"

namespace transfer {

namespace {

constexpr size_t kLongestTestString = 255;
constexpr uint8_t kFormFeed = 0x0C;

int32_t PrinterPosition(const Program& p) { return p.transfer.PrinterCount; }

constexpr script::SectionHooks kPrintHooks{
    script::SectionKind::Print, PrinterPosition,
    NextCharacter,              PutCharacterData,
    SetPrinterCountStatement,   ExecuteOutputDataStatement,
    PrinterJobFailed,           PutDecodedCharacterData,
    ExecuteDecodedOutputData};

void ShowPrinterScreen(Program& p) {
  using console::WriteLine;
  console::SelectWindow(p, 'T');
  platform::ClearWindow(p.platform.console);
  WriteLine(p, " CF-Configuration file: " + p.shell.ConfigurationFileName);
  WriteLine(p, "    Configuration name: " + p.script.ConfigurationName);
  console::LineEnd(p);
  WriteLine(p, " All operations done to LPT1.");
  WriteLine(p, std::string(" For other devices, use DOS Mode command before invoking QL") +
                   kVersionWithoutPoint + ".");
  console::LineEnd(p);
  WriteLine(p, " 1-Download font from memory to printer.");
  console::LineEnd(p);
  WriteLine(p, " 2-Enter and print a line of text.");
  WriteLine(p, "   CR,LF will be added automatically.");
  console::LineEnd(p);
  WriteLine(p, " 3-Enter and print a string, specified in hex.");
  WriteLine(p, "   CR,LF (0D,0A) will NOT be added automatically.");
  console::LineEnd(p);
  WriteLine(p, " 4-Send a form feed (0C) to the printer.");
  console::DrawMessageBox(p, 'P');
  console::SelectWindow(p, 'L');
  platform::ClearWindow(p.platform.console);
  console::Write(p, " F1-Design F3-Char F5-Font F7-Config F9-Exit F2-Codes F4-Load F6-Save F10-DOS");
  ClearStatusArea(p);
  console::Write(p, "Enter the code for desired operation: ");
}

void Print(Program& p, const std::string& bytes) {
  p.transfer.EmitTarget = ToPrinter;
  EmitBytes(p, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint16_t>(bytes.size()));
  p.transfer.EmitTarget = ToFile;
}

// Runs the print section. False when Esc stopped it or the script refused it.
bool Download(Program& p) {
  p.script.ScriptCursor = p.script.LabelTable[0];
  p.transfer.EmitTarget = ToPrinter;
  const uint16_t savedPage = p.font.store.CurrentPage;
  const uint8_t savedCode = p.font.current.CurrentCode;
  script::SetNumericParameter(p, kParameterEE, 0);
  p.transfer.PrinterCount = 0;
  const script::RunEnd end = script::RunSection(p, 'P', ';', kPrintHooks);
  p.transfer.EmitTarget = ToFile;
  font::SwitchPage(p, savedPage);
  font::SelectCharacter(p, savedCode);
  return end != script::RunEnd::Escape && end != script::RunEnd::Refused;
}

// The codes of a typed line for a font with Unicode mappings. The printer takes codes, so
// each typed character (a key of the PC's code page 437) goes as the code of the glyph of
// page 0, the page a download sends, that maps to it; the characters no such glyph maps
// to are left out, into leftOut.
std::string GlyphCodes(const Program& p, const std::string& line, std::string& leftOut) {
  const auto glyphs = font::MappedGlyphs(p.font.store, 1);
  std::string codes;
  for (const char key : line) {
    const auto found = glyphs.find(platform::Cp437ToUnicode(static_cast<uint8_t>(key)));
    if (found != glyphs.end())
      codes += static_cast<char>(found->second.code);
    else
      leftOut += key;
  }
  return codes;
}

// Choices 2 and 3: a typed line with CR LF, or pairs of characters read as hexadecimal.
void PrintTestString(Program& p, bool hexadecimal) {
  console::Write(p, "Enter the test string");
  if (hexadecimal) console::Write(p, " in hex:");
  console::LineEnd(p);
  const std::string line = platform::ReadLine(p.platform, kLongestTestString);
  std::string bytes, leftOut;
  if (hexadecimal) {
    for (size_t i = 0; i + 1 < line.size(); i += 2) {
      bytes += static_cast<char>(script::HexPairValue(static_cast<uint8_t>(line[i]),
                                                      static_cast<uint8_t>(line[i + 1])));
    }
  } else {
    const bool mapped = font::HoldsMapping(p.font.store);
    bytes = ((mapped ? GlyphCodes(p, line, leftOut) : line) + "\r\n").substr(0, kLongestTestString);
  }
  Print(p, bytes);
  if (leftOut.empty()) return;
  console::Write(p, "Not sent, no glyph of the font maps to them: " + leftOut);
  console::WaitForReturn(p);
}

}  // namespace

void RunPrinterScreen(Program& p) {
  ShowPrinterScreen(p);
  const uint16_t code = console::ReadMenuCode(p);
  switch (code) {
    case 0:
    case 27:
      return;
    case '1':
      // Esc, or a failure of the printer, stops the download.
      if (!Download(p)) {
        EndPrinterJob(p);
        return;
      }
      break;
    case '2':
    case '3':
      PrintTestString(p, code == '3');
      break;
    case '4':
      Print(p, std::string(1, static_cast<char>(kFormFeed)));
      break;
    case '5':
      p.script.TraceMode = true;
      break;
    case '6':
      p.script.TraceMode = false;
      break;
    case kCodeCF:
      script::ChooseConfiguration(p);
      break;
    default:
      break;
  }
  // Each choice is one job: a command behind the printer target gets its input ended.
  EndPrinterJob(p);
  p.shell.PendingKey = shell::menu::Print;
}

}  // namespace transfer
