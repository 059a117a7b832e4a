#pragma once
// The front-end of the commands that run without a screen (convert, preview). What is
// written on the console goes to standard error line by line. A question of the script
// takes the next answer given on the command line; with none left, the failure names the
// question and the running section is ended as Esc would end it. A notice that waits
// for Return (a memory shortage, a refused file, "Error! ") is a failure too: its text
// becomes the failure instead of being passed on, and the run goes on to its own end.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace batch {

struct BatchFrontend : platform::Frontend {
  std::vector<std::string> answers;
  size_t nextAnswer = 0;
  // A notice that part of the font was left out is passed on as a line, not a failure.
  bool acceptLoss = false;
  std::string failure;                // the first failure, one line; empty while none
  std::string failureReason;          // the system's reason a notice gave with it, if any
  std::vector<std::string> completed;  // console lines not passed on yet, as UTF-8
  std::string line;                   // the console line being written
  bool dropLine = false;              // that line was taken as a failure's text
  unsigned waitsAfterFailure = 0;     // a run that keeps asking after a failure is ended

  void WaitForInput(platform::Platform& p) override;
  void PollInput(platform::Platform&) override {}
};

// The failure with its reason in parentheses.
std::string FailureText(const BatchFrontend& f);
// Passes everything written on the console so far to standard error, the line being
// written included.
void PassConsoleText(BatchFrontend& f, platform::TextConsole& console);

}  // namespace batch
