/*
 * Checks how paths are normalised as text and which kinds of file can be opened or created,
 * passing one File handle through successes and refusals in turn.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace {

TEST(Files, NormalPathTakesOutDotsAndDoubleSlashes) {
  // A ".." at the root is dropped, so "/../x" gives "/x", but a relative path keeps one that
  // climbs above its start: "a/../../b/./" gives "../b".
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/bin/../share/quillet/configs/psf1.cfg", "/usr/share/quillet/configs/psf1.cfg"},
      {"/opt/q/./bin//../lib/quillet/libquillet-sdl.so", "/opt/q/lib/quillet/libquillet-sdl.so"},
      {"/../x", "/x"},
      {"/a/b/../../..", "/"},
      {"a/../../b/./", "../b"},
      {"./", "."},
  };
  for (const auto& [path, normal] : cases) {
    EXPECT_EQ(platform::NormalPath(path), normal) << path;
  }
}

TEST(Files, OpenOnlyRegularFilesAndNeverBlockOnAPipe) {
  testing_support::ScratchDirectory dir;
  const std::string regular = dir.Write("font.dat", "ABC");
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));

  platform::File f;
  ASSERT_TRUE(platform::OpenForReading(f, regular));
  uint8_t bytes[4] = {};
  // Asking for 4 bytes of a 3-byte file is a short read, not a failure.
  EXPECT_EQ(platform::ReadBytes(f, bytes, 4), 3);
  EXPECT_TRUE(platform::CloseFile(f));

  for (const std::string& path : {pipe, dir.File("folder"), dir.File("missing")}) {
    EXPECT_FALSE(platform::OpenForReading(f, path)) << path;
    // A refused open must leave the handle closed, since the next attempt reuses it.
    EXPECT_FALSE(platform::IsOpen(f)) << path;
  }
  EXPECT_FALSE(platform::CreateFile(f, pipe));
  EXPECT_FALSE(platform::CreateFile(f, dir.File("folder")));
  ASSERT_TRUE(platform::CreateFile(f, dir.File("new.out")));
  EXPECT_EQ(platform::WriteBytes(f, bytes, 3), 3);
  EXPECT_TRUE(platform::CloseFile(f));
}

}  // namespace
