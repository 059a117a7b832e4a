#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "font/character_store.h"
#include "shell/initialise.h"
#include "shell/program_entry.h"
#include "support/scratch_directory.h"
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
  // nothing all lead back to the menu, which then quits (the command shell after an
  // empty line).
  ScriptedProgram p("<F9>n<F9><Esc><F9><F1><F2><F3><F4><F5><F6><F7><F8><F10>\n<Up>x<Del>"
                    ":<lt>=>?@ABD\n<F9>y");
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

TEST(MainLoop, DesignKeyGivesAnEmptyCodeABlankCharacterOrReportsM12) {
  struct Case {
    const char* keys;
    bool memoryLeft;
  };
  for (const Case& c : {Case{"<F1><F9>y", true}, Case{"<F1>\n<F9>y", false}}) {
    testing_support::ScratchDirectory dir;
    ScriptedProgram p(c.keys);
    p.headless.snapshotDirectory = dir.path.string();
    shell::InitialiseProgram(*p);
    font::DeleteCharacter(*p, 0);
    auto& memory = p->platform.memory;
    if (!c.memoryLeft) memory.budget = memory.inUse;
    shell::RunMainLoop(*p);
    EXPECT_EQ(p.StepsLeft(), 0u) << c.keys;
    EXPECT_EQ(p->font.store.slots[0].record != nullptr, c.memoryLeft) << c.keys;
    // The second wait is the one after F1: the menu again, or the report.
    std::ifstream snapshot(dir.File("0002.txt"));
    const std::string screen{std::istreambuf_iterator<char>(snapshot), {}};
    const bool reported =
        screen.find("m12: Value too large or not enough memory.\n Hit Return to continue.") !=
        std::string::npos;
    EXPECT_EQ(reported, !c.memoryLeft) << screen;
  }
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
