// quillet convert run as a shell script runs it: its exit statuses and its one line on
// standard error for each way it can fail, the backup of the output file, the memory
// budget; and a font named on the command line, loaded on F4 with item 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::ReadFile;
using e2e::RunQuillet;

std::string Config(const std::string& name) {
  return (fs::path(QUILLET_SOURCE_DIR) / "configs" / name).string();
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A raw 8 x 16 ROM dump of distinct bytes.
std::string Dump() {
  std::string bytes;
  for (int i = 0; i < 256 * 16; ++i) bytes += static_cast<char>(i * 7 + i / 256);
  return bytes;
}

std::vector<std::string> Convert(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "convert");
  return arguments;
}

TEST(ConvertCommand, FailuresExitWith1OrBadUsageWith2AndOneLine) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string line;
  };
  const std::string rom = Config("rom_font.cfg");
  const Case cases[] = {
      {"missing input", {"--config", rom, "--in", "missing.rom", "--out", "out.rom"}, 1,
       "quillet: input font file \"missing.rom\" not found"},
      {"unwritable output", {"--config", rom, "--in", "font.rom", "--out", "no/such/dir/out.rom"}, 1,
       "quillet: cannot write \"no/such/dir/out.rom\": No such file or directory"},
      {"an input the configuration refuses", {"--config", rom, "--in", "short.rom", "--out", "out.rom"}, 1,
       "quillet: loading \"short.rom\": Not a dump of 256 characters of RH bytes, the file's size is 100"},
      {"missing configuration", {"--config", "none.cfg", "--in", "font.rom", "--out", "out.rom"}, 1,
       "quillet: configuration file \"none.cfg\" not found"},
      {"memory for the input buffer",
       {"--config", rom, "--in", "font.rom", "--out", "out.rom", "--memory", "20000"}, 1,
       "quillet: loading \"font.rom\": m01: Value too large or not enough memory."},
      {"a bad option", {"--config", rom, "--in", "font.rom", "--out", "out.rom", "--colour"}, 2,
       "quillet convert: unknown option --colour (see quillet convert --help)"},
      {"a missing option", {"--config", rom, "--in", "font.rom"}, 2,
       "quillet convert: --out is required (see quillet convert --help)"},
      {"a bad item", {"--config", rom, "--in", "font.rom", "--out", "out.rom", "--load-item", "12"}, 2,
       "quillet convert: --load-item must be 0 to 9 (see quillet convert --help)"},
      {"a bad range of codes",
       {"--config", rom, "--in", "font.rom", "--out", "out.rom", "--macro", "SL", "--codes", "5A-41"}, 2,
       "quillet convert: --codes must be a code or a range of codes in hexadecimal, such as 41-5A (see "
       "quillet convert --help)"},
      {"an unknown code page",
       {"--config", rom, "--in", "font.rom", "--out", "out.rom", "--codepage", "NO-SUCH-PAGE"}, 2,
       "quillet convert: --codepage: iconv knows no code page \"NO-SUCH-PAGE\" (see quillet convert --help)"},
      {"an item the configuration lacks",
       {"--config", rom, "--in", "font.rom", "--out", "out.rom", "--save-item", "6"}, 2,
       "quillet convert: the configuration has no save item 6 (see quillet convert --help)"},
  };
  const fs::path work = FreshDirectory("convert-failures");
  Write(work / "font.rom", Dump());
  Write(work / "short.rom", std::string(100, 'x'));
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunQuillet(Convert(c.arguments), work, errors), c.status) << c.what;
    EXPECT_EQ(errors, c.line + "\n") << c.what;
  }
  EXPECT_FALSE(fs::exists(work / "out.rom"));
}

TEST(ConvertCommand, AnswersTheQuestionsAndKeepsTheOldOutputAsBackup) {
  const fs::path work = FreshDirectory("convert-backup");
  const std::string dump = Dump();
  Write(work / "font.rom", dump);
  Write(work / "out.rom", "previous");
  // A load item of its own that asks for the height first: 8 rows, half of each glyph.
  std::string script = ReadFile(Config("rom_font.cfg"));
  script += "KI6,\"Asked height\"; #A:RH,\"Rows? \"; A:CH=RH; A:KK=0;\n"
            "L30; C,KK; G; P:KK+1*16; A:KK=KK+1; J30,KK,LT,256; EI6;\n";
  Write(work / "asking.cfg", script);
  std::string errors;
  ASSERT_EQ(RunQuillet(Convert({"--config", "asking.cfg", "--in", "font.rom", "--load-item", "6", "--out",
                                "out.rom", "--answer", "8", "--memory", "200000"}),
                       work, errors),
            0)
      << errors;
  EXPECT_EQ(errors, "Rows? 8\n");
  EXPECT_EQ(ReadFile(work / "out.bak"), "previous");
  std::string expected;
  for (int code = 0; code < 256; ++code) expected += dump.substr(code * 16, 8);
  EXPECT_EQ(ReadFile(work / "out.rom"), expected);
  EXPECT_FALSE(fs::exists(work / "quillet.qlc"));
}

TEST(ConvertCommand, DesignMacroRunsOverTheCodesOfTheRange) {
  const fs::path work = FreshDirectory("convert-macro");
  const std::string dump = Dump();
  Write(work / "font.rom", dump);
  std::string expected = dump;
  for (size_t i = 0x41 * 16; i < 0x43 * 16; ++i)
    expected[i] = static_cast<char>(static_cast<uint8_t>(dump[i]) << 1);
  // S L shifts a character one column to the left; only --verbose names the codes.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      {{"--verbose"}, "Macro executed on code 41\nMacro executed on code 42\n"},
  };
  for (const auto& [extra, messages] : cases) {
    std::vector<std::string> arguments = {"--config", Config("rom_font.cfg"), "--in", "font.rom", "--out",
                                          "out.rom", "--macro", "SL", "--codes", "41-42"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::string errors;
    ASSERT_EQ(RunQuillet(Convert(arguments), work, errors), 0) << errors;
    EXPECT_EQ(errors, messages);
    EXPECT_EQ(ReadFile(work / "out.rom"), expected);
  }
}

TEST(CommandLine, FontNamedOnTheCommandLineIsTheInputFile) {
  const fs::path work = FreshDirectory("font-argument");
  const std::string dump = Dump();
  Write(work / "font.rom", dump);
  Write(work / "keys", "<F7>cf" + Config("rom_font.cfg") + "\n<F4>1<F6>foout.rom\n1<Esc><F9>y");
  std::string errors;
  ASSERT_EQ(RunQuillet({"--keys", "keys", "font.rom"}, work, errors), 0) << errors;
  EXPECT_EQ(ReadFile(work / "out.rom"), dump);
}

}  // namespace
