// The command shell in the terminal front-end: an interactive command gets the real
// terminal and the program's screen comes back afterwards.
#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace {

TEST(TerminalShell, AnInteractiveCommandTalksToTheUserAndTheScreenComesBack) {
  if (!e2e::TmuxAvailable())
    GTEST_SKIP() << "tmux is not installed (scripts/setup-deps installs it)";
  e2e::TmuxSession session("terminal-shell", "");
  ASSERT_TRUE(session.WaitFor("F10-DOS Command Shell")) << session.Pane();
  session.Keys("F10");
  ASSERT_TRUE(session.WaitFor("Enter DOS command or hit return:")) << session.Pane();
  session.Keys("'cat; echo cat ended'", true);
  session.Keys("Enter");
  // cat waits for the user: the program's screen has made way for it, and what the
  // user types reaches cat, whose copy shows at once.
  ASSERT_TRUE(session.WaitFor("Enter DOS command", false)) << session.Pane();
  session.Keys("'typed to cat'", true);
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("typed to cat\ntyped to cat")) << session.Pane();
  session.Keys("C-d");
  ASSERT_TRUE(session.WaitFor("cat ended")) << session.Pane();
  ASSERT_TRUE(session.WaitFor("cat ended\nEnter DOS command or hit return:")) << session.Pane();
  const std::string screen = session.Pane();
  EXPECT_EQ(screen.rfind("DOS bytes available = ", 0), 0u) << screen;
  EXPECT_NE(screen.find("cat; echo cat ended\ntyped to cat\ntyped to cat\ncat ended\n"),
            std::string::npos)
      << screen;
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("F10-DOS Command Shell")) << session.Pane();
  session.Keys("F9");
  ASSERT_TRUE(session.WaitFor("Are you sure you want to quit?")) << session.Pane();
  session.Keys("y");
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
