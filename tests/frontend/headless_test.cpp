#include "frontend/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scripted_program.h"

namespace {

using testing_support::ScriptedProgram;

TEST(Headless, TypesOneKeyAtEachWaitOutsideAheadGroups) {
  ScriptedProgram p("ab");
  auto& pf = p->platform;
  EXPECT_FALSE(platform::KeyPressed(pf));  // a look during work sees nothing
  EXPECT_EQ(platform::ReadKey(pf), 'a');
  EXPECT_FALSE(platform::KeyPressed(pf));
  EXPECT_EQ(platform::ReadKey(pf), 'b');
  EXPECT_EQ(p.StepsLeft(), 0u);
}

TEST(Headless, AheadGroupIsSeenByLooksAndDiscards) {
  ScriptedProgram p("<ahead>x<Esc>yz</ahead>q");
  auto& pf = p->platform;
  EXPECT_EQ(platform::ReadKey(pf), 'x');
  EXPECT_TRUE(platform::KeyPressed(pf));
  EXPECT_EQ(platform::ReadKey(pf), 27);
  platform::DiscardWaitingKeys(pf);  // "yz" thrown away
  EXPECT_FALSE(platform::KeyPressed(pf));
  EXPECT_EQ(platform::ReadKey(pf), 'q');
}

TEST(Headless, ExtendedKeyArrivesWhole) {
  ScriptedProgram p("<F4>");
  EXPECT_EQ(platform::ReadKey(p->platform), 0);
  EXPECT_TRUE(platform::KeyPressed(p->platform));
  EXPECT_EQ(platform::ReadKey(p->platform), 62);
}

TEST(Headless, MouseEventsWaitForTheNextPoll) {
  ScriptedProgram p("<mouse 7 -3 1><mouse 1 1 0>k");
  auto& pf = p->platform;
  EXPECT_EQ(platform::ReadKey(pf), 'k');  // the waits pass the mouse events on
  platform::PollMouse(pf);
  EXPECT_EQ(pf.mouse.buttons, 1);
  platform::PollMouse(pf);
  EXPECT_EQ(pf.mouse.buttons, 0);
  int32_t dx = 0, dy = 0;
  platform::ReadMouseMotion(pf.mouse, dx, dy);
  EXPECT_EQ(dx, 8);
  EXPECT_EQ(dy, -2);
  platform::ReadMouseMotion(pf.mouse, dx, dy);
  EXPECT_EQ(dx, 0);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Headless, SnapshotsAtEveryWaitAndDumpsWhenKeysRunOut) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillet-headless-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EXPECT_EXIT(
      {
        ScriptedProgram p("a");
        p.headless.snapshotDirectory = dir.string();
        p.headless.dumps.screenFile = (dir / "dump.txt").string();
        platform::WriteText(p->platform.console, "first");
        platform::ReadKey(p->platform);
        platform::WriteText(p->platform.console, "\r\n\xc9\xcd\xbb");
        platform::ReadKey(p->platform);
      },
      testing::ExitedWithCode(3), "key script ended while waiting for input");
  const std::string blanks(23, '\n');
  EXPECT_EQ(ReadFile(dir / "0001.txt"), "first\n" + std::string(24, '\n'));
  EXPECT_EQ(ReadFile(dir / "0002.txt"), "first\n\u2554\u2550\u2557\n" + blanks);
  EXPECT_EQ(ReadFile(dir / "dump.txt"), ReadFile(dir / "0002.txt"));
  std::filesystem::remove_all(dir);
}

}  // namespace
