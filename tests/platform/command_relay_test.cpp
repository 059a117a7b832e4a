#include "platform/command_relay.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/environment.h"
#include "platform/platform.h"
#include "platform/screen_text.h"

namespace {

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  int read() const { return fds[0]; }
  int write() const { return fds[1]; }
  void CloseWrite() {
    ::close(fds[1]);
    fds[1] = -1;
  }
  std::string ReadAll() {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(n));
    return text;
  }
};

TEST(RunOnPseudoTerminal, AnInteractiveCommandReadsWhatIsTypedAndEndsWithCtrlD) {
  Pipe typed, shown;
  const std::string keys = "hello\n\004";
  ASSERT_EQ(::write(typed.write(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  platform::Platform p;
  int error = 0;
  const int status = platform::RunOnPseudoTerminal(
      p, "cat; echo done", platform::PassThrough{typed.read(), shown.write(), -1}, error);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(error, 0);
  shown.CloseWrite();
  // The terminal's echo, then cat's copy: the same as on the user's screen.
  EXPECT_EQ(shown.ReadAll(), "hello\r\nhello\r\ndone\r\n");
  EXPECT_EQ(platform::ScreenText(p.console).substr(0, 17), "hello\nhello\ndone\n");
}

TEST(RunOnPseudoTerminal, CtrlCEndsTheCommandAndCtrlZStopsNothing) {
  // No shell is there to take a stopped command back, and none is needed: the
  // command's process group has no parent on its terminal, so Ctrl-Z stops nothing.
  Pipe typed;
  const std::string keys = "\032one\n\004";
  ASSERT_EQ(::write(typed.write(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  platform::Platform p;
  int error = 0;
  EXPECT_EQ(platform::RunOnPseudoTerminal(p, "cat; echo done",
                                          platform::PassThrough{typed.read(), -1, -1}, error),
            0);
  const std::string screen = platform::ScreenText(p.console);
  EXPECT_NE(screen.find("one\ndone\n"), std::string::npos) << screen;
  // Ctrl-C ends it, by the signal its terminal sends.
  Pipe interrupt;
  ASSERT_EQ(::write(interrupt.write(), "\003", 1), 1);
  EXPECT_EQ(platform::RunOnPseudoTerminal(p, "sleep 30",
                                          platform::PassThrough{interrupt.read(), -1, -1}, error),
            128 + SIGINT);
}

TEST(RunOnPseudoTerminal, CommandsSeeATerminalAndTheStopDescriptorEndsThem) {
  Pipe shown, stop;
  platform::Platform p;
  int error = 0;
  EXPECT_EQ(platform::RunOnPseudoTerminal(p, "test -t 0 && test -t 1 && tty -s",
                                          platform::PassThrough{-1, shown.write(), -1}, error),
            0);
  ASSERT_EQ(::write(stop.write(), "x", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::RunOnPseudoTerminal(p, "sleep 30", platform::PassThrough{-1, -1, stop.read()},
                                          error),
            128 + SIGHUP);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RunCommand, ABackgroundJobDoesNotHoldTheProgram) {
  // The job keeps the output open long after the command has ended.
  platform::Platform p;
  int error = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::RunCommand(p, "sleep 30 & echo started", error), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(platform::ScreenText(p.console).substr(0, 8), "started\n");
}

}  // namespace
