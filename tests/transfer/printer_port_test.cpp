// The printer as the program uses it: a target that takes no more bytes is waited for
// with a message, and Esc stops the wait and the job; a command that does not end is
// ended when its wait is stopped.
#include "transfer/printer_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/keyboard.h"
#include "platform/run_deadline.h"
#include "support/scripted_program.h"

namespace {

TEST(PrinterPort, EscStopsTheWaitForATargetThatTakesNothing) {
  testing_support::ScriptedProgram p("\n");  // the Return after the report
  p->platform.printer.target = "|sleep 1000";
  const std::vector<uint8_t> bytes(65535, 'x');
  p->platform.keyboard.buffer.push_back(platform::key::Esc);
  // More than a pipe holds: the command reads nothing, so the writes stall.
  for (int i = 0; i < 4 && !transfer::PrinterJobFailed(*p); ++i)
    transfer::SendToPrinter(*p, bytes.data(), static_cast<uint16_t>(bytes.size()));
  EXPECT_TRUE(transfer::PrinterJobFailed(*p));
  EXPECT_NE(p.Screen().find("Waiting for the printer to take the data.  Esc stops the wait."),
            std::string::npos);

  p->platform.keyboard.buffer.push_back(platform::key::Esc);
  transfer::EndPrinterJob(*p);
  EXPECT_NE(p.Screen().find("Printer |sleep 1000: the command was ended with Esc"), std::string::npos);
  EXPECT_EQ(p->platform.printer.child, 0);
  EXPECT_FALSE(transfer::PrinterJobFailed(*p));  // the next byte starts a new job
  EXPECT_EQ(p.StepsLeft(), 0u);
}

// The wait is measured by the clock: a command that writes a flood of output while it
// works is not ended early for its wakes, and one that never ends is ended once its
// patience has passed, not sooner.
TEST(PrinterPort, TheWaitForACommandIsMeasuredByTheClock) {
  struct Case {
    const char* target;
    bool ended;
  };
  const Case cases[] = {
      {"|cat >/dev/null; seq 1 300000 >&2; echo done-ok", false},
      {"|cat >/dev/null; yes", true},
  };
  for (const Case& c : cases) {
    testing_support::ScriptedProgram p("\n");  // the Return after the report
    p->transfer.PrinterPatience = std::chrono::milliseconds(1500);
    p->platform.printer.target = c.target;
    const std::vector<uint8_t> bytes(100, 'x');
    transfer::SendToPrinter(*p, bytes.data(), static_cast<uint16_t>(bytes.size()));
    const auto start = std::chrono::steady_clock::now();
    transfer::EndPrinterJob(*p);
    const auto waited = std::chrono::steady_clock::now() - start;
    const bool ended = p.Screen().find("the command was ended after 60 seconds") != std::string::npos;
    EXPECT_EQ(ended, c.ended) << c.target;
    if (c.ended) {
      EXPECT_GE(waited, std::chrono::milliseconds(1500)) << c.target;
    } else {
      EXPECT_NE(p.Screen().find("done-ok"), std::string::npos) << c.target;
    }
    EXPECT_EQ(p->platform.printer.child, 0) << c.target;
  }
}

// A run's time limit ends the wait and says so; it is no Esc.
TEST(PrinterPort, TheRunsTimeLimitEndsTheWaitAndSaysSo) {
  testing_support::ScriptedProgram p("");
  p->platform.printer.target = "|sleep 1000";
  const std::vector<uint8_t> bytes(65535, 'x');
  platform::StartDeadline(p->platform.deadline, 1);
  // More than a pipe holds: the command reads nothing, so the writes stall.
  for (int i = 0; i < 4 && !transfer::PrinterJobFailed(*p); ++i)
    transfer::SendToPrinter(*p, bytes.data(), static_cast<uint16_t>(bytes.size()));
  EXPECT_EQ(p->transfer.printerJob.reason, "the time limit of 1 seconds has passed");
  platform::StopPrinterCommand(p->platform.printer);
}

}  // namespace
