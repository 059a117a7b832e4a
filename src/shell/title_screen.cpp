#include "shell/title_screen.h"

#include <string>

#include "console/console_helpers.h"
#include "program.h"
#include "version.h"

namespace shell {

void ShowTitleScreen(Program& p) {
  using console::WriteLine;
  console::SelectWindow(p, 'T');
  platform::ClearWindow(p.platform.console);
  WriteLine(p, "");
  WriteLine(p, std::string("                               Quillet  Version ") + kVersion);
  WriteLine(p, "               An editor for the bitmap fonts of dot-matrix and");
  WriteLine(p, "          laser printers, driven by configuration scripts you write.");
  for (int line = 0; line < 3; ++line) WriteLine(p, "");
  WriteLine(p, "                                Configuration:");
  WriteLine(p, "");
  const std::string& name = p.script.ConfigurationName;
  if (name.empty()) {
    WriteLine(p, "");
  } else {
    const size_t indent = name.size() < 79 ? (79 - name.size()) / 2 : 0;
    WriteLine(p, std::string(indent, ' ') + name);
  }
  WriteLine(p, "");
  WriteLine(p, "                 Configuration can be changed by entering CF on");
  WriteLine(p, "                    the Configuration Parameters screen - F7");
  if (p.design.mouse.MousePresent) {
    for (int line = 0; line < 3; ++line) WriteLine(p, "");
    WriteLine(p, " Quillet acknowledges presence of MouseDriver.");
    console::Write(p, " Proceed, MouseDriver . . .");
  }
}

}  // namespace shell
