#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "shell/program_entry.h"
#include "support/scripted_program.h"

namespace {

using testing_support::ScriptedProgram;

TEST(MainLoop, QuitsWithYAndRestoresTheStartMode) {
  for (const char* keys : {"<F9>y", "<F9>Y", "Cy"}) {
    ScriptedProgram p(keys);
    p->platform.console.textMode = 7;
    EXPECT_EQ(shell::RunProgram(*p), 0) << keys;
    EXPECT_EQ(p.StepsLeft(), 0u) << keys;
    EXPECT_EQ(p->platform.console.textMode, 7) << keys;
    EXPECT_EQ(p.Screen(), std::string(25, '\n')) << keys;
  }
}

TEST(MainLoop, OtherKeysComeBackToTheMenu) {
  // Every other answer to the question, every other screen key, and keys that select
  // nothing all lead back to the menu, which then quits.
  ScriptedProgram p("<F9>n<F9><Esc><F9><F1><F2><F3><F4><F5><F6><F7><F8><F10><Up>x<Del>"
                    ":<lt>=>?@ABD<F9>y");
  EXPECT_EQ(shell::RunProgram(*p), 0);
  EXPECT_EQ(p.StepsLeft(), 0u);
}

TEST(MainLoop, DiscardsKeysTypedAhead) {
  // The "C" typed with the answer is thrown away; if it were read it would ask again
  // and take the F9 that follows as its answer.
  ScriptedProgram p("<F9><ahead>nC</ahead><F9>y");
  EXPECT_EQ(shell::RunProgram(*p), 0);
  EXPECT_EQ(p.StepsLeft(), 0u);
}

TEST(MainLoop, DesignScreenRefusedWithoutAnAdapter) {
  ScriptedProgram p(";\n<F9>y");
  p->platform.adapterName = "NONE";
  EXPECT_EQ(shell::RunProgram(*p), 0);
  EXPECT_EQ(p.StepsLeft(), 0u);
  EXPECT_FALSE(p->display.GraphicsAvailable);
}

TEST(MainMenu, DrawsTheTextScreenColoursAndBorder3) {
  ScriptedProgram p("<F9>y");
  EXPECT_EQ(shell::RunProgram(*p), 0);
  // The question screen was the last one shown: cleared in the colours Q5 and Q6.
  const auto& shown = p->platform.shownConsole;
  EXPECT_EQ(platform::CellAt(shown, 1, 1).character, 'A');
  EXPECT_EQ(platform::CellAt(shown, 1, 1).attribute, 0x1E);
  EXPECT_EQ(platform::CellAt(shown, 80, 25).attribute, 0x1E);
  EXPECT_EQ(p->platform.console.borderColour, 3);
}

}  // namespace
