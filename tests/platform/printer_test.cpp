#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct PrinterTest : testing::Test {
  fs::path dir = fs::temp_directory_path() / ("quillet-printer-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Sends all the bytes, waiting while the target takes none; false on a failure.
  static bool Print(platform::Printer& printer, const std::string& text) {
    if (!platform::OpenPrinter(printer)) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t done = 0; done < text.size();) {
      const int64_t n = platform::WriteToPrinter(printer, bytes + done, static_cast<uint32_t>(text.size() - done));
      if (n < 0) return false;
      if (n == 0) platform::WaitForPrinter(printer, 100);
      done += static_cast<size_t>(n);
    }
    return true;
  }
  // Ends the job and waits for a command to end; false when the close or the command
  // failed.
  static bool EndJob(platform::Printer& printer) {
    const bool ended = platform::EndPrinterInput(printer);
    while (!platform::WaitForPrinterCommand(printer, 100)) {
    }
    const bool ok = ended && printer.commandStatus == 0;
    platform::ResetPrinter(printer);
    return ok;
  }
};

TEST_F(PrinterTest, FileTargetIsAppendedAcrossJobs) {
  platform::Printer printer;
  printer.target = (dir / "out.prn").string();
  EXPECT_TRUE(Print(printer, std::string("\x1b@A", 3)));
  EXPECT_TRUE(EndJob(printer));
  EXPECT_TRUE(Print(printer, std::string("\0B", 2)));
  EXPECT_TRUE(EndJob(printer));
  EXPECT_EQ(Contents(dir / "out.prn"), std::string("\x1b@A\0B", 5));
}

TEST_F(PrinterTest, CommandTargetGetsTheBytesAndItsOutputIsCollected) {
  platform::Printer printer;
  printer.target = "|cat > '" + (dir / "piped").string() + "'; echo done; echo oops >&2";
  EXPECT_TRUE(Print(printer, "page\f"));
  EXPECT_TRUE(platform::EndPrinterInput(printer));
  while (!platform::WaitForPrinterCommand(printer, 100)) {
  }
  EXPECT_EQ(printer.commandStatus, 0);
  EXPECT_EQ(printer.output, "done\noops\n");
  EXPECT_EQ(Contents(dir / "piped"), "page\f");
}

TEST_F(PrinterTest, FailuresAreReportedWithTheirReason) {
  platform::Printer missingDevice;
  missingDevice.target = "/dev/quillet-no-such-printer";
  EXPECT_FALSE(Print(missingDevice, "x"));
  EXPECT_EQ(missingDevice.error, ENOENT);
  EXPECT_FALSE(fs::exists("/dev/quillet-no-such-printer"));  // a device is never created

  platform::Printer badDirectory;
  badDirectory.target = (dir / "none" / "out.prn").string();
  EXPECT_FALSE(Print(badDirectory, "x"));
  EXPECT_EQ(badDirectory.error, ENOENT);

  // A FIFO that nothing reads is not ready: the open fails at once instead of waiting.
  platform::Printer fifo;
  fifo.target = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.target.c_str(), 0600), 0);
  EXPECT_FALSE(Print(fifo, "x"));
  EXPECT_EQ(fifo.error, ENXIO);

  platform::Printer full;
  full.target = "/dev/full";
  EXPECT_FALSE(Print(full, "x"));
  EXPECT_EQ(full.error, ENOSPC);

  // A command that fails, or stops reading early, is a failed job, not a lost program.
  platform::Printer failing;
  failing.target = "|exit 4";
  Print(failing, std::string(1 << 20, 'x'));
  EXPECT_FALSE(EndJob(failing));
}

// A command that never ends is ended, with what it started.
TEST_F(PrinterTest, StoppedCommandEnds) {
  platform::Printer printer;
  printer.target = "|sleep 1000 & sleep 1000";
  EXPECT_TRUE(Print(printer, "x"));
  EXPECT_TRUE(platform::EndPrinterInput(printer));
  EXPECT_FALSE(platform::WaitForPrinterCommand(printer, 50));
  platform::StopPrinterCommand(printer);
  EXPECT_EQ(printer.child, 0);
  EXPECT_EQ(printer.outputDescriptor, -1);
  EXPECT_EQ(printer.commandStatus, 128 + SIGTERM);
}

}  // namespace
