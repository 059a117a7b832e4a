#include "shell/initialise.h"

#include "design/display_layout.h"
#include "program.h"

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
  s.InputFileName.clear();
  s.OutputFileName = "quillet.out";
}

}  // namespace

void InitialiseProgram(Program& p) {
  design::DetectGraphicsAdapter(p.display, p.platform.adapterName);
  SetStartColours(p);
  SetShellStartValues(p.shell);
}

}  // namespace shell
