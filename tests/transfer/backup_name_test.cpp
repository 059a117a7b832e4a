#include "transfer/backup_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BackupName, CutsTheFileNameAtItsFirstPoint) {
  const std::pair<std::string, std::string> cases[] = {
      {"FONT.DAT", "FONT.bak"},
      {"FONT", "FONT.bak"},
      {"FONT.A.B", "FONT.bak"},
      {"FONT.bak", "FONT.bak"},
      {"../fonts/FONT.DAT", "../fonts/FONT.bak"},  // points of the directory part stay
      {"./font", "./font.bak"},
      {"/tmp/x.y/font", "/tmp/x.y/font.bak"},
      {"dir/.hidden", "dir/.bak"},
  };
  for (const auto& [name, backup] : cases) EXPECT_EQ(transfer::BackupName(name), backup) << name;
}

TEST(BackupName, KeepsAtMost79Characters) {
  const std::string name(78, 'a');
  EXPECT_EQ(transfer::BackupName(name), name + ".");
  EXPECT_EQ(transfer::BackupName(name + ".dat").size(), 79u);
}

}  // namespace
