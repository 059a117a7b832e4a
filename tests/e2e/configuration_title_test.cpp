// The title screen names the configuration that start-up restored from quillet.qlc in
// the current directory, centred on its line; without one it names the default, "None".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

// The rows of a snapshot taken during a start in the directory.
std::vector<std::string> ScreenRows(const testing_support::ScratchDirectory& dir, const std::string& snapshot) {
  const auto bytes = dir.Read("shots/" + snapshot);
  std::istringstream screen(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> rows;
  for (std::string row; std::getline(screen, row);) rows.push_back(row);
  return rows;
}

// Starts Quillet in the directory with the keys (which must end it), snapshots kept.
void StartWithKeys(const testing_support::ScratchDirectory& dir, const std::string& keys) {
  dir.Write("keys", keys);
  const std::string command = "cd '" + dir.path.string() + "' && env PATH=/nonexistent '" + QUILLET_BINARY +
                              "' --keys keys --snapshot-dir shots >/dev/null 2>&1 </dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The tenth row of the first screen shown by a start in the directory (then quit).
std::string TitleNameRow(const testing_support::ScratchDirectory& dir) {
  StartWithKeys(dir, "<F9>y");
  return ScreenRows(dir, "0001.txt").at(9);
}

TEST(ConfigurationTitle, ShowsTheRestoredConfigurationName) {
  testing_support::ScratchDirectory dir;
  dir.Write("quillet.qlc", "*N,\"Example 8x8\";A:CW=8;A:CH=8;E;.");
  EXPECT_EQ(TitleNameRow(dir), std::string(34, ' ') + "Example 8x8");
}

// The N section's size is that of the blank start character: the character parameter
// screen shows code 0 at 12 x 24 dots with the data length of that size.
TEST(ConfigurationTitle, StartCharacterHasTheRestoredSize) {
  testing_support::ScratchDirectory dir;
  dir.Write("quillet.qlc", "*N,\"Tall\";A:CW=12;A:CH=24;E;.");
  StartWithKeys(dir, "<F3><F9>y");
  const std::vector<std::string> rows = ScreenRows(dir, "0002.txt");
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[1].substr(0, 30), " CC.Character code (hex): 00  ");
  EXPECT_EQ(rows[2].substr(0, 14), " CW.Width: 12 ");
  EXPECT_EQ(rows[3].substr(0, 15), " CH.Height: 24 ");
  EXPECT_EQ(rows[5], " DL.Data Length: 48");
}

TEST(ConfigurationTitle, ShowsNoneWithoutQuilletQlc) {
  testing_support::ScratchDirectory dir;
  EXPECT_EQ(TitleNameRow(dir), std::string(37, ' ') + "None");
}

}  // namespace
