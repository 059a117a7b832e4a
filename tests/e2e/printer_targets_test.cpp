// The printer targets with the real binary: a target that fails or is not ready is
// reported on the printer screen with its reason and stops the job; a command's output
// is shown when it has ended; a command that does not end is ended with Esc.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;

struct PrinterRun {
  fs::path work;
  std::string errors;
  explicit PrinterRun(const std::string& name) : work(e2e::FreshDirectory(name)) {
    // A print section that never ends by itself.
    std::ofstream(work / "loop.cfg", std::ios::binary) << "N,\"Loop\";E;KP;L1;U:65,100;J1;EP;\r\n";
  }
  int Run(const std::string& printer, const std::string& keys) {
    std::ofstream(work / "keys", std::ios::binary) << keys << "<Esc><F9>y";
    return e2e::RunQuillet({"--keys", "keys", "--snapshot-dir", "screens", "--printer", printer},
                           work, errors);
  }
  // The number of screens that show the text (lines joined by "\n"), read without the
  // frame of the message box and the blanks before it.
  int Showed(const std::string& text) const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(work / "screens"))
      if (WithoutFrame(e2e::ReadFile(entry.path())).find(text) != std::string::npos) ++count;
    return count;
  }
  static std::string WithoutFrame(const std::string& screen) {
    const std::string bar = "\u2551";
    std::string text;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(bar, 0) == 0) line.erase(0, bar.size());
      if (line.size() >= bar.size() && line.compare(line.size() - bar.size(), bar.size(), bar) == 0)
        line.erase(line.size() - bar.size());
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }
};

// A failing target stops a download that would never end; the next item tries the
// printer again.
TEST(PrinterTargets, FailureStopsTheDownloadAndALaterItemTriesAgain) {
  PrinterRun run("printer-full");
  ASSERT_EQ(run.Run("/dev/full", "<F7>cfloop.cfg\n<F8>1\n<F8>4\n"), 0) << run.errors;
  EXPECT_GE(run.Showed("Printer /dev/full: No space left on device"), 2);
}

TEST(PrinterTargets, CommandOutputAndFailureAreShownAndTheNextJobWorks) {
  PrinterRun run("printer-flaky-command");
  std::ofstream(run.work / "flaky.sh")
      << "if [ ! -e tried ]; then touch tried; echo 'out of paper' >&2; exit 3; fi\n"
         "cat >> out.prn; echo 'queued as job 7'\n";
  ASSERT_EQ(run.Run("|sh flaky.sh", "<F8>2hello\n\n<F8>2again\n\n"), 0) << run.errors;
  EXPECT_GE(run.Showed("out of paper\nPrinter |sh flaky.sh: the command ended with status 3"), 1);
  EXPECT_GE(run.Showed("queued as job 7"), 1);
  EXPECT_EQ(e2e::ReadFile(run.work / "out.prn"), "again\r\n");
}

TEST(PrinterTargets, FifoWithoutReaderIsNotReady) {
  PrinterRun run("printer-fifo");
  ASSERT_EQ(::mkfifo((run.work / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(run.Run("fifo", "<F8>4\n"), 0) << run.errors;
  EXPECT_GE(run.Showed("Printer fifo: No such device or address"), 1);
}

// Esc typed ahead ends the wait for a command that never ends, and the command with it.
TEST(PrinterTargets, CommandThatNeverEndsIsEndedWithEsc) {
  PrinterRun run("printer-sleep");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(run.Run("|sleep 1000", "<F8><ahead>4<Esc></ahead>\n"), 0) << run.errors;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_GE(run.Showed(" Waiting for the printer command to end.  Esc ends it.\n"
                       "Printer |sleep 1000: the command was ended with Esc"),
            1);
}

}  // namespace
