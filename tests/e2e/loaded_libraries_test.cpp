// Runs without a window load no window code: the loader's own trace of a headless run, a
// key-script run, a batch conversion and a terminal run names neither SDL nor the window
// module.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "e2e/quillet_run.h"
#include "e2e/terminal_run.h"

namespace {

namespace fs = std::filesystem;

// Every library the loader's trace files in the directory name (LD_DEBUG=libs writes one
// file a process, named after LD_DEBUG_OUTPUT and the process id).
std::string LoaderTrace(const fs::path& directory) {
  std::string trace;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().rfind("loader.", 0) == 0) trace += e2e::ReadFile(entry.path());
  return trace;
}

void ExpectNoWindowLibraries(const std::string& trace) {
  ASSERT_NE(trace.find("initialize program: " QUILLET_BINARY), std::string::npos)
      << "no loader trace of the program:\n" << trace;
  EXPECT_EQ(trace.find("SDL"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("quillet-sdl"), std::string::npos) << trace;
}

std::string TraceEnvironment(const fs::path& work) {
  return "LD_DEBUG=libs LD_DEBUG_OUTPUT=" + e2e::Quoted((work / "loader").string());
}

TEST(LoadedLibraries, HeadlessKeyScriptAndBatchRunsLoadNoWindowCode) {
  const fs::path work = e2e::FreshDirectory("loaded-libraries-headless");
  std::ofstream(work / "quit.keys") << "<F4><Esc><F9>y";
  std::ofstream(work / "font.psf", std::ios::binary) << std::string("\x36\x04\x00\x08", 4)
                                                      << std::string(256 * 8, '\x5A');
  fs::copy_file(fs::path(QUILLET_SOURCE_DIR) / "configs/psf1.cfg", work / "psf1.cfg");
  std::string errors;
  // --ui headless without keys stops at the first wait; --keys alone picks headless too.
  EXPECT_EQ(e2e::RunQuillet({"--ui", "headless"}, work, errors, TraceEnvironment(work)), 3) << errors;
  EXPECT_EQ(e2e::RunQuillet({"--keys", "quit.keys"}, work, errors, TraceEnvironment(work)), 0) << errors;
  EXPECT_EQ(e2e::RunQuillet({"convert", "--config", "psf1.cfg", "--in", "font.psf", "--out", "out.psf"},
                            work, errors, TraceEnvironment(work)),
            0)
      << errors;
  ExpectNoWindowLibraries(LoaderTrace(work));
}

// The trace does show the module when a run loads it.
TEST(LoadedLibraries, TheTraceShowsTheModuleOfAWindowRun) {
  if (!fs::exists(fs::path(QUILLET_BINARY).parent_path() / "libquillet-sdl.so"))
    GTEST_SKIP() << "the window module is not built";
  const fs::path work = e2e::FreshDirectory("loaded-libraries-window");
  std::string errors;
  e2e::RunQuillet({"--ui", "sdl"}, work, errors,
                  "-u WAYLAND_DISPLAY DISPLAY=quillet-test-no-such-display:0 " + TraceEnvironment(work));
  EXPECT_NE(LoaderTrace(work).find("libquillet-sdl.so"), std::string::npos) << errors;
}

// The pane's programs inherit the trace settings from the tmux server this test starts;
// tmux and the shell trace themselves too, and load no window code either.
TEST(LoadedLibraries, TerminalRunLoadsNoWindowCode) {
  if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const fs::path trace = e2e::FreshDirectory("loaded-libraries-trace");
  ::setenv("LD_DEBUG", "libs", 1);
  ::setenv("LD_DEBUG_OUTPUT", (trace / "loader").c_str(), 1);
  e2e::TerminalRun run("loaded-libraries-terminal", "printer.out", "--ui terminal");
  ::unsetenv("LD_DEBUG");
  ::unsetenv("LD_DEBUG_OUTPUT");
  run.Keys("F9 y");
  ASSERT_EQ(run.Status(), 0) << run.Screen();
  ExpectNoWindowLibraries(LoaderTrace(trace));
}

}  // namespace
