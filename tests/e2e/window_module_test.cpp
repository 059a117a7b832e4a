// The window module from the program's side: the program itself does not link SDL, and
// without the module or without a display --ui sdl says so in one line (status 2), while
// --ui auto goes on to the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/quillet_run.h"
#include "e2e/virtual_display.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowModule, TheProgramStartsWithoutSdl) {
  std::string libraries;
  if (FILE* pipe = ::popen(("ldd " + e2e::Quoted(QUILLET_BINARY)).c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) libraries += buffer;
    ::pclose(pipe);
  }
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libSDL2"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libX11"), std::string::npos) << libraries;
}

TEST(WindowModule, MissingModuleOrDisplayIsOneLineForSdlAndTheTerminalForAuto) {
  // A copy of the binary alone, and one in the installed layout with the module.
  testing_support::ScratchDirectory work;
  const fs::path alone = work.path / "alone/quillet", installed = work.path / "prefix/bin/quillet";
  for (const fs::path& binary : {alone, installed}) {
    fs::create_directories(binary.parent_path());
    fs::copy_file(QUILLET_BINARY, binary);
  }
  fs::create_directories(work.path / "prefix/lib/quillet");
  fs::copy_file(fs::path(QUILLET_BINARY).parent_path() / "libquillet-sdl.so",
                work.path / "prefix/lib/quillet/libquillet-sdl.so");
  const std::string badDisplay = "-u WAYLAND_DISPLAY DISPLAY=quillet-test-no-such-display:0";
  const std::string noDisplay = "-u WAYLAND_DISPLAY -u DISPLAY";
  const struct {
    fs::path binary;
    const char* ui;
    const std::string& environment;
    const char* message;
  } cases[] = {
      {alone, "sdl", badDisplay, "quillet: --ui sdl: the window module libquillet-sdl.so is not installed\n"},
      {installed, "sdl", badDisplay, "quillet: --ui sdl: cannot open a window: "},
      {installed, "sdl", noDisplay, "quillet: --ui sdl: cannot open a window: no display (DISPLAY is not set)\n"},
      {alone, "auto", badDisplay, "quillet: the terminal front-end needs a terminal"},
      {installed, "auto", badDisplay, "quillet: the terminal front-end needs a terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary.string() + " --ui " + c.ui + " with " + c.environment);
    const fs::path run = e2e::FreshDirectory("window-module");
    // RunQuillet runs QUILLET_BINARY; this runs the copy.
    const std::string command = "cd " + e2e::Quoted(run.string()) + " && env " + c.environment + " " +
                                e2e::WindowLeakSuppressions() + " " + e2e::Quoted(c.binary.string()) +
                                " --ui " + c.ui + " 2>stderr.txt </dev/null >/dev/null";
    const int status = std::system(command.c_str());
    const std::string errors = e2e::ReadFile(run / "stderr.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(errors.rfind(c.message, 0), 0u) << errors;
    if (std::string(c.ui) == "sdl") {
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
  }
}

}  // namespace
