#include "shell/dos_shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/program_entry.h"
#include "support/scripted_program.h"

namespace {

using testing_support::ScriptedProgram;

// Sets SHELL for one test and puts the old value back.
struct ShellVariable {
  std::string old;
  bool wasSet;
  explicit ShellVariable(const char* value) : wasSet(std::getenv("SHELL") != nullptr) {
    if (wasSet) old = std::getenv("SHELL");
    ::setenv("SHELL", value, 1);
  }
  ~ShellVariable() {
    if (wasSet)
      ::setenv("SHELL", old.c_str(), 1);
    else
      ::unsetenv("SHELL");
  }
};

TEST(DosShell, AnEmptyFirstLineReturnsAtOnce) {
  ScriptedProgram p("\n");
  p->platform.memory.budget = 100000;
  shell::DosShell(*p);
  EXPECT_EQ(p.StepsLeft(), 0u);
  EXPECT_EQ(p.Row(1), "DOS bytes available = 100000");
  EXPECT_EQ(p.Row(2), "Enter DOS command or hit return:");
  EXPECT_EQ(p.Row(3), "");
  EXPECT_EQ(p->platform.console.cursorRow, 4);
}

TEST(DosShell, ShowsWhatTheCommandPrintsUnderThePrompt) {
  ShellVariable shell("/bin/sh");
  ScriptedProgram p("echo hello; echo oops >&2; exit 3\nprintf '\\033[1;31mred\\033[0m\\n'\n\n");
  shell::DosShell(*p);
  EXPECT_EQ(p.StepsLeft(), 0u);
  EXPECT_EQ(p.Row(2), "Enter DOS command or hit return:");
  EXPECT_EQ(p.Row(3), "echo hello; echo oops >&2; exit 3");
  EXPECT_EQ(p.Row(4), "hello");
  EXPECT_EQ(p.Row(5), "oops");  // the command's own error, and no "DOS Error"
  EXPECT_EQ(p.Row(6), "Enter DOS command or hit return:");
  EXPECT_EQ(p.Row(8), "red");  // the colour codes show nothing
  EXPECT_EQ(p.Row(9), "Enter DOS command or hit return:");
  // The screen was cleared in the text colours.
  EXPECT_EQ(platform::CellAt(p->platform.console, 80, 25).attribute,
            (p->display.Q5 << 4) | p->display.Q6);
}

TEST(DosShell, CutsTheCommandSoThatPrefixAndCommandHold79Characters) {
  // 90 characters typed: the line takes 79, of which the command keeps 76.
  const std::string typed = "echo " + std::string(85, 'x');
  ScriptedProgram p(typed + "\n\n");
  shell::DosShell(*p);
  EXPECT_EQ(p.Row(3), typed.substr(0, 79));
  EXPECT_EQ(p.Row(4), std::string(76 - 5, 'x'));
}

TEST(DosShell, AShellThatCannotStartGivesDosError) {
  // SHELL names no program: no silent fall back to /bin/sh.
  ShellVariable shell("/nonexistent/shell");
  ScriptedProgram p("echo hello\n\n");
  shell::DosShell(*p);
  EXPECT_EQ(p.Row(4), "DOS Error = 2");
  EXPECT_EQ(p.Row(5), "Enter DOS command or hit return:");
}

TEST(DosShell, IsTheMainMenusF10AndKeepsTheFont) {
  ScriptedProgram p("<F10>\nD\n<F9>y");
  EXPECT_EQ(shell::RunProgram(*p), 0);
  EXPECT_EQ(p.StepsLeft(), 0u);
  EXPECT_NE(p->font.store.slots[0].record, nullptr);
}

}  // namespace
