// What the character, font and configuration screens show.
#include "screens/parameter_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/display_layout.h"
#include "design/mouse.h"
#include "screens_fixture.h"
#include "script/script_text.h"

namespace {

using screens::ParameterScreen;
using screens::ScreenKind;
using screens_testing::Format;
using screens_testing::MakeBlank;
using screens_testing::ScreenProgram;
using Lines = std::vector<std::string>;

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The rows first..last of the screen's columns from..from + 39, trailing blanks cut.
Lines Half(const Program& p, int from, int first = 1, int last = 18) {
  Lines lines;
  for (int row = first; row <= last; ++row)
    lines.push_back(Trimmed(platform::RowText(p.platform.console, row).substr(from - 1, 40)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

Lines Left(const Program& p) { return Half(p, 1); }
Lines Right(const Program& p) { return Half(p, 41); }

TEST(CharacterScreen, ShowsTheFormatsWithTheirLabels) {
  struct Case {
    Format format;
    Lines tail;  // from the DF line on
  };
  const Case cases[] = {
      {{1, 8, 1},
       {" DF.Data Format: Laser or CRT", " DL.Data Length: 32", " TO.Top Offset: 15",
        " LO.Left Offset: 0", " OR.Orientation: Portrait", " EP.End Point: 16",
        " XD.Horizontal dot density: 1", " YD.Vertical dot density: 1"}},
      {{2, 8, 1},
       {" DF.Data Format: Wire Matrix", " DL.Data Length: 32", " TO.Top Offset: 15",
        " LO.Left Offset: 0", " OR.Orientation: Portrait", " EP.End Point: 16",
        " XD.Graphics Print Density: 1", " YD.Overlapping Printhead Passes: 1",
        " PW.Number of Print Wires Used: 8"}},
      {{3, 9, 2},
       {" DF.Data Format: Wire Matrix, by Passes", " DL.Data Length: 64", " TO.Top Offset: 15",
        " LO.Left Offset: 0", " OR.Orientation: Portrait", " EP.End Point: 16",
        " XD.Graphics Print Density: 1", " YD.Overlapping Printhead Passes: 2",
        " PW.Number of Print Wires Used: 9"}},
  };
  for (const Case& c : cases) {
    ScreenProgram p("");
    MakeBlank(*p, 0x41, c.format, 16, 16);
    ParameterScreen(*p, ScreenKind::Character);
    Lines expected = {"Current Character Parameters:", " CC.Character code (hex): 41",
                      " CW.Width: 16", " CH.Height: 16"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Left(*p), expected) << int{c.format.DF};
  }
}

TEST(CharacterScreen, ShowsSizesAndOperations) {
  ScreenProgram p("");
  p->font.cell.AW = 8;
  p->font.cell.BH = 300;
  ParameterScreen(*p, ScreenKind::Character, true);
  const Lines sizes = {"Resize dimensions:", " AW.Size A width: 8", " AH.Size A height: 1",
                       " BW.Size B width: 1", " BH.Size B height: 300"};
  Lines full = sizes;
  full.insert(full.end(), {"", "", "", "Operations:", " +.Parameters for next character.",
                           " -.Parameters for preceding character.",
                           " 1.Apply next change to all codes: Yes",
                           " 2.Display and/or enter design macro",
                           " 3.Execute design screen macro", " 4.Resize absolutely to size A.",
                           " 5.Resize absolutely to size B.", " 6.Resize relatively to size A.",
                           " 7.Resize relatively to size B."});
  EXPECT_EQ(Right(*p), full);
  const Lines left = Left(*p);

  ParameterScreen(*p, ScreenKind::CharacterOnly);
  EXPECT_EQ(Right(*p), sizes);
  EXPECT_EQ(Left(*p), left);
}

TEST(CharacterScreen, CodeInDecimal) {
  ScreenProgram p("");
  MakeBlank(*p, 65, Format{}, 16, 16);
  p->shell.HD = 0;
  ParameterScreen(*p, ScreenKind::Character);
  EXPECT_EQ(Left(*p)[1], " CC.Character code (decimal): 65");
}

TEST(CharacterScreen, DescriptionsReplaceOrHideLabels) {
  ScreenProgram p("");
  p.Describe(10, "CW", "Char width");
  p.Describe(13, "DL", "");
  p.Describe(8, "TO", std::string(37, 'a'));   // the label part is exactly 40 characters
  p.Describe(7, "LO", std::string(39, 'b'));   // cut: the blank goes, then the colon
  p.Describe(9, "CC", "");                     // the CC line is never hidden
  ParameterScreen(*p, ScreenKind::Character);
  const Lines left = Left(*p);
  ASSERT_GE(left.size(), 9u);
  EXPECT_EQ(left[1], " CC.Character code (hex): 00");
  EXPECT_EQ(left[2], " CW.Char width: 16");
  EXPECT_EQ(left[3], " CH.Height: 16");
  EXPECT_EQ(left[4], " DF.Data Format: Laser or CRT");
  // The 40-character label part fills the row after the letters and wraps.
  EXPECT_EQ(left[5], " TO." + std::string(36, 'a'));
  EXPECT_EQ(left[6], "a: 15");
  EXPECT_EQ(left[7], " LO." + std::string(36, 'b'));
  EXPECT_EQ(left[8], "bbb0");
}

TEST(CharacterScreen, ShowsTheDescribedCharacterVariables) {
  ScreenProgram p("");
  p->table.numeric[1].name = screens_testing::Name("WD");
  p.Describe(1, "WD", "Width class");
  p->table.numeric[2].name = screens_testing::Name("NO");  // named, not described
  p.Describe(3, "?", "unnamed");                          // described, not named
  p->table.numeric[3].name = script::kUnnamedCharacterVariable;
  p->table.numeric[4].name = screens_testing::Name("EM");
  p.Describe(4, "EM", "");
  p->font.current.CharacterVariables = {-7, 1, 2, 3, 4};
  script::CaptureParameters(*p);
  ParameterScreen(*p, ScreenKind::Character);
  const Lines left = Left(*p);
  ASSERT_EQ(left.size(), 14u);
  EXPECT_EQ(left[12], " WD.Width class: -7");
  EXPECT_EQ(left[13], " EM.: 3");
}

TEST(FontScreen, SplitsTheDescribedVariablesBetweenTheHalves) {
  ScreenProgram p("");
  for (int i = 0; i < 25; ++i) {
    const std::string name = {'V', static_cast<char>('A' + i)};
    script::SetNumericParameter(*p, screens_testing::Name(name), i);
    p.Describe(static_cast<uint16_t>(45 + i), name, "Variable " + std::to_string(i));
  }
  ParameterScreen(*p, ScreenKind::Font);
  const Lines left = Left(*p);
  ASSERT_EQ(left.size(), 18u);
  EXPECT_EQ(left[0], "Font Parameters:");
  EXPECT_EQ(left[1], " FW.Font cell width: 16");
  EXPECT_EQ(left[4], " OO.Font Orientation: Portrait");
  EXPECT_EQ(left[5], " VA.Variable 0: 0");
  EXPECT_EQ(left[17], " VM.Variable 12: 12");
  const Lines right = Right(*p);
  ASSERT_EQ(right.size(), 12u);
  EXPECT_EQ(right[0], " VN.Variable 13: 13");
  EXPECT_EQ(right[11], " VY.Variable 24: 24");
}

TEST(FontScreen, ShowsTextVariablesByTheRowsTheyTake) {
  ScreenProgram p("");
  script::SetNumericParameter(*p, screens_testing::Name("NU"), 5);
  p.Describe(45, "NU", "A number");
  p.DescribeText(2, "T1", "Title", "Hello");
  p.DescribeText(3, "T2", "", std::string(60, 'x'));
  p.DescribeText(4, "T3", "Third", "z");
  ParameterScreen(*p, ScreenKind::Font);
  EXPECT_EQ(Left(*p).back(), " NU.A number: 5");
  EXPECT_EQ(Right(*p), (Lines{" T1.Title: Hello", " T2.: " + std::string(34, 'x'),
                              std::string(26, 'x'), " T3.Third: z"}));
}

TEST(ParameterScreens, DescriptionsAreNeverReadPastTheScript) {
  ScreenProgram p("");
  // A 16-byte script whose description at byte 8 has had its length byte rewritten to 200.
  const std::string script = "A:CW=CW,\xC8" "width\".";
  ASSERT_EQ(script.size(), 16u);
  uint8_t* block = platform::AllocateBlock(p->platform.memory, 16);
  std::copy(script.begin(), script.end(), block);
  p->script.ScriptBuffer = block;
  p->script.ScriptSize = 16;
  script::ForgetDecodedScript(p->script);
  const uint8_t* description = block + 8;
  p->table.numeric[10].description = description;
  script::SetNumericParameter(*p, screens_testing::Name("NU"), 5);
  p->table.numeric[45].description = description;
  p.DescribeText(2, "T1", "", "Hello");
  p->table.text[2].description = description;
  ParameterScreen(*p, ScreenKind::Character);
  EXPECT_EQ(Left(*p)[2], " CW.width\".: 16");
  ParameterScreen(*p, ScreenKind::Font);
  EXPECT_EQ(Left(*p).back(), " NU.width\".: 5");
  EXPECT_EQ(Right(*p), (Lines{" T1.width\".: Hello"}));
}

TEST(ConfigurationScreen, ShowsTheLinesOfTheAdapter) {
  struct Case {
    int16_t adapter;
    Lines colours;
  };
  const Case cases[] = {
      {3, {" Q1.Pin and text color: 3", " Q2.Dot color: 5", " Q3.Pen and hilight color: 15"}},
      {5, {}},
      {1, {" QP.Palette: 3", " Q1.Pin and text color: 3", " Q2.Dot color: 5",
           " Q3.Pen and hilight color: 15"}},
  };
  for (const Case& c : cases) {
    ScreenProgram p("");
    p->display.GraphicsDriver = c.adapter;
    design::ComputeGraphicsLayout(p->display);
    p->script.ConfigurationName = "Test printer";
    ParameterScreen(*p, ScreenKind::Configuration);
    EXPECT_EQ(Trimmed(platform::RowText(p->platform.console, 1)),
              " CF.Configuration file: quillet.qlc");
    EXPECT_EQ(Trimmed(platform::RowText(p->platform.console, 2)),
              "    Configuration name: Test printer");
    EXPECT_EQ(Half(*p, 1, 3),
              (Lines{"", " HD.Character codes in: Hex", "", " YS.Dot Height (0=auto): 0",
                     " AA.Adjacent dots allowed?: Yes", "", " Mouse driver not detected.",
                     " MS.Mouse Normal Mickey/Dot: 36", " MF.Mouse Fast Mickey/Dot: 12"}));
    Lines right = {"", " GA.Graphics Adaptor: " + std::string(design::AdapterName(c.adapter)),
                   " Design Screen colors:"};
    right.insert(right.end(), c.colours.begin(), c.colours.end());
    right.insert(right.end(), {"", " Text Mode Colors:", " Q4.Border Color: 11",
                               " Q5.Background Color: 1", " Q6.Foreground Color: 14"});
    EXPECT_EQ(Half(*p, 41, 3), right) << c.adapter;
  }
}

TEST(ParameterScreen, ConfigurationScreenNamesTheMouseWhenOneIsPresent) {
  ScreenProgram p("");
  p->platform.mouse.driverPresent = true;
  design::InitMouse(*p);
  ParameterScreen(*p, ScreenKind::Configuration);
  EXPECT_EQ(Half(*p, 1, 3)[6], " Mouse driver detected.");
}

}  // namespace
