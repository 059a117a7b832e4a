#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  static bool Print(platform::Printer& printer, const std::string& bytes) {
    return platform::PrintBytes(printer, reinterpret_cast<const uint8_t*>(bytes.data()),
                                static_cast<uint32_t>(bytes.size()));
  }
};

TEST_F(PrinterTest, FileTargetIsAppendedAcrossJobs) {
  platform::Printer printer;
  printer.target = (dir / "out.prn").string();
  EXPECT_TRUE(Print(printer, std::string("\x1b@A", 3)));
  EXPECT_TRUE(platform::ClosePrinter(printer));
  EXPECT_TRUE(Print(printer, std::string("\0B", 2)));
  EXPECT_TRUE(platform::ClosePrinter(printer));
  EXPECT_EQ(Contents(dir / "out.prn"), std::string("\x1b@A\0B", 5));
}

TEST_F(PrinterTest, CommandTargetGetsTheBytesOnItsInput) {
  platform::Printer printer;
  printer.target = "|cat > '" + (dir / "piped").string() + "'";
  EXPECT_TRUE(Print(printer, "page\f"));
  EXPECT_TRUE(platform::ClosePrinter(printer));
  EXPECT_EQ(Contents(dir / "piped"), "page\f");
}

TEST_F(PrinterTest, FailuresAreReported) {
  platform::Printer missingDevice;
  missingDevice.target = "/dev/quillet-no-such-printer";
  EXPECT_FALSE(Print(missingDevice, "x"));
  EXPECT_FALSE(fs::exists("/dev/quillet-no-such-printer"));  // a device is never created

  platform::Printer badDirectory;
  badDirectory.target = (dir / "none" / "out.prn").string();
  EXPECT_FALSE(Print(badDirectory, "x"));

  // A command that fails, or stops reading early, is a failed job, not a lost program.
  platform::Printer failing;
  failing.target = "|exit 4";
  std::string big(1 << 20, 'x');
  Print(failing, big);
  EXPECT_FALSE(platform::ClosePrinter(failing));
}

}  // namespace
