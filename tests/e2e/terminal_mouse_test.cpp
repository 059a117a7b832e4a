// The mouse in the terminal front-end, in tmux: reporting is on while the design screen
// is shown and off elsewhere, and the terminal's reports move the pen and draw.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "e2e/terminal_run.h"

namespace {


using e2e::HaveTmux;
using e2e::TerminalRun;

// The pane's mouse modes: any-motion tracking and the SGR encoding, "1 1" when on.
std::string MouseModes(const TerminalRun& run) {
  return run.Query("#{mouse_any_flag} #{mouse_sgr_flag}");
}

bool WaitForModes(const TerminalRun& run, const std::string& modes) {
  for (int i = 0; i < 200; ++i) {
    if (MouseModes(run) == modes) return true;
    TerminalRun::Pause(50);
  }
  return false;
}

TEST(TerminalMouse, ReportsOnlyOnTheDesignScreenAndTheyDraw) {
  if (!HaveTmux())
    GTEST_SKIP() << "tmux is not installed (scripts/setup-deps installs it)";
  TerminalRun run("terminal-mouse", "/dev/null");
  std::ofstream(run.work / "example.cfg", std::ios::binary) << e2e::kExampleConfiguration;
  std::ofstream(run.work / "font.dat", std::ios::binary)
      << std::string("\x01", 1) << std::string(8, '\0');
  ASSERT_TRUE(run.WaitForScreen("F10-DOS Command Shell")) << run.Screen();
  EXPECT_TRUE(WaitForModes(run, "0 0"));
  // Load the font: the configuration, the input file, item 1.
  run.Keys("F4");
  ASSERT_TRUE(run.WaitForScreen("Enter the code for desired operation")) << run.Screen();
  run.Keys("cf");
  ASSERT_TRUE(run.WaitForScreen("filename or null to quit")) << run.Screen();
  run.Keys("example.cfg Enter");
  ASSERT_TRUE(run.WaitForScreen("Example 8x8")) << run.Screen();
  run.Keys("fi");
  ASSERT_TRUE(run.WaitForScreen("filename or null to quit")) << run.Screen();
  run.Keys("font.dat Enter");
  ASSERT_TRUE(run.WaitForScreen("font.dat")) << run.Screen();
  run.Keys("1");
  TerminalRun::Pause(300);
  run.Keys("F1");
  ASSERT_TRUE(WaitForModes(run, "1 1")) << MouseModes(run);
  // The first report places the pointer; a left press writes the pen's dot, each drag
  // of one cell steps the pen and, the button still held, writes again; after the
  // release a move back one cell and a right click erase the middle dot. The reports
  // come apart in time, as a hand makes them.
  for (const char* report : {"\033[<35;10;5M", "\033[<0;10;5M", "\033[<32;11;5M", "\033[<32;12;5M",
                             "\033[<0;12;5m", "\033[<35;11;5M", "\033[<2;11;5M", "\033[<2;11;5m"}) {
    run.Type(report);
  }
  run.Keys("Escape");
  ASSERT_TRUE(WaitForModes(run, "0 0")) << MouseModes(run);
  run.Keys("F6");
  ASSERT_TRUE(run.WaitForScreen("Enter the code for desired operation")) << run.Screen();
  run.Keys("fo");
  ASSERT_TRUE(run.WaitForScreen("filename or null to quit")) << run.Screen();
  run.Keys("out.dat Enter");
  ASSERT_TRUE(run.WaitForScreen("out.dat")) << run.Screen();
  run.Keys("1");
  TerminalRun::Pause(300);
  run.Keys("Escape");
  ASSERT_TRUE(run.WaitForScreen("F10-DOS Command Shell")) << run.Screen();
  run.Keys("F9 y");
  EXPECT_EQ(run.Status(), 0);
  // Dots at (0, 0) and (2, 0).
  EXPECT_EQ(e2e::ReadFile(run.work / "out.dat"),
            std::string("\x01\xA0\x00\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00", 13));
}

TEST(TerminalMouse, ReportingEndsWhenASignalEndsTheProgramOnTheDesignScreen) {
  if (!HaveTmux())
    GTEST_SKIP() << "tmux is not installed (scripts/setup-deps installs it)";
  TerminalRun run("terminal-mouse-signal", "/dev/null");
  ASSERT_TRUE(run.WaitForScreen("F10-DOS Command Shell")) << run.Screen();
  run.Keys("F1");
  ASSERT_TRUE(WaitForModes(run, "1 1")) << MouseModes(run);
  EXPECT_EQ(run.Terminate(), 128 + SIGTERM);
  EXPECT_TRUE(WaitForModes(run, "0 0")) << MouseModes(run);
}

}  // namespace
