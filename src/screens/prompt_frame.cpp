#include "screens/prompt_frame.h"

#include "console/console_helpers.h"
#include "program.h"

namespace screens {

void DrawPromptFrame(Program& p, std::string_view functionKeys) {
  console::DrawMessageBox(p, 'P');
  console::SelectWindow(p, 'L');
  console::Write(p, functionKeys);
  ClearPromptArea(p);
}

void ClearPromptArea(Program& p) {
  console::SelectWindow(p, 'S');
  platform::ClearWindow(p.platform.console);
}

}  // namespace screens
