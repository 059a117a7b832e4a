// The command shell in the terminal front-end: an interactive command gets the real
// terminal and the program's screen comes back afterwards.
#include <gtest/gtest.h>

#include "e2e/terminal_run.h"

namespace {

using e2e::HaveTmux;
using e2e::TerminalRun;

TEST(TerminalShell, AnInteractiveCommandTalksToTheUserAndTheScreenComesBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/setup-deps installs it)";
  TerminalRun run("terminal-shell", "/dev/null");
  ASSERT_TRUE(run.WaitForScreen("F10-DOS Command Shell")) << run.Screen();
  run.Keys("F10");
  ASSERT_TRUE(run.WaitForScreen("Enter DOS command or hit return:")) << run.Screen();
  run.Type("cat; echo cat ended");
  run.Keys("Enter");
  // cat waits for the user: the program's screen has made way for it, and what the
  // user types reaches cat, whose copy shows at once.
  ASSERT_TRUE(run.WaitForScreen("Enter DOS command", false)) << run.Screen();
  run.Type("typed to cat");
  run.Keys("Enter");
  ASSERT_TRUE(run.WaitForScreen("typed to cat\ntyped to cat")) << run.Screen();
  run.Keys("C-d");
  ASSERT_TRUE(run.WaitForScreen("cat ended\nEnter DOS command or hit return:")) << run.Screen();
  const std::string screen = run.Screen();
  EXPECT_EQ(screen.rfind("DOS bytes available = ", 0), 0u) << screen;
  EXPECT_NE(screen.find("cat; echo cat ended\ntyped to cat\ntyped to cat\ncat ended\n"),
            std::string::npos)
      << screen;
  run.Keys("Enter");
  ASSERT_TRUE(run.WaitForScreen("F10-DOS Command Shell")) << run.Screen();
  run.Keys("F9 y");
  EXPECT_EQ(run.Status(), 0);
}

}  // namespace
