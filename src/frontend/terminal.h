#pragma once
// The terminal front-end (ncursesw): the text screen cell for cell, CP437 shown as
// Unicode in the 16 PC colours, the graphics screen in half blocks scaled to the
// terminal with its texts written over it, keys decoded once into PC codes. The
// terminal is given back as it was on every way out: quit, an error exit, Ctrl-C,
// SIGTERM, SIGHUP.
#include <array>
#include <string>

#include "frontend/screen_dumps.h"
#include "platform/platform.h"

namespace frontend {

struct TerminalFrontend : platform::Frontend {
  bool started = false;
  int signalFd = -1;  // SIGINT, SIGTERM, SIGHUP and SIGQUIT arrive here, not as handlers
  bool colours = false, sixteenColours = false;
  std::array<short, 256> pairOfColours{};  // colour pair per (background, foreground); 0: none
  short nextPair = 1;
  ScreenDumps dumps;

  TerminalFrontend() = default;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;
  ~TerminalFrontend() override;

  void WaitForInput(platform::Platform& p) override;
  void PollInput(platform::Platform& p) override;
  void ShowScreen(platform::Platform& p) override;
  void EndRun(platform::Platform& p, const std::string& message, int status) override;
  void CommandFinished(platform::Platform& p) override;
};

// Takes over the terminal; false with a message when there is none to take.
bool StartTerminal(TerminalFrontend& t, std::string& error);
// Gives the terminal back as it was.
void StopTerminal(TerminalFrontend& t);

}  // namespace frontend
