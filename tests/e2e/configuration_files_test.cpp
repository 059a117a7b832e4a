// The compacted copy quillet.qlc that a configuration load leaves for the next start,
// with the real binary: a copy that cannot be written completely leaves the previous one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/quillet_run.h"
#include "e2e/small_disk.h"

namespace {

namespace fs = std::filesystem;
using e2e::ReadFile;

bool AnyScreenHas(const fs::path& screens, const std::string& text) {
  for (const auto& entry : fs::directory_iterator(screens))
    if (ReadFile(entry.path()).find(text) != std::string::npos) return true;
  return false;
}

TEST(ConfigurationFiles, FullDiskKeepsThePreviousCompactedCopy) {
  const std::string unavailable = e2e::SmallDiskUnavailable();
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  const fs::path work = e2e::FreshDirectory("qlc-full-disk");
  fs::create_directories(work / "disk");
  const std::string previous = "*N,\"Old\";A:CW=8;E;.";
  std::ofstream(work / "disk/quillet.qlc", std::ios::binary) << previous;
  std::ofstream(work / "disk/new.cfg", std::ios::binary) << "N,\"New\"; A:CW=9; E;\r\n";
  std::ofstream(work / "keys", std::ios::binary) << "<F4>cfnew.cfg\n\n<Esc><F9>y";
  std::string errors;
  // Two pages, taken by the two files.
  ASSERT_EQ(e2e::RunOnSmallDisk({"--keys", "../keys", "--snapshot-dir", "../screens"}, work, 8,
                                errors, "disk"),
            0)
      << errors;
  EXPECT_TRUE(AnyScreenHas(work / "screens", "quillet.qlc: No space left on device"));
  EXPECT_EQ(ReadFile(work / "disk/quillet.qlc"), previous);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(work / "disk")) ++files;
  EXPECT_EQ(files, 2);
  // The new configuration is in force all the same.
  EXPECT_TRUE(AnyScreenHas(work / "screens", "Configuration name: New"));
}

// A configuration without its N section is refused, and what is in force afterwards is
// the default script: the CF value is empty and no copy is left for the next start.
TEST(ConfigurationFiles, RefusedConfigurationLeavesNoTrace) {
  const fs::path work = e2e::FreshDirectory("qlc-refused");
  std::ofstream(work / "quillet.qlc", std::ios::binary) << "*N,\"Old\";E;.";
  std::ofstream(work / "bad.cfg", std::ios::binary) << "A:CW=5; KI; EI;\r\n";
  std::ofstream(work / "keys", std::ios::binary) << "<F4>cfbad.cfg\n\n<Esc><F9>y";
  std::string errors;
  ASSERT_EQ(e2e::RunQuillet({"--keys", "keys", "--snapshot-dir", "screens"}, work, errors), 0)
      << errors;
  EXPECT_TRUE(AnyScreenHas(work / "screens", "Configuration file does not begin with its N section."));
  // Screens are kept without trailing blanks.
  EXPECT_TRUE(AnyScreenHas(work / "screens", " CF.Configuration file:\n    Configuration name: None\n"));
  EXPECT_FALSE(AnyScreenHas(work / "screens", "bad.cfg\n    Configuration name"));
  EXPECT_FALSE(fs::exists(work / "quillet.qlc"));

  // The next start has nothing to refuse.
  fs::remove_all(work / "screens");
  std::ofstream(work / "keys", std::ios::binary) << "<F9>y";
  ASSERT_EQ(e2e::RunQuillet({"--keys", "keys", "--snapshot-dir", "screens"}, work, errors), 0)
      << errors;
  EXPECT_FALSE(AnyScreenHas(work / "screens", "does not begin with its N section"));
}

}  // namespace
