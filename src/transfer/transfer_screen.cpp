#include "transfer/transfer_screen.h"

#include <string>

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/reshape.h"
#include "program.h"
#include "script/configuration_file.h"
#include "version.h"

namespace transfer {

namespace {

// Row of the upper area at which the notice about a missing configuration stands.
constexpr int kNoticeRow = 9;

void WriteFunctionKeyLine(Program& p, TransferVerb verb) {
  console::SelectWindow(p, 'L');
  platform::ClearWindow(p.platform.console);
  console::Write(p, " F1-Design F3-Char F5-Font F7-Config F9-Exit F2-Codes ");
  console::Write(p, verb == TransferVerb::Load ? "F6-Save" : "F4-Load");
  console::Write(p, " F8-Print F10-DOS");
}

}  // namespace

void ClearStatusArea(Program& p) {
  console::SelectWindow(p, 'S');
  platform::ClearWindow(p.platform.console);
}

uint16_t TransferScreen(Program& p, TransferVerb verb) {
  console::SelectWindow(p, 'T');
  platform::ClearWindow(p.platform.console);
  const shell::ShellState& s = p.shell;
  console::WriteLine(p, " CF.Configuration file: " + s.ConfigurationFileName);
  console::WriteLine(p, "    Configuration name: " +
                            p.script.ConfigurationName);
  console::WriteLine(p, " FI.Input (load) font file: " + s.InputFileName);
  console::WriteLine(p, " FO.Output (save) font file: " + s.OutputFileName);
  console::WriteLine(p, std::string(" CC.Current character code ") +
                            (s.HD == 1 ? "(hex)" : "(decimal)") + ": " +
                            console::CodeText(p, p.font.current.CurrentCode) + "  ");
  console::WriteLine(p, " ");
  const auto& items = verb == TransferVerb::Load ? p.script.InputSections : p.script.OutputSections;
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].hasCaption) {
      console::WriteLine(p, "  " + std::string(1, static_cast<char>('0' + k)) + "." + items[k].caption);
    } else {
      console::LineEnd(p);
    }
  }
  if (!p.script.ConfigurationLoaded) {
    platform::GotoXY(p.platform.console, 1, kNoticeRow);
    console::WriteLine(p, " To obtain more functions, a configuration file must be loaded.");
    console::WriteLine(p, " Enter CF to specify configuration file name.");
  }
  console::DrawMessageBox(p, 'P');
  WriteFunctionKeyLine(p, verb);
  ClearStatusArea(p);
  console::Write(p, "Enter the code for desired operation: ");
  return console::ReadMenuCode(p);
}

void EnterCurrentCode(Program& p) {
  ClearStatusArea(p);
  console::Write(p, std::string(" Character code in ") + (p.shell.HD == 1 ? "hex: " : "decimal: "));
  const console::CodeRange entry = console::ReadCodeRange(p, false);
  if (entry.key != 13) return;
  if (font::SelectCharacter(p, entry.first)) return;
  if (!font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0)) {
    console::ReportMemoryShortage(p, "m08:");
    return;
  }
  p.font.current.CurrentCode = entry.first;
  font::CreateBlankCharacter(p);
}

void RequireConfigurationNotice(Program& p) {
  ClearStatusArea(p);
  console::WriteLine(p, std::string(" You must first load a configuration file.  See QL") +
                            kVersionWithoutPoint + ".DOC for information.");
  console::WaitForReturn(p);
}

bool HandleSharedEntry(Program& p, uint16_t code) {
  if (code == kCodeCF) {
    script::ChooseConfiguration(p);
  } else if (code == kCodeFI || code == kCodeFO) {
    ClearStatusArea(p);
    console::PromptFileName(p, false, code == kCodeFI ? "input " : "output ",
                            code == kCodeFI ? p.shell.InputFileName : p.shell.OutputFileName);
  } else if (code == kCodeCC) {
    EnterCurrentCode(p);
  } else {
    return false;
  }
  return true;
}

}  // namespace transfer
