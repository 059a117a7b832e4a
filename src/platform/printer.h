#pragma once
// The printer: bytes go to the printer target, which is one of
//   a file name      bytes appended to the file (created when missing);
//   a device path    a name under /dev/, written as it is and never created;
//   |command         bytes piped to the command, run through the user's shell; what
//                    the command writes on its output and errors is collected.
// The target is opened at the first byte of a job and stays open until the job ends, so
// that one download reaches one command. Nothing here blocks: the target is opened and
// written without waiting, and the caller waits in bounded steps (WaitForPrinter,
// WaitForPrinterCommand), so that it can show what it waits for and stop on Esc.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

inline constexpr const char* kDefaultPrinterTarget = "quillet.prn";

struct Printer {
  std::string target = kDefaultPrinterTarget;
  int descriptor = -1;        // open sink, or -1
  pid_t child = 0;            // the command's process for a |command target, until it ended
  int outputDescriptor = -1;  // the command's output and errors as they come, or -1
  std::string output;         // the last part of what the command wrote
  int error = 0;              // the system's error number of a failed open or write
  int commandStatus = 0;      // the command's exit status once it ended (128 + signal)

  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();
};

// Opens the target unless it is open already; false (with `error`) when it cannot be
// opened now. A device or FIFO that is not ready to take bytes counts as not opened.
bool OpenPrinter(Printer& printer);
// Hands the target as many of the bytes as it takes now: their count (0 when it takes
// none now), or -1 on a failure (with `error`).
int64_t WriteToPrinter(Printer& printer, const uint8_t* bytes, uint32_t count);
// Waits at most the milliseconds for the target to take more bytes, collecting what a
// command writes meanwhile.
void WaitForPrinter(Printer& printer, int milliseconds);
// Ends the target's input: a file or device is closed (false, with `error`, when the
// close failed); a command gets the end of its input and goes on until it ends.
bool EndPrinterInput(Printer& printer);
// Waits at most the milliseconds for the command to end, collecting its output; true
// when no command is running any more (its status is then in commandStatus).
bool WaitForPrinterCommand(Printer& printer, int milliseconds);
// Ends a command that is still running (SIGTERM, and SIGKILL if it does not end).
void StopPrinterCommand(Printer& printer);
// Forgets the job's output and status, so that the next byte opens the target again.
void ResetPrinter(Printer& printer);

}  // namespace platform
