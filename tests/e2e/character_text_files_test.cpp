// The character text files with the real binary: a file loaded with items 7 to 9 of the
// load screen and saved again with the same item, whatever line ends the file has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;

// Loads `file` into the 16 x 16 start character with the item and saves it with the same
// item; returns what the save wrote.
std::string LoadAndSave(const std::string& name, char item, const std::string& file) {
  const fs::path work = e2e::FreshDirectory("text-file-" + name);
  std::ofstream(work / "in.txt", std::ios::binary) << file;
  std::ofstream(work / "keys", std::ios::binary)
      << "<F4>fiin.txt\n" << item << "<F6>foout.txt\n" << item << "<Esc><F9>y";
  std::string errors;
  EXPECT_EQ(e2e::RunQuillet({"--keys", "keys"}, work, errors), 0) << errors;
  return e2e::ReadFile(work / "out.txt");
}

// Sixteen rows of a pattern of 1's and 0's, joined by the line end.
std::string Matrix(const std::string& lineEnd) {
  std::string text;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) text += (x * y + x) % 3 == 0 ? '1' : '0';
    if (y < 15) text += lineEnd;
  }
  return text;
}

struct LineEndCase {
  const char* name;
  std::string lineEnd;
};

// Shown as its name in test listings and failures, not as the bytes of the record.
void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class MatrixLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(MatrixLineEnds, LoadEveryRow) {
  EXPECT_EQ(LoadAndSave(GetParam().name, '7', Matrix(GetParam().lineEnd) + GetParam().lineEnd),
            Matrix("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(CharacterTextFiles, MatrixLineEnds,
                         testing::Values(LineEndCase{"lf", "\n"}, LineEndCase{"cr", "\r"},
                                         LineEndCase{"crlf", "\r\n"}),
                         [](const testing::TestParamInfo<LineEndCase>& test) {
                           return std::string(test.param.name);
                         });

// The last row and the last value count also without a line end after them.
TEST(CharacterTextFiles, LastRowAndLastValueWithoutLineEnd) {
  EXPECT_EQ(LoadAndSave("matrix-no-end", '7', Matrix("\n")), Matrix("\r\n"));
  const std::string saved = LoadAndSave("hex-no-end", '9', "01 02 03 04");
  EXPECT_EQ(saved.substr(0, 20), "0102 0304 0000 0000 ");
}

// Dots loaded into the start character make it a character of the font: choosing a
// configuration afterwards keeps it instead of making it blank again.
TEST(CharacterTextFiles, LoadedStartCharacterSurvivesAConfigurationChoice) {
  const fs::path work = e2e::FreshDirectory("text-file-keeps-code-0");
  std::ofstream(work / "in.txt", std::ios::binary) << Matrix("\r\n");
  std::ofstream(work / "plain.cfg", std::ios::binary) << "N,\"Plain\"; E;\r\n";
  std::ofstream(work / "keys", std::ios::binary)
      << "<F4>fiin.txt\n7<F4>cfplain.cfg\n<F6>foout.txt\n7<Esc><F9>y";
  std::string errors;
  ASSERT_EQ(e2e::RunQuillet({"--keys", "keys"}, work, errors), 0) << errors;
  EXPECT_EQ(e2e::ReadFile(work / "out.txt"), Matrix("\r\n"));
}

// An input name that is there but cannot be read as a file says why, and the load
// screen comes back.
TEST(CharacterTextFiles, InputThatIsNoFileSaysWhy) {
  const fs::path work = e2e::FreshDirectory("text-file-directory");
  fs::create_directories(work / "fonts");
  std::ofstream(work / "keys", std::ios::binary) << "<F4>fifonts\n7\n<Esc><F9>y";
  std::string errors;
  ASSERT_EQ(e2e::RunQuillet({"--keys", "keys", "--snapshot-dir", "screens"}, work, errors), 0)
      << errors;
  bool said = false;
  for (const auto& entry : fs::directory_iterator(work / "screens")) {
    const std::string screen = e2e::ReadFile(entry.path());
    said = said || screen.find("fonts: Is a directory") != std::string::npos;
  }
  EXPECT_TRUE(said);
}

}  // namespace
