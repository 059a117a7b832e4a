// Whole-program scenarios: each directory under tests/e2e/scenarios holds a key script
// `keys`, optionally `options` (one command-line option or value a line) and a directory
// `files` (copied into the working directory before the run), the exit status expected in
// `status`, and the screens expected at every wait for input in screens/0001.txt, ...
// The real binary runs headless with a snapshot directory, and every snapshot must equal
// its expected screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::Quoted;
using e2e::ReadFile;
using e2e::RunQuillet;

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLET_SOURCE_DIR) / "tests/e2e/scenarios"))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The run directories are removed when the test process ends.
class RemoveRunDirectories : public testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(e2e::RunRoot(), ignored);
  }
};
testing::Environment* const kRemoveRunDirectories =
    testing::AddGlobalTestEnvironment(new RemoveRunDirectories);

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, ShowsTheExpectedScreens) {
  const fs::path source = fs::path(QUILLET_SOURCE_DIR) / "tests/e2e/scenarios" / GetParam();
  const fs::path work = FreshDirectory(GetParam());
  // Files the scenario works on (configurations, fonts) start in its working directory.
  if (fs::is_directory(source / "files")) fs::copy(source / "files", work, fs::copy_options::recursive);
  std::vector<std::string> arguments = {"--keys", (source / "keys").string(), "--snapshot-dir",
                                        (work / "screens").string()};
  std::istringstream options(ReadFile(source / "options"));
  for (std::string line; std::getline(options, line);)
    if (!line.empty()) arguments.push_back(line);

  std::string errors;
  const int status = RunQuillet(arguments, work, errors);
  EXPECT_EQ(status, std::stoi(ReadFile(source / "status"))) << errors;

  std::vector<std::string> expected, actual;
  for (const auto& entry : fs::directory_iterator(source / "screens"))
    expected.push_back(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(work / "screens"))
    actual.push_back(entry.path().filename().string());
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
  for (const std::string& name : expected)
    EXPECT_EQ(ReadFile(work / "screens" / name), ReadFile(source / "screens" / name))
        << "screen " << name << " of scenario " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, Scenario, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& scenario) { return scenario.param; });

const fs::path kScenarios = fs::path(QUILLET_SOURCE_DIR) / "tests/e2e/scenarios";

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(CommandLine, VersionAndHelp) {
  const fs::path work = FreshDirectory("version");
  std::string errors;
  EXPECT_EQ(RunQuillet({"--version"}, work, errors), 0);
  EXPECT_EQ(ReadFile(work / "stdout.txt"), "Quillet 5.13\n");
  EXPECT_EQ(RunQuillet({"--help"}, work, errors), 0);
  EXPECT_NE(ReadFile(work / "stdout.txt").find("--snapshot-dir DIR"), std::string::npos);
}

TEST(CommandLine, BadOptionsAndValuesExitWithStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string environment;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, "", "quillet: unknown option --bogus"},
      {{"--memory", "lots"}, "", "quillet: invalid value \"lots\" of option --memory"},
      {{"--adapter=XGA"}, "", "quillet: invalid value \"XGA\" of --adapter (or QUILLET_ADAPTER)"},
      {{}, "QUILLET_ADAPTER=VGa", "quillet: invalid value \"VGa\" of --adapter (or QUILLET_ADAPTER)"},
      {{"--codepage=NO-SUCH-PAGE"}, "",
       "quillet: invalid value \"NO-SUCH-PAGE\" of --codepage (or QUILLET_CODEPAGE)"},
      {{}, "QUILLET_CODEPAGE=UTF-16", "quillet: invalid value \"UTF-16\" of --codepage (or QUILLET_CODEPAGE)"},
      {{"--printer", "|"}, "", "quillet: invalid value \"|\" of option --printer"},
      {{"--printer=|   "}, "", "quillet: invalid value \"|   \" of option --printer"},
      {{}, "QUILLET_PRINTER='|'", "quillet: invalid value \"|\" of QUILLET_PRINTER"},
      {{"--keys"}, "", "quillet: option --keys needs a value"},
      {{"font.bin", "stray"}, "", "quillet: unexpected argument \"stray\""},
      {{}, "QUILLET_UI=console", "quillet: invalid value \"console\" of QUILLET_UI"},
      {{"--keys", "missing.keys"}, "", "quillet: cannot read the key script missing.keys"},
      {{"--keys", "."}, "", "quillet: cannot read the key script ."},
  };
  const fs::path work = FreshDirectory("bad-options");
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunQuillet(c.arguments, work, errors, c.environment), 2) << c.message;
    EXPECT_EQ(FirstLine(errors), c.message);
    EXPECT_NE(errors.find("Usage: quillet"), std::string::npos) << c.message;
  }
}

TEST(CommandLine, BadKeyScriptIsNamedWithItsLine) {
  const fs::path work = FreshDirectory("bad-keys");
  std::ofstream(work / "bad.keys") << "ab\n<F11>";
  std::string errors;
  EXPECT_EQ(RunQuillet({"--keys", "bad.keys"}, work, errors), 2);
  EXPECT_EQ(FirstLine(errors),
            "quillet: key script bad.keys, line 2: unknown key <F11> (write <lt> for \"<\")");
}

TEST(CommandLine, DumpScreenHoldsTheLastScreenShown) {
  const fs::path work = FreshDirectory("dump");
  std::ofstream(work / "none.keys") << "";
  std::ofstream(work / "quit.keys") << "<F9>y";
  std::string errors;
  // Keys that run out: status 3, the message, and the start screen in the dump.
  EXPECT_EQ(RunQuillet({"--keys", "none.keys", "--dump-screen", "start.txt"}, work, errors), 3);
  EXPECT_EQ(errors, "key script ended while waiting for input\n");
  EXPECT_EQ(ReadFile(work / "start.txt"), ReadFile(kScenarios / "quit_after_no/screens/0001.txt"));
  // The environment's name for the option works as well.
  EXPECT_EQ(RunQuillet({}, work, errors, "QUILLET_KEYS=quit.keys QUILLET_DUMP_SCREEN=quit.txt"), 0)
      << errors;
  EXPECT_EQ(ReadFile(work / "quit.txt"), ReadFile(kScenarios / "quit_after_no/screens/0002.txt"));
}

}  // namespace
