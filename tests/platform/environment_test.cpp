#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/child_process.h"
#include "platform/platform.h"
#include "platform/screen_text.h"

namespace {

std::string Row(const platform::TextConsole& c, int row) {
  const std::string screen = platform::ScreenText(c);
  size_t start = 0;
  for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

TEST(RunCommand, WritesTheOutputToTheConsoleAndReturnsTheStatus) {
  platform::Platform p;
  int error = 0;
  EXPECT_EQ(platform::RunCommand(p, "printf 'one\\ttab\\n\\342\\225\\224\\342\\202\\254\\n'; "
                                    "echo err >&2; exit 5",
                                 error),
            5);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Row(p.console, 1), "one     tab");
  EXPECT_EQ(Row(p.console, 2), "\u2554?");  // a frame corner shows, the euro sign cannot
  EXPECT_EQ(Row(p.console, 3), "err");
  EXPECT_EQ(p.console.cursorRow, 4);
}

TEST(RunCommand, TakesNoInputAndReportsAShellThatCannotStart) {
  platform::Platform p;
  int error = 0;
  EXPECT_EQ(platform::RunCommand(p, "cat; echo done", error), 0);  // no wait for input
  EXPECT_EQ(Row(p.console, 1), "done");
  // Nor on the terminal the program may have been started from: the shell leads a
  // session of its own (the sixth field of its stat), which has no terminal.
  EXPECT_EQ(platform::RunCommand(p, "read -r _ _ _ _ _ sid _ </proc/self/stat; "
                                    "[ \"$sid\" = $$ ] && echo own session",
                                 error),
            0);
  EXPECT_EQ(Row(p.console, 2), "own session");

  const std::string shell = platform::EnvironmentVariable("SHELL");
  ::setenv("SHELL", "/nonexistent/shell", 1);
  EXPECT_EQ(platform::RunCommand(p, "true", error), -1);
  EXPECT_NE(error, 0);
  ::setenv("SHELL", "", 1);  // an empty SHELL falls back to /bin/sh
  EXPECT_EQ(platform::RunCommand(p, "exit 0", error), 0);
  if (shell.empty())
    ::unsetenv("SHELL");
  else
    ::setenv("SHELL", shell.c_str(), 1);
}

// SHELL as a plain name is found on PATH as a shell finds a command: the first
// directory with an executable file of that name; one found nowhere gives /bin/sh.
TEST(UserShell, PlainNameIsLookedUpOnPath) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("quillet-shell-" + std::to_string(::getpid()));
  fs::create_directories(root / "first");
  fs::create_directories(root / "second");
  std::ofstream(root / "first" / "mysh") << "not executable\n";
  std::ofstream(root / "second" / "mysh") << "#!/bin/sh\nexec /bin/sh \"$@\"\n";
  fs::permissions(root / "second" / "mysh", fs::perms::owner_all);
  fs::create_directories(root / "first" / "dirsh");
  const std::string oldShell = platform::EnvironmentVariable("SHELL");
  const std::string oldPath = platform::EnvironmentVariable("PATH");
  ::setenv("PATH", ((root / "first").string() + ":" + (root / "second").string()).c_str(), 1);
  struct Case {
    const char* shell;
    std::string expected;
  };
  const Case cases[] = {
      {"mysh", (root / "second" / "mysh").string()},
      {"nosuchshell", "/bin/sh"},
      {"dirsh", "/bin/sh"},  // a directory is no shell
      {"", "/bin/sh"},
      {"/nonexistent/shell", "/nonexistent/shell"},
  };
  for (const Case& c : cases) {
    ::setenv("SHELL", c.shell, 1);
    EXPECT_EQ(platform::UserShell(), c.expected) << c.shell;
  }
  // The shell found runs the command.
  ::setenv("SHELL", "mysh", 1);
  platform::Platform p;
  int error = 0;
  EXPECT_EQ(platform::RunCommand(p, "exit 4", error), 4);
  EXPECT_EQ(error, 0);
  ::setenv("PATH", oldPath.c_str(), 1);
  if (oldShell.empty())
    ::unsetenv("SHELL");
  else
    ::setenv("SHELL", oldShell.c_str(), 1);
  fs::remove_all(root);
}

}  // namespace
