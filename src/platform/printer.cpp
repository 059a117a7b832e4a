#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/child_process.h"
#include "platform/platform.h"

namespace platform {

namespace {

bool IsCommandTarget(const std::string& target) { return !target.empty() && target[0] == '|'; }
bool IsDeviceTarget(const std::string& target) { return target.rfind("/dev/", 0) == 0; }

// Starts the command with its input from a pipe whose other end becomes the sink.
// A command that ends early must make the writes fail, not end the program: SIGPIPE
// is ignored from the first command target on (children get it back).
bool OpenCommand(Printer& printer) {
  ::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = 0;
  const int error = SpawnShellCommand(printer.target.substr(1), fds[0], -1, child);
  ::close(fds[0]);
  if (error != 0) {
    ::close(fds[1]);
    return false;
  }
  printer.descriptor = fds[1];
  printer.child = child;
  return true;
}

}  // namespace

bool OpenPrinter(Printer& printer) {
  if (printer.descriptor >= 0) return true;
  if (printer.failed) return false;
  printer.failed = true;
  if (printer.target.empty()) return false;
  if (IsCommandTarget(printer.target)) {
    printer.failed = !OpenCommand(printer);
    return !printer.failed;
  }
  const int flags = IsDeviceTarget(printer.target) ? O_WRONLY | O_NOCTTY
                                                   : O_WRONLY | O_CREAT | O_APPEND;
  do {
    printer.descriptor = ::open(printer.target.c_str(), flags | O_CLOEXEC, 0666);
  } while (printer.descriptor < 0 && errno == EINTR);
  printer.failed = printer.descriptor < 0;
  return !printer.failed;
}

bool PrintBytes(Printer& printer, const uint8_t* bytes, uint32_t count) {
  if (!OpenPrinter(printer)) return false;
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(printer.descriptor, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<uint32_t>(n);
  }
  return true;
}

bool ClosePrinter(Printer& printer) {
  printer.failed = false;
  if (printer.descriptor < 0) return true;
  bool ok = ::close(printer.descriptor) == 0;
  printer.descriptor = -1;
  if (printer.child > 0) {
    ok = WaitForChild(printer.child) == 0 && ok;
    printer.child = 0;
  }
  return ok;
}

Printer::~Printer() { ClosePrinter(*this); }

void PrintByte(Platform& p, uint8_t byte) {
  Printer& printer = p.printer;
  printer.pending[printer.pendingCount++] = byte;
  if (printer.pendingCount == sizeof printer.pending) FlushPrinter(p);
}

void FlushPrinter(Platform& p) {
  Printer& printer = p.printer;
  if (printer.pendingCount > 0) PrintBytes(printer, printer.pending, printer.pendingCount);
  printer.pendingCount = 0;
}

void ClosePrinter(Platform& p) {
  FlushPrinter(p);
  ClosePrinter(p.printer);
}

}  // namespace platform
