// The mouse in the terminal front-end, in tmux: reporting is on while the design screen
// is shown and off elsewhere, and the terminal's reports move the pen and draw.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "e2e/tmux_session.h"

namespace {

// 8 x 8 characters of one byte a row; the font is a count byte, the characters and a
// trailer of FP and FS.
constexpr char kConfiguration[] =
    "N,\"Example 8x8\"; A:CW=8; A:CH=8; A:DF=1; E;\r\n"
    "KI; U:NC,\"Character count\"; A:KK=0;\r\n"
    "L1; C,KK; G; A:KK=KK+1; J1,KK,LT,NC; EI;\r\n"
    "KT; ET;\r\n"
    "KO; U:NC; A:KK=0;\r\n"
    "L2; C,KK; G; A:KK=KK+1; J2,KK,LT,NC; EO;\r\n"
    "KZ; W:FP; W:FS; EZ;\r\n";

// The pane's mouse modes: any-motion tracking and the SGR encoding, "1 1" when on.
std::string MouseModes(const e2e::TmuxSession& s) {
  return s.Output("display -p -t 0 '#{mouse_any_flag} #{mouse_sgr_flag}'");
}

bool WaitForModes(const e2e::TmuxSession& s, const std::string& modes) {
  for (int i = 0; i < 200; ++i) {
    if (MouseModes(s) == modes + "\n") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(TerminalMouse, ReportsOnlyOnTheDesignScreenAndTheyDraw) {
  if (!e2e::TmuxAvailable())
    GTEST_SKIP() << "tmux is not installed (scripts/setup-deps installs it)";
  e2e::TmuxSession session("terminal-mouse", "");
  std::ofstream(session.work / "example.cfg", std::ios::binary) << kConfiguration;
  std::ofstream(session.work / "font.dat", std::ios::binary)
      << std::string("\x01", 1) << std::string(8, '\0');
  ASSERT_TRUE(session.WaitFor("F10-DOS Command Shell")) << session.Pane();
  EXPECT_TRUE(WaitForModes(session, "0 0"));
  // Load the font: the configuration, the input file, item 1.
  session.Keys("F4");
  ASSERT_TRUE(session.WaitFor("Enter the code for desired operation")) << session.Pane();
  session.Keys("cf");
  ASSERT_TRUE(session.WaitFor("filename or null to quit")) << session.Pane();
  session.Keys("example.cfg Enter");
  ASSERT_TRUE(session.WaitFor("Example 8x8")) << session.Pane();
  session.Keys("fi");
  ASSERT_TRUE(session.WaitFor("filename or null to quit")) << session.Pane();
  session.Keys("font.dat Enter");
  ASSERT_TRUE(session.WaitFor("font.dat")) << session.Pane();
  session.Keys("1");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.Keys("F1");
  ASSERT_TRUE(WaitForModes(session, "1 1")) << MouseModes(session);
  // The first report places the pointer; a left press writes the pen's dot, each drag
  // of one cell steps the pen and, the button still held, writes again; after the
  // release a move back one cell and a right click erase the middle dot. The reports
  // come apart in time, as a hand makes them.
  for (const char* report : {"\033[<35;10;5M", "\033[<0;10;5M", "\033[<32;11;5M", "\033[<32;12;5M",
                             "\033[<0;12;5m", "\033[<35;11;5M", "\033[<2;11;5M", "\033[<2;11;5m"}) {
    session.Keys(e2e::Quoted(report), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  session.Keys("Escape");
  ASSERT_TRUE(WaitForModes(session, "0 0")) << MouseModes(session);
  session.Keys("F6");
  ASSERT_TRUE(session.WaitFor("Enter the code for desired operation")) << session.Pane();
  session.Keys("fo");
  ASSERT_TRUE(session.WaitFor("filename or null to quit")) << session.Pane();
  session.Keys("out.dat Enter");
  ASSERT_TRUE(session.WaitFor("out.dat")) << session.Pane();
  session.Keys("1");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("F10-DOS Command Shell")) << session.Pane();
  session.Keys("F9 y");
  EXPECT_EQ(session.ExitStatus(), 0);
  // Dots at (0, 0) and (2, 0).
  EXPECT_EQ(e2e::ReadFile(session.work / "out.dat"),
            std::string("\x01\xA0\x00\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00", 13));
}

TEST(TerminalMouse, ReportingEndsWhenASignalEndsTheProgramOnTheDesignScreen) {
  if (!e2e::TmuxAvailable())
    GTEST_SKIP() << "tmux is not installed (scripts/setup-deps installs it)";
  e2e::TmuxSession session("terminal-mouse-signal", "");
  ASSERT_TRUE(session.WaitFor("F10-DOS Command Shell")) << session.Pane();
  session.Keys("F1");
  ASSERT_TRUE(WaitForModes(session, "1 1")) << MouseModes(session);
  ASSERT_GT(session.ProgramId(), 0);
  ::kill(session.ProgramId(), SIGTERM);
  EXPECT_EQ(session.ExitStatus(), 128 + SIGTERM);
  EXPECT_TRUE(WaitForModes(session, "0 0")) << MouseModes(session);
}

}  // namespace
