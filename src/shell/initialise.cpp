#include "shell/initialise.h"

#include "design/display_layout.h"
#include "font/character_store.h"
#include "font/reshape.h"
#include "platform/files.h"
#include "program.h"
#include "script/configuration_file.h"
#include "script/parameter_table.h"
#include "script/sections.h"

namespace shell {

namespace {

// The design screen's colours and the text screens' colours for this kind of display.
void SetStartColours(Program& p) {
  design::DisplaySettings& d = p.display;
  if (d.HighestColour >= 15) {
    d.Q0 = 0, d.Q1 = 3, d.Q2 = 5, d.Q3 = 15;
  } else {
    d.Q0 = 0, d.Q1 = 1, d.Q2 = 2, d.Q3 = 3;
  }
  if (d.MonochromeDisplay) {
    d.Q4 = 0, d.Q5 = 0, d.Q6 = 15;
  } else {
    d.Q4 = 11, d.Q5 = 1, d.Q6 = 14;
  }
}

void SetShellStartValues(ShellState& s) {
  s.PendingKey = 0;
  s.HD = 1;
  s.ConfigurationFileName = "quillet.qlc";
  s.InputFileName = s.StartInputFileName;
  s.OutputFileName = "quillet.out";
}

// The character and font values of a fresh start (the records' own defaults), the
// design settings, and an empty store.
void SetCharacterStartValues(Program& p) {
  for (uint32_t code = 0; code < 256; ++code) font::DeleteCharacter(p, static_cast<uint8_t>(code));
  p.font.current = font::CurrentCharacter{};
  p.font.cell = font::FontCell{};
  p.design.DesignMacro[0] = 0;
  p.design.MS = 36, p.design.MF = 12, p.design.AA = 1;
  p.display.YS = 0;
  p.script.TraceMode = false;
}

// The configuration used last: quillet.qlc from the current directory or the PATH,
// else the default script; prepared in either case.
void RestoreConfiguration(Program& p, StartConfiguration start) {
  script::InstallDefaultScript(p);
  p.shell.ConfigurationFileName =
      start == StartConfiguration::LastUsed ? platform::SearchPath("quillet.qlc") : "";
  if (!p.shell.ConfigurationFileName.empty()) script::LoadConfigurationFile(p);
  script::PrepareConfiguration(p);
}

}  // namespace

void InitialiseProgram(Program& p, StartConfiguration start) {
  design::DetectGraphicsAdapter(p.display, p.platform.adapterName);
  SetStartColours(p);
  SetShellStartValues(p.shell);
  SetCharacterStartValues(p);
  if (font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0)) font::CreatePlaceholderCharacter(p);
  script::ResetParameterTable(p);
  script::CaptureParameters(p);
  RestoreConfiguration(p, start);
}

}  // namespace shell
