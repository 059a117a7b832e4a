#include "shell/dos_shell.h"

#include <string>

#include "console/console_helpers.h"
#include "platform/cp437.h"
#include "platform/environment.h"
#include "program.h"

namespace shell {

namespace {

// The old command line held "/C " and the command in 79 characters; the shell is given
// the command alone, cut to what fitted there.
constexpr size_t kCommandLineLength = 79;
constexpr std::string_view kCommandPrefix = "/C ";

// The typed CP437 text as the UTF-8 the shell reads.
std::string ShellText(std::string_view typed) {
  std::string text;
  for (char ch : typed)
    platform::AppendUtf8(text, platform::Cp437ToUnicode(static_cast<uint8_t>(ch)));
  return text;
}

}  // namespace

void DosShell(Program& p) {
  platform::TextConsole& c = p.platform.console;
  platform::SetWindow(c, 1, 1, platform::kScreenColumns, platform::kScreenRows);
  platform::SetTextBackground(c, p.display.Q5);
  platform::SetTextColour(c, p.display.Q6);
  platform::ClearWindow(c);
  console::WriteLine(
      p, "DOS bytes available = " + std::to_string(platform::LargestFreeBlock(p.platform.memory)));
  for (;;) {
    console::WriteLine(p, "Enter DOS command or hit return:");
    const std::string line = platform::ReadLine(p.platform, kCommandLineLength);
    if (line.empty()) return;
    const std::string command = line.substr(0, kCommandLineLength - kCommandPrefix.size());
    int errorNumber = 0;
    const int status = platform::RunCommand(p.platform, ShellText(command), errorNumber);
    if (status < 0 && errorNumber != 0)
      console::WriteLine(p, "DOS Error = " + std::to_string(errorNumber));
  }
}

}  // namespace shell
