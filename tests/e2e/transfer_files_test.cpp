// Loading and saving font files with the real binary: the bytes that reach the files,
// the backup of the previous output file, and the failures a save must report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"
#include "e2e/small_disk.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::ReadFile;
using e2e::RunQuillet;

// The example configuration with a single-character item that appends FS.
const std::string kConfiguration = std::string(e2e::kExampleConfiguration) + "KC; W:FS; G; EC;\r\n";

// A font of `count` characters whose bytes count up, with the trailer that the whole
// font's save writes after them (FP, then FS = 0).
std::string Font(int count) {
  std::string font(1, static_cast<char>(count));
  for (int i = 0; i < count * 8; ++i) font += static_cast<char>(i + 1);
  const int end = static_cast<int>(font.size());
  return font + static_cast<char>(end >> 8) + static_cast<char>(end & 0xFF) + '\0' + '\0';
}

std::string Word(size_t value) {
  return std::string(1, static_cast<char>(value >> 8)) + static_cast<char>(value & 0xFF);
}

struct TransferRun {
  fs::path work;
  std::string errors;
  explicit TransferRun(const std::string& name) : work(FreshDirectory(name)) {
    std::ofstream(work / "example.cfg", std::ios::binary) << kConfiguration;
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(work / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadFile(work / name); }
  // Loads the configuration and font.dat with item 1, then types the keys on the save
  // screen, and quits. Returns the exit status; the screens shown are in screens/.
  int Run(const std::string& saveKeys, const std::string& shellPrefix = "") {
    fs::remove_all(work / "screens");
    Write("keys", "<F4>cfexample.cfg\nfifont.dat\n1<F6>" + saveKeys + "<Esc><F9>y");
    return RunQuillet({"--keys", "keys", "--snapshot-dir", "screens"}, work, errors, "",
                      shellPrefix);
  }
  // The same with work/disk on a file system of `kilobytes`.
  int RunOnSmallDisk(const std::string& saveKeys, int kilobytes) {
    fs::remove_all(work / "screens");
    Write("keys", "<F4>cfexample.cfg\nfifont.dat\n1<F6>" + saveKeys + "<Esc><F9>y");
    return e2e::RunOnSmallDisk({"--keys", "keys", "--snapshot-dir", "screens"}, work, kilobytes,
                               errors);
  }
  // How many screens waited for Return after the save's error report, with `reason`
  // on the line under it.
  int ErrorReports(const std::string& reason = "") const {
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(work / "screens")) {
      const std::string screen = ReadFile(entry.path());
      const size_t report = screen.find("Error!  Hit Return to continue.");
      if (report == std::string::npos) continue;
      const size_t next = screen.find('\n', report) + 1;
      if (screen.substr(next, screen.find('\n', next) - next).find(reason) != std::string::npos) ++reports;
    }
    return reports;
  }
  int ScreensWith(const std::string& text) const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(work / "screens"))
      if (ReadFile(entry.path()).find(text) != std::string::npos) ++count;
    return count;
  }
  std::vector<std::string> Files(const std::string& directory) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work / directory))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(TransferFiles, SavedFontEqualsTheLoadedOneAndKeepsTheBackup) {
  TransferRun run("transfer-round-trip");
  const std::string font = Font(3);
  run.Write("font.dat", font);
  ASSERT_EQ(run.Run("foout.dat\n1"), 0) << run.errors;
  EXPECT_EQ(run.Read("out.dat"), font);
  EXPECT_FALSE(fs::exists(run.work / "out.bak"));

  // Saving twice: the first output is now the backup.
  run.Write("out.dat", "previous");
  ASSERT_EQ(run.Run("foout.dat\n11"), 0) << run.errors;
  EXPECT_EQ(run.Read("out.bak"), font);
  EXPECT_EQ(run.Read("out.dat"), font);

  // The trailer and the current character append to a copy of the backup: FP and FS
  // start at its size.
  ASSERT_EQ(run.Run("foout.dat\n3"), 0) << run.errors;
  EXPECT_EQ(run.Read("out.bak"), font);
  EXPECT_EQ(run.Read("out.dat"), font + Word(font.size()) + Word(font.size()));
  const std::string withTrailer = run.Read("out.dat");
  ASSERT_EQ(run.Run("foout.dat\n4"), 0) << run.errors;
  EXPECT_EQ(run.Read("out.bak"), withTrailer);
  // The last character loaded (code 2) is current.
  EXPECT_EQ(run.Read("out.dat"), withTrailer + Word(withTrailer.size()) + font.substr(17, 8));
}

TEST(TransferFiles, BackupNameKeepsTheDirectory) {
  TransferRun run("transfer-backup-directory");
  run.Write("font.dat", Font(1));
  fs::create_directories(run.work / "a.b" / "fonts");
  run.Write("a.b/fonts/FONT.DAT", "old");
  ASSERT_EQ(run.Run("foa.b/fonts/FONT.DAT\n1"), 0) << run.errors;
  EXPECT_EQ(run.Read("a.b/fonts/FONT.bak"), "old");
  EXPECT_EQ(run.Read("a.b/fonts/FONT.DAT"), Font(1));
  EXPECT_FALSE(fs::exists(run.work / "a.bak"));
  EXPECT_FALSE(fs::exists(run.work / ".bak"));
}

TEST(TransferFiles, FileSizeLimitIsReportedAndThePreviousFileKept) {
  TransferRun run("transfer-size-limit");
  run.Write("font.dat", Font(200));  // 1,605 bytes, beyond a limit of 1,024
  run.Write("out.dat", "previous font");
  // The Return answers the error report.
  ASSERT_EQ(run.Run("foout.dat\n1\n", "ulimit -f 2; "), 0) << run.errors;
  EXPECT_EQ(run.ErrorReports("out.dat: File too large"), 1);
  EXPECT_EQ(run.Read("out.dat"), "previous font");
  EXPECT_FALSE(fs::exists(run.work / "out.bak"));
}

// A save into a full file system fails at its writes; the previous file and its backup
// stay as they were, also when the same save is tried again, and nothing else is left.
TEST(TransferFiles, FullDiskKeepsThePreviousFileAndItsBackup) {
  const std::string unavailable = e2e::SmallDiskUnavailable();
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  TransferRun run("transfer-full-disk");
  run.Write("font.dat", Font(200));
  fs::create_directories(run.work / "disk");
  run.Write("disk/out.dat", "previous font");
  run.Write("disk/out.bak", std::string(4000, 'b'));
  // Two pages: the two files fill them. The appending item 4 fails at its copy of the
  // previous file.
  ASSERT_EQ(run.RunOnSmallDisk("fodisk/out.dat\n1\n1\n4\n<F6>", 8), 0) << run.errors;
  EXPECT_EQ(run.ErrorReports("disk/out.dat: No space left on device"), 2);
  EXPECT_EQ(run.ScreensWith("I/O error, writing output file."), 1);
  EXPECT_EQ(run.Read("disk/out.dat"), "previous font");
  EXPECT_EQ(run.Read("disk/out.bak"), std::string(4000, 'b'));
  EXPECT_EQ(run.Files("disk"), (std::vector<std::string>{"out.bak", "out.dat"}));
}

TEST(TransferFiles, SaveThatCannotKeepTheBackupIsRefused) {
  TransferRun run("transfer-no-backup");
  run.Write("font.dat", Font(1));
  run.Write("out.dat", "previous font");
  fs::create_directories(run.work / "out.bak");  // the backup name is taken by a directory
  run.Write("same.bak", "a backup name of its own");
  ASSERT_EQ(run.Run("foout.dat\n1\n<F6>fosame.bak\n1\n<F6>fomissing/out.dat\n1\n<F6>"), 0)
      << run.errors;
  EXPECT_EQ(run.ErrorReports(), 3);
  EXPECT_EQ(run.ErrorReports("out.bak: Is a directory"), 1);
  EXPECT_EQ(run.ErrorReports("missing/out.dat: No such file or directory"), 1);
  EXPECT_EQ(run.Read("out.dat"), "previous font");
  EXPECT_EQ(run.Read("same.bak"), "a backup name of its own");
  EXPECT_FALSE(fs::exists(run.work / "missing"));
}

// A device or a FIFO as FI is refused with a notice that waits for Return, instead of
// a read that never ends or the system's "Invalid argument".
TEST(TransferFiles, InputThatIsNoRegularFileIsRefusedWithANotice) {
  TransferRun run("transfer-not-regular");
  ASSERT_EQ(::mkfifo((run.work / "fifo").c_str(), 0600), 0);
  for (const std::string name : {"/dev/zero", "fifo"}) {
    fs::remove_all(run.work / "screens");
    run.Write("keys", "<F4>cfexample.cfg\nfi" + name + "\n1\n<Esc><F9>y");
    EXPECT_EQ(RunQuillet({"--keys", "keys", "--snapshot-dir", "screens"}, run.work, run.errors), 0)
        << name << run.errors;
    EXPECT_GT(run.ScreensWith(name + ": not a regular file" + std::string(58 - name.size(), ' ') +
                              "\xE2\x95\x91\n\xE2\x95\x91 Hit Return to continue."),
              0)
        << name;
  }
}

}  // namespace

// Fonts whose names differ only before their last point keep backups of their own, and
// a backup of another font of the same stem is not touched.
TEST(TransferFiles, BackupReplacesOnlyTheLastExtension) {
  TransferRun run("transfer-backup-last-extension");
  run.Write("font.dat", Font(1));
  run.Write("font.v1.psf", "first");
  run.Write("font.v2.psf", "second");
  run.Write("font.bak", "unrelated");
  ASSERT_EQ(run.Run("fofont.v1.psf\n1fofont.v2.psf\n1"), 0) << run.errors;
  EXPECT_EQ(run.Read("font.v1.bak"), "first");
  EXPECT_EQ(run.Read("font.v2.bak"), "second");
  EXPECT_EQ(run.Read("font.bak"), "unrelated");
  EXPECT_EQ(run.Read("font.v1.psf"), Font(1));
  EXPECT_EQ(run.Read("font.v2.psf"), Font(1));
}
