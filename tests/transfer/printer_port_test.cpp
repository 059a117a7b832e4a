// The printer as the program uses it: a target that takes no more bytes is waited for
// with a message, and Esc stops the wait and the job; a command that does not end is
// ended when its wait is stopped.
#include "transfer/printer_port.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"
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

}  // namespace
