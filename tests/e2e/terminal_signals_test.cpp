// The quit signals in the terminal, with the real binary in a tmux pane: SIGTERM ends
// the program at any moment (at a wait for a key, while a section runs without waiting,
// while the printer is waited for), and the terminal is given back as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quoted;
using e2e::ReadFile;

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// One run of the binary in a detached tmux pane of 80 x 25 on a server of its own.
struct TerminalRun {
  fs::path work;
  std::string server;
  TerminalRun(const std::string& name, const std::string& printer, const std::string& options = "")
      : work(e2e::FreshDirectory(name)), server("quillet-test-" + std::to_string(::getpid()) + "-" + name) {
    std::ofstream(work / "loop.cfg", std::ios::binary) << "N,\"Loop\";E;KP;L1;U:65;J1;EP;\r\n";
    // After the program: its exit status and the terminal's modes.
    const std::string inner = "echo $$ > pid && exec " + Quoted(QUILLET_BINARY) + " --printer " +
                              Quoted(printer) + " " + options;
    const std::string pane = "cd " + Quoted(work.string()) + " && sh -c " + Quoted(inner) +
                             "; echo $? > status.tmp; stty -a > stty.txt; mv status.tmp status; sleep 60";
    Tmux("new-session -d -x 80 -y 25 " + Quoted(pane));
    WaitFor("pid");
    Pause(500);
  }
  ~TerminalRun() { Tmux("kill-server"); }
  void Tmux(const std::string& arguments) const {
    std::system(("tmux -L " + server + " -f /dev/null " + arguments + " >/dev/null 2>&1").c_str());
  }
  // Types the tmux key names one at a time, as a user does.
  void Keys(const std::string& keys) const {
    std::istringstream names(keys);
    for (std::string name; names >> name;) {
      Tmux("send-keys -t 0 " + name);
      Pause(100);
    }
    Pause(300);
  }
  std::string Screen() const {
    Tmux("capture-pane -t 0");
    Tmux("save-buffer " + Quoted((work / "pane.txt").string()));
    return ReadFile(work / "pane.txt");
  }
  static void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  bool WaitFor(const std::string& file) const {
    for (int i = 0; i < 100 && !fs::exists(work / file); ++i) Pause(50);
    return fs::exists(work / file);
  }
  // Sends SIGTERM to the program; its exit status, or -1 when it did not end in 5 s.
  int Terminate() const {
    const pid_t pid = static_cast<pid_t>(std::stol(ReadFile(work / "pid")));
    ::kill(pid, SIGTERM);
    return Status();
  }
  int Status() const { return WaitFor("status") ? std::stoi(ReadFile(work / "status")) : -1; }
  // The terminal reads lines with echo again.
  bool TerminalRestored() const {
    const std::string modes = ReadFile(work / "stty.txt");
    return modes.find(" icanon") != std::string::npos && modes.find(" echo ") != std::string::npos;
  }
};

struct Moment {
  const char* name;
  const char* printer;
  const char* keys;   // tmux key names typed before SIGTERM
  const char* shown;  // text on the screen then
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class TerminalSignals : public testing::TestWithParam<Moment> {};

TEST_P(TerminalSignals, SigtermEndsTheProgramAndRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Moment& moment = GetParam();
  TerminalRun run(std::string("signal-") + moment.name, moment.printer);
  if (*moment.keys != '\0') run.Keys(moment.keys);
  EXPECT_NE(run.Screen().find(moment.shown), std::string::npos) << run.Screen();
  EXPECT_EQ(run.Terminate(), 128 + SIGTERM);
  EXPECT_TRUE(run.TerminalRestored()) << ReadFile(run.work / "stty.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TerminalSignals,
    testing::Values(Moment{"at_a_wait", "quillet.prn", "", "F9-Quit"},
                    // The print section loops without waiting.
                    Moment{"in_a_running_section", "/dev/null", "F7 c f l o o p . c f g Enter F8 1",
                           "1-Download font from memory to printer."},
                    Moment{"while_the_printer_is_waited_for", "|sleep 1000", "F8 4",
                           "Waiting for the printer command to end."}),
    [](const testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// The time limit ends a section that loops in the terminal too, with the terminal given
// back before the line on standard error.
TEST(TerminalTimeLimit, EndsALoopingSectionWithStatusFour) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TerminalRun run("time-limit", "/dev/null", "--timeout 3");
  run.Keys("F7 c f l o o p . c f g Enter F8 1");
  EXPECT_EQ(run.Status(), 4);
  EXPECT_TRUE(run.TerminalRestored()) << ReadFile(run.work / "stty.txt");
}

}  // namespace
