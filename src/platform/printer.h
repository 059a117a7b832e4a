#pragma once
// The printer: bytes go to the printer target, which is one of
//   a file name      bytes appended to the file (created when missing);
//   a device path    a name under /dev/, written as it is and never created;
//   |command         bytes piped to the command, run through the user's shell.
#include <cstdint>
#include <string>

namespace platform {

inline constexpr const char* kDefaultPrinterTarget = "quillet.prn";

struct Printer {
  std::string target = kDefaultPrinterTarget;
  int descriptor = -1;  // open sink, or -1
  int child = 0;        // the command's process for a |command target
};

// Opens the target unless it is open already; false when it cannot be opened.
bool OpenPrinter(Printer& printer);
// Sends the bytes, opening the target first when needed; false on any failure.
bool PrintBytes(Printer& printer, const uint8_t* bytes, uint32_t count);
// Closes the target (for a command: ends its input and waits for it). False when the
// close or the command reported a failure.
bool ClosePrinter(Printer& printer);

}  // namespace platform
