#include "transfer/backup_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two fonts that differ only before their last point get backups of their own.
TEST(BackupName, ReplacesTheLastExtensionOfTheFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"FONT.DAT", "FONT.bak"},
      {"FONT", "FONT.bak"},
      {"FONT.A.B", "FONT.A.bak"},
      {"font.v1.psf", "font.v1.bak"},
      {".f.psf", ".f.bak"},
      {"sub.d/f.psf", "sub.d/f.bak"},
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
