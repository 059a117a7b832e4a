#include "design/design_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "design/design_fixture.h"
#include "design/display_layout.h"
#include "shell/main_menu.h"

namespace {

using design_testing::Open;
using design_testing::ScriptedProgram;
using design_testing::StartOn;

// The lines of a graphics text form.
std::vector<std::string> Lines(const std::string& form) {
  std::vector<std::string> lines;
  std::istringstream in(form);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(DesignScreen, OpeningOnEgaShowsThePanelAndTheBottomLine) {
  ScriptedProgram p("");
  StartOn(p, "EGA");
  Open(p);
  const std::vector<std::string> form = Lines(platform::GraphicsTextForm(p->platform.graphics));
  ASSERT_FALSE(form.empty());
  EXPECT_EQ(form.front(), "graphics 640x350 EGA");
  const char* expected[] = {
      "496 0 3 Code: 00", "496 14 3 X=0", "496 28 3 Y=0", "496 42 3 Mode=Neutral",
      "496 58 3 Ins=Write", "496 72 3 Del=Erase", "496 86 3 +=Write Once", "496 100 3 -=Erase Once",
      "496 116 3 Cmd: ", "496 130 3 C=Col,X,W", "496 144 3 R=Row,Y,H", "496 298 3 W=Reduce",
      "496 312 3 A=Resize", "0 333 3  F3-Char F7-Config F9-Exit F2-Codes F4-Load F6-Save ",
  };
  for (const char* line : expected) EXPECT_TRUE(Has(form, line)) << line;
  EXPECT_EQ(p->design.penMode, design::PenMode::Neutral);
  EXPECT_FALSE(p->design.ExitRequested);
}

TEST(DesignScreen, GraphicsModeOfTheAdapter) {
  struct Case {
    const char* adapter;
    int width, height;
    platform::ColourModel model;
    uint8_t cgaPalette;
  };
  const Case cases[] = {
      {"CGA", 320, 200, platform::ColourModel::Cga, 3},
      {"EGA", 640, 350, platform::ColourModel::Sixteen, 0},
      {"EGA64", 640, 350, platform::ColourModel::Sixteen, 0},
      {"IBM8514", 640, 480, platform::ColourModel::TwoFiftySix, 0},
      {"HercMono", 720, 348, platform::ColourModel::TwoColour, 0},
      {"PC3270", 720, 350, platform::ColourModel::TwoColour, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter);
    ScriptedProgram p("");
    StartOn(p, c.adapter);
    Open(p);
    const platform::GraphicsSurface& g = p->platform.graphics;
    EXPECT_TRUE(g.graphicsMode);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.model, c.model);
    EXPECT_EQ(g.cgaPalette, c.cgaPalette);
    EXPECT_EQ(g.adapterName, c.adapter);
  }
  // The CGA palettes and the two-colour mode chosen on the configuration screen.
  for (const int palette : {0, 1, 2, 4}) {
    ScriptedProgram p("");
    StartOn(p, "CGA");
    ASSERT_TRUE(design::ChooseCgaPalette(p->display, static_cast<uint8_t>(palette)));
    Open(p);
    const platform::GraphicsSurface& g = p->platform.graphics;
    EXPECT_EQ(g.model, palette == 4 ? platform::ColourModel::TwoColour : platform::ColourModel::Cga);
    EXPECT_EQ(g.width, palette == 4 ? 640 : 320);
    EXPECT_EQ(g.cgaPalette, palette == 4 ? 0 : palette);
  }
}

TEST(DesignScreen, PenStartsAtTheReferenceColumnAndRow) {
  struct Case {
    uint8_t orientation;
    int16_t to, lo;
    int16_t cursorX, cursorY;
  };
  // A 30 x 60 character on EGA with 12-pixel dots shows columns 0 to 29 and rows 0 to 26.
  const Case cases[] = {
      {0, 12, 0, 0, 12},
      {0, 50, 0, 0, 26},  // the baseline below the view: the bottom row
      {1, 12, -3, 3, 26},
      {1, 12, -40, 29, 26},  // the reference column right of the view: the last column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("OR " + std::to_string(c.orientation) + " TO " + std::to_string(c.to) + " LO " +
                 std::to_string(c.lo));
    ScriptedProgram p("");
    StartOn(p, "EGA", 30, 60);
    p->display.YS = 12;
    font::CurrentCharacter& ch = p->font.current;
    ch.OR = c.orientation, ch.TO = c.to, ch.LO = c.lo;
    p->design.geometry.CursorX = p->design.geometry.CursorY = -5;
    Open(p);
    EXPECT_EQ(p->design.geometry.CursorX, c.cursorX);
    EXPECT_EQ(p->design.geometry.CursorY, c.cursorY);
  }
}

TEST(DesignScreen, OnlyTheLeavingKeysEndTheLoop) {
  struct Case {
    const char* keys;
    uint8_t pendingKey;
  };
  const Case cases[] = {
      {"<Esc>", 61},
      {"x<Up>9<Enter><F5>", 63},
      {"<ahead>ab<F1></ahead>", 59},
      {"<F10>", 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScriptedProgram p(c.keys);
    StartOn(p, "VGA", 100, 100);
    Open(p);
    p->design.geometry.ViewOriginX = 20;
    p->design.penMode = design::PenMode::Write;
    design::RunDesignScreen(*p);
    EXPECT_EQ(p.StepsLeft(), 0u);
    EXPECT_EQ(p->shell.PendingKey, c.pendingKey);
    EXPECT_TRUE(p->design.ExitRequested);
    EXPECT_EQ(p->design.penMode, design::PenMode::Neutral);
    EXPECT_EQ(p->design.geometry.ViewOriginX, 0);
  }
}

// The headless front-end, noting at every wait whether the graphics screen was shown.
struct RecordingFrontend : frontend::HeadlessFrontend {
  std::vector<std::string> screens;  // "graphics" or the text screen's first rows
  void WaitForInput(platform::Platform& p) override {
    screens.push_back(p.graphics.graphicsMode ? "graphics" : platform::ScreenText(p.console));
    HeadlessFrontend::WaitForInput(p);
  }
};

TEST(DesignScreen, MainLoopOpensItAndReturnsToTheCharacterParameters) {
  // F1 opens the design screen; F1 there opens it again; Esc leads to the F3 screen, and
  // F1 there opens the design screen once more, which F9 leaves for the quit question.
  auto program = std::make_unique<Program>();
  RecordingFrontend headless;
  std::string error;
  ASSERT_TRUE(frontend::ParseKeyScript("<F1><F1><Esc><F1><F9>y", headless.script, error)) << error;
  program->platform.frontend = &headless;
  program->platform.adapterName = "EGA";
  shell::InitialiseProgram(*program);
  shell::RunMainLoop(*program);
  EXPECT_EQ(frontend::StepsLeft(headless), 0u);
  const std::vector<std::string>& s = headless.screens;
  ASSERT_EQ(s.size(), 6u);
  EXPECT_NE(s[0].find("F1-Design Screen"), std::string::npos);
  EXPECT_EQ(s[1], "graphics");
  EXPECT_EQ(s[2], "graphics");
  EXPECT_NE(s[3].find("Current Character Parameters:"), std::string::npos) << s[3];
  EXPECT_EQ(s[4], "graphics");
  EXPECT_NE(s[5].find("Are you sure you want to quit?"), std::string::npos) << s[5];
  EXPECT_FALSE(program->display.DesignScreenActive);
  EXPECT_FALSE(program->platform.graphics.graphicsMode);
  EXPECT_EQ(program->platform.console.textMode, program->display.TextScreenMode);
}

}  // namespace
