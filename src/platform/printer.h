#pragma once
// The printer: bytes go to the printer target, which is one of
//   a file name      bytes appended to the file (created when missing);
//   a device path    a name under /dev/, written as it is and never created;
//   |command         bytes piped to the command, run through the user's shell.
// The target is opened at the first byte and stays open until ClosePrinter, so that one
// download reaches one command.
#include <cstdint>
#include <string>

namespace platform {

inline constexpr const char* kDefaultPrinterTarget = "quillet.prn";

struct Printer {
  std::string target = kDefaultPrinterTarget;
  int descriptor = -1;  // open sink, or -1
  int child = 0;        // the command's process for a |command target
  bool failed = false;  // the target could not be opened: bytes are dropped until closed
  uint8_t pending[512] = {};  // bytes of PrintByte not yet handed to the target
  uint16_t pendingCount = 0;

  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();
};

struct Platform;

// Opens the target unless it is open already; false when it cannot be opened.
bool OpenPrinter(Printer& printer);
// Sends the bytes, opening the target first when needed; false on any failure.
bool PrintBytes(Printer& printer, const uint8_t* bytes, uint32_t count);
// Closes the target (for a command: ends its input and waits for it). False when the
// close or the command reported a failure. The next byte opens the target again.
bool ClosePrinter(Printer& printer);

// The program's printer port: one byte at a time, collected and handed to the target
// in blocks. The printer reports nothing back; a target that cannot be opened drops them.
void PrintByte(Platform& p, uint8_t byte);
// Hands the bytes sent so far to the target.
void FlushPrinter(Platform& p);
// Flushes and closes the target.
void ClosePrinter(Platform& p);

}  // namespace platform
