// The installation from the build directory: exactly the program, its window module, the
// manual, the man page, the README and the sample configurations; the installed program
// finds its configurations from any directory; `make uninstall` takes it all away again.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::Quoted;
using e2e::ReadFile;

const fs::path kSource = QUILLET_SOURCE_DIR;
const fs::path kBuild = fs::path(QUILLET_BINARY).parent_path();

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

std::set<std::string> ExpectedFiles() {
  std::set<std::string> files = {"bin/quillet", "share/man/man1/quillet.1",
                                 "share/doc/quillet/QL513.DOC", "share/doc/quillet/README.md"};
  if (fs::exists(kBuild / "libquillet-sdl.so")) files.insert("lib/quillet/libquillet-sdl.so");
  for (const std::string& config : FilesUnder(kSource / "configs"))
    files.insert("share/quillet/configs/" + config);
  return files;
}

int Shell(const std::string& command, const fs::path& log) {
  const int status = std::system((command + " >" + Quoted(log.string()) + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, InstallsExactlyItsFilesFindsItsConfigurationsAndUninstalls) {
  const fs::path scratch = FreshDirectory("install");
  // Staged as a package build stages it: DESTDIR in front of the prefix.
  const fs::path stage = scratch / "stage";
  // A prefix other than /usr/local, which the man page must name instead.
  const fs::path prefix = stage / "opt/tools";
  const fs::path log = scratch / "log.txt";
  // The component's own list of files, so that a `make install` of the user's keeps its list.
  ASSERT_EQ(Shell("env DESTDIR=" + Quoted(stage.string()) + " cmake --install " +
                      Quoted(kBuild.string()) + " --prefix /opt/tools --component Unspecified",
                  log),
            0)
      << ReadFile(log);
  EXPECT_EQ(FilesUnder(prefix), ExpectedFiles());
  EXPECT_EQ(ReadFile(prefix / "share/doc/quillet/QL513.DOC"), ReadFile(kSource / "QL513.DOC"));
  const std::string manPage = ReadFile(prefix / "share/man/man1/quillet.1");
  EXPECT_NE(manPage.find(".I /opt/tools/share/quillet/configs/"), std::string::npos);
  EXPECT_EQ(manPage.find("/usr/local"), std::string::npos);

  // From an empty directory, with a PATH that holds neither the build tree nor the
  // configurations, CF finds the sample through the installation.
  const fs::path empty = scratch / "empty";
  fs::create_directories(empty);
  const std::string sample = fs::exists(kSource / "configs/psf2.cfg") ? "psf2.cfg" : "psf1.cfg";
  std::ofstream(empty / "keys") << "<F7>cf" << sample << "\n<Esc><F9>y";
  const std::string run = "cd " + Quoted(empty.string()) + " && env PATH=/usr/bin:/bin " +
                          Quoted((prefix / "bin/quillet").string()) +
                          " --keys keys --snapshot-dir screens";
  ASSERT_EQ(Shell(run, log), 0) << ReadFile(log);
  // The F7 screen names the configuration that the sample's N section gives.
  std::string screen;
  for (const std::string& snapshot : FilesUnder(empty / "screens"))
    screen += ReadFile(empty / "screens" / snapshot);
  const size_t name = screen.rfind("Configuration name: ");
  ASSERT_NE(name, std::string::npos) << screen;
  EXPECT_NE(screen.substr(name, 24), "Configuration name: None") << screen;
  EXPECT_EQ(ReadFile(empty / "quillet.qlc").substr(0, 2), "*N");

  // quillet convert finds its configuration in the same way.
  std::ofstream(empty / "font.rom", std::ios::binary) << std::string(256 * 16, '\x5A');
  const std::string convert = "cd " + Quoted(empty.string()) + " && env PATH=/usr/bin:/bin " +
                              Quoted((prefix / "bin/quillet").string()) +
                              " convert --config rom_font.cfg --in font.rom --out copy.rom";
  ASSERT_EQ(Shell(convert, log), 0) << ReadFile(log);
  EXPECT_EQ(ReadFile(empty / "copy.rom"), ReadFile(empty / "font.rom"));

  // The installed program loads its window module from lib/quillet: without a display it
  // gets as far as asking for one.
  if (fs::exists(kBuild / "libquillet-sdl.so")) {
    const std::string window = "cd " + Quoted(empty.string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                               Quoted((prefix / "bin/quillet").string()) + " --ui sdl";
    EXPECT_EQ(Shell(window, log), 2);
    EXPECT_EQ(ReadFile(log).find("not installed"), std::string::npos) << ReadFile(log);
    EXPECT_NE(ReadFile(log).find("display"), std::string::npos) << ReadFile(log);
  }

  const fs::path manifest = scratch / "manifest.txt";
  fs::copy_file(kBuild / "install_manifest_Unspecified.txt", manifest);
  ASSERT_EQ(Shell("make -s -C " + Quoted(kSource.string()) + " uninstall BUILD=" +
                      Quoted(kBuild.string()) + " MANIFEST=" + Quoted(manifest.string()) +
                      " DESTDIR=" + Quoted(stage.string()),
                  log),
            0)
      << ReadFile(log);
  EXPECT_EQ(FilesUnder(prefix), std::set<std::string>());
  // Quillet's own directories go; the shared ones stay.
  EXPECT_FALSE(fs::exists(prefix / "share/quillet"));
  EXPECT_FALSE(fs::exists(prefix / "share/doc/quillet"));
  EXPECT_TRUE(fs::exists(prefix / "share/man/man1"));
  EXPECT_FALSE(fs::exists(manifest));
}

}  // namespace
