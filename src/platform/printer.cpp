#include "platform/printer.h"

#include <csignal>

#include "platform/platform.h"

namespace platform {

namespace {

// Opens the target named by the platform's printer setting, once per ClosePrinter.
void OpenTarget(Platform& p) {
  Printer& printer = p.printer;
  if (printer.failed || printer.pipe != nullptr || IsOpen(printer.file)) return;
  const std::string& target = p.printerTarget;
  if (!target.empty() && target[0] == '|') {
    std::signal(SIGPIPE, SIG_IGN);  // a command that stops reading must not end us
    std::fflush(nullptr);
    printer.pipe = ::popen(target.c_str() + 1, "w");
    printer.failed = printer.pipe == nullptr;
  } else {
    printer.failed = !OpenForAppending(printer.file, target);
  }
}

void WritePending(Printer& printer) {
  if (printer.pendingCount == 0) return;
  if (printer.pipe != nullptr) {
    std::fwrite(printer.pending, 1, printer.pendingCount, printer.pipe);
    std::fflush(printer.pipe);
  } else if (IsOpen(printer.file)) {
    WriteBytes(printer.file, printer.pending, printer.pendingCount);
  }
  printer.pendingCount = 0;
}

void CloseTarget(Printer& printer) {
  WritePending(printer);
  if (printer.pipe != nullptr) ::pclose(printer.pipe);
  printer.pipe = nullptr;
  CloseFile(printer.file);
  printer.failed = false;
}

}  // namespace

Printer::~Printer() { CloseTarget(*this); }

void PrintByte(Platform& p, uint8_t byte) {
  OpenTarget(p);
  Printer& printer = p.printer;
  if (printer.failed) return;
  printer.pending[printer.pendingCount++] = byte;
  if (printer.pendingCount == sizeof printer.pending) WritePending(printer);
}

void FlushPrinter(Platform& p) { WritePending(p.printer); }

void ClosePrinter(Platform& p) { CloseTarget(p.printer); }

}  // namespace platform
