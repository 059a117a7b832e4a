// The title screen names the configuration that start-up restored from quillet.qlc in
// the current directory, centred on its line; without one it names the default, "None".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "support/scratch_directory.h"

namespace {

// The tenth row of the first screen shown by a start in the directory (then quit).
std::string TitleNameRow(const testing_support::ScratchDirectory& dir) {
  dir.Write("keys", "<F9>y");
  const std::string command = "cd '" + dir.path.string() + "' && env PATH=/nonexistent '" + QUILLET_BINARY +
                              "' --keys keys --snapshot-dir shots >/dev/null 2>&1 </dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto bytes = dir.Read("shots/0001.txt");
  std::istringstream screen(std::string(bytes.begin(), bytes.end()));
  std::string row;
  for (int i = 0; i < 10; ++i) std::getline(screen, row);
  return row;
}

TEST(ConfigurationTitle, ShowsTheRestoredConfigurationName) {
  testing_support::ScratchDirectory dir;
  dir.Write("quillet.qlc", "*N,\"Example 8x8\";A:CW=8;A:CH=8;E;.");
  EXPECT_EQ(TitleNameRow(dir), std::string(34, ' ') + "Example 8x8");
}

TEST(ConfigurationTitle, ShowsNoneWithoutQuilletQlc) {
  testing_support::ScratchDirectory dir;
  EXPECT_EQ(TitleNameRow(dir), std::string(37, ' ') + "None");
}

}  // namespace
