#pragma once
// The printer: bytes go to the printer target, which is a file (appended to), a device
// path, or "|command" (the bytes are piped to the command). The target is opened at the
// first byte and stays open until ClosePrinter, so one download reaches one command.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace platform {

struct Printer {
  File file;                  // a file or device target
  std::FILE* pipe = nullptr;  // a "|command" target
  bool failed = false;        // the target could not be opened; bytes are dropped
  uint8_t pending[512] = {};  // bytes not yet handed to the target
  uint16_t pendingCount = 0;

  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();
};

struct Platform;

// Sends one byte to the printer target. The printer reports nothing back.
void PrintByte(Platform& p, uint8_t byte);
// Hands the bytes sent so far to the target.
void FlushPrinter(Platform& p);
// Flushes and closes the target; the next byte opens it again.
void ClosePrinter(Platform& p);

}  // namespace platform
