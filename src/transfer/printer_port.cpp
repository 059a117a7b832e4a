#include "transfer/printer_port.h"

#include <string>
#include <vector>

#include "console/console_helpers.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/utf8_decoder.h"
#include "program.h"

namespace transfer {

namespace {

// A wait for the printer looks at the keyboard this often (milliseconds) ...
constexpr int kWaitSlice = 100;
// ... and gives up after this long without progress.
constexpr int kPrinterPatience = 60000;
// The command's last lines of output shown at the end of a job.
constexpr size_t kOutputLinesShown = 2;
constexpr size_t kLineWidth = 78;

enum class WaitEnd { Ready, Escape, TimeLimit };

void Fail(PrinterJob& job, const std::string& reason) {
  if (job.failed) return;
  job.failed = true;
  job.reason = reason;
}

// Reads the keys typed meanwhile; true when one of them is Esc.
bool EscapeTyped(Program& p) {
  while (platform::KeyPressed(p.platform)) {
    const uint8_t key = platform::ReadKey(p.platform);
    if (key == platform::key::Esc) return true;
    if (key == 0) platform::ReadKey(p.platform);  // an extended key's second code
  }
  return false;
}

// Waits in slices until `step` (which waits at most the milliseconds it is given) says
// that what is awaited has come. From the first slice on, the message says what is
// awaited; Esc ends the wait.
template <typename Step>
WaitEnd WaitForPrinterStep(Program& p, const char* message, Step step) {
  for (int waited = 0; waited < kPrinterPatience; waited += kWaitSlice) {
    if (step(kWaitSlice)) return WaitEnd::Ready;
    if (waited == 0) {
      console::WriteLine(p, message);
      platform::ShowScreen(p.platform);
    }
    if (EscapeTyped(p) || platform::DeadlinePassed(p.platform.deadline)) return WaitEnd::Escape;
  }
  return WaitEnd::TimeLimit;
}

// The last lines the command wrote, in the screen's characters, each cut to one line.
std::vector<std::string> LastOutputLines(const std::string& output) {
  std::vector<std::string> lines(1);
  platform::Utf8Decoder decoder;
  for (const char byte : output) {
    char32_t character = 0;
    if (!platform::DecodeUtf8(decoder, static_cast<uint8_t>(byte), character)) continue;
    if (character == '\n') {
      lines.emplace_back();
      continue;
    }
    if (character == '\r') continue;
    const int code = character < 32 ? ' ' : platform::UnicodeToCp437(character);
    if (lines.back().size() < kLineWidth) lines.back() += static_cast<char>(code < 0 ? '?' : code);
  }
  std::vector<std::string> shown;
  for (auto line = lines.rbegin(); line != lines.rend() && shown.size() < kOutputLinesShown; ++line)
    if (!line->empty()) shown.insert(shown.begin(), *line);
  return shown;
}

}  // namespace

void SendToPrinter(Program& p, const uint8_t* bytes, uint16_t count) {
  PrinterJob& job = p.transfer.printerJob;
  platform::Printer& printer = p.platform.printer;
  if (job.failed || count == 0) return;
  if (!platform::OpenPrinter(printer)) {
    Fail(job, platform::SystemReason(printer.error));
    return;
  }
  uint32_t done = 0;
  while (done < count) {
    int64_t n = platform::WriteToPrinter(printer, bytes + done, count - done);
    if (n == 0) {
      const WaitEnd end = WaitForPrinterStep(
          p, " Waiting for the printer to take the data.  Esc stops the wait.", [&](int ms) {
            platform::WaitForPrinter(printer, ms);
            n = platform::WriteToPrinter(printer, bytes + done, count - done);
            return n != 0;
          });
      if (end == WaitEnd::Escape) return Fail(job, "stopped with Esc");
      if (end == WaitEnd::TimeLimit) return Fail(job, "took no data for 60 seconds");
    }
    if (n < 0) return Fail(job, platform::SystemReason(printer.error));
    done += static_cast<uint32_t>(n);
  }
}

bool PrinterJobFailed(const Program& p) { return p.transfer.printerJob.failed; }

void EndPrinterJob(Program& p) {
  PrinterJob& job = p.transfer.printerJob;
  platform::Printer& printer = p.platform.printer;
  if (!platform::EndPrinterInput(printer)) Fail(job, platform::SystemReason(printer.error));
  if (printer.child > 0) {
    const WaitEnd end = WaitForPrinterStep(
        p, " Waiting for the printer command to end.  Esc ends it.",
        [&](int ms) { return platform::WaitForPrinterCommand(printer, ms); });
    if (end != WaitEnd::Ready) {
      platform::StopPrinterCommand(printer);
      job = {};
      Fail(job, end == WaitEnd::Escape ? "the command was ended with Esc"
                                       : "the command was ended after 60 seconds");
    } else if (printer.commandStatus != 0) {
      // Its status says more than the failed writes to a command that ended early.
      job = {};
      Fail(job, "the command ended with status " + std::to_string(printer.commandStatus));
    }
  }
  const std::vector<std::string> lines = LastOutputLines(printer.output);
  for (const std::string& line : lines) console::WriteLine(p, line);
  if (job.failed) console::WriteLine(p, "Printer " + printer.target + ": " + job.reason);
  if (job.failed || !lines.empty()) console::WaitForReturn(p);
  job = {};
  platform::ResetPrinter(printer);
}

}  // namespace transfer
