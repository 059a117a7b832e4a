// quillet convert saving onto each kind of name FO can be: what it reports, what the
// names hold afterwards, and that anything but a regular file is left untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::ReadFile;
using e2e::RunQuillet;

enum class Kind { Regular, Symlink, Dangling, HardLink, Fifo, Device, Directory };

// A previous font whose mode the save must keep (a new file would get 0644 under the
// usual umask).
void WritePrevious(const fs::path& path) {
  std::ofstream(path, std::ios::binary) << "previous";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

// Makes out.rom of the kind; false when the system does not permit it.
bool MakeOutput(const fs::path& work, Kind kind) {
  const std::string out = (work / "out.rom").string();
  switch (kind) {
    case Kind::Regular:
      WritePrevious(out);
      return true;
    case Kind::Symlink:
      fs::create_directory(work / "fonts");
      WritePrevious(work / "fonts" / "real.rom");
      fs::create_symlink("fonts/real.rom", out);
      return true;
    case Kind::Dangling:
      fs::create_symlink("fonts/missing.rom", out);
      return true;
    case Kind::HardLink:
      WritePrevious(out);
      fs::create_hard_link(out, work / "other.rom");
      return true;
    case Kind::Fifo:
      return ::mkfifo(out.c_str(), 0644) == 0;
    case Kind::Device:
      return ::mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Kind::Directory:
      return fs::create_directory(out);
  }
  return false;
}

// Every name under the directory, with the kind of each (links not followed).
std::vector<std::string> Listing(const fs::path& work) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    const std::string name = fs::relative(entry.path(), work).string();
    if (name != "stderr.txt" && name != "stdout.txt")
      names.push_back(name + " " + std::to_string(static_cast<int>(entry.symlink_status().type())));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputKinds, OnlyARegularFileIsReplacedAndAnythingElseIsLeftAsItWas) {
  struct Case {
    const char* what;
    Kind kind;
    int status;
    std::string errors;
    std::vector<std::string> newFont;  // the names that hold the new font afterwards
    std::string backup;                // the name that holds the previous font
  };
  const std::string refused = "quillet: cannot write \"out.rom\": not a regular file\n";
  const Case cases[] = {
      {"regular file", Kind::Regular, 0, "", {"out.rom"}, "out.bak"},
      {"symbolic link", Kind::Symlink, 0, "", {"out.rom", "fonts/real.rom"}, "fonts/real.bak"},
      {"dangling symbolic link", Kind::Dangling, 1,
       "quillet: cannot write \"out.rom\": symbolic link to no file\n", {}, ""},
      {"hard link", Kind::HardLink, 0, "", {"out.rom", "other.rom"}, "out.bak"},
      {"FIFO", Kind::Fifo, 1, refused, {}, ""},
      {"device node", Kind::Device, 1, refused, {}, ""},
      {"directory", Kind::Directory, 1, refused, {}, ""},
  };
  const std::string config = (fs::path(QUILLET_SOURCE_DIR) / "configs" / "rom_font.cfg").string();
  std::string font;
  for (int i = 0; i < 256 * 16; ++i) font += static_cast<char>(i * 7 + i / 256);
  for (const Case& c : cases) {
    const fs::path work = FreshDirectory("output-kinds");
    std::ofstream(work / "font.rom", std::ios::binary) << font;
    if (!MakeOutput(work, c.kind)) {
      std::cout << "skipped " << c.what << ": the system does not permit making one here\n";
      continue;
    }
    const std::vector<std::string> before = Listing(work);
    std::string errors;
    EXPECT_EQ(RunQuillet({"convert", "--config", config, "--in", "font.rom", "--out", "out.rom"}, work,
                         errors),
              c.status)
        << c.what;
    EXPECT_EQ(errors, c.errors) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(Listing(work), before) << c.what;
      continue;
    }
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write;
    for (const std::string& name : c.newFont) {
      EXPECT_EQ(ReadFile(work / name), font) << c.what << ": " << name;
      EXPECT_EQ(fs::status(work / name).permissions(), kept) << c.what << ": " << name;
    }
    EXPECT_EQ(ReadFile(work / c.backup), "previous") << c.what;
    EXPECT_EQ(fs::status(work / c.backup).permissions(), kept) << c.what;
    EXPECT_EQ(fs::is_symlink(work / "out.rom"), c.kind == Kind::Symlink) << c.what;
    if (c.kind == Kind::HardLink) {
      EXPECT_TRUE(fs::equivalent(work / "out.rom", work / "other.rom"));
    }
    // Only the backup is new: no temporary file is left.
    std::vector<std::string> expected = before;
    expected.push_back(c.backup + " 1");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(work), expected) << c.what;
  }
}

}  // namespace
