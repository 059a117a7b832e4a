/*
 * Runs small programs against a scripted keyboard and mouse and checks what they read and what is
 * left on disk. A key is handed over when the program waits in ReadKey; keys in an ahead group
 * arrive together, so KeyPressed and DiscardWaitingKeys can see those not yet read. Each wait also
 * writes a numbered snapshot, and a wait with no key left writes the dumps and exits with code 3.
 * Those runs happen in a child process under EXPECT_EXIT, and the parent then reads the files the
 * child left.
 */
#include "frontend/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/palettes.h"
#include "support/png_file.h"
#include "support/scratch_directory.h"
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

// Reading 'x' brings the whole group into the waiting keys, which is why the next look succeeds.
// The discard empties only what has arrived: 'q' is a step of its own, not yet typed, and so
// survives it.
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

// The two bytes, 0 and then 59 + 3 = 62, belong to one step, so the second is already waiting once
// the first has been read.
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
  // Each poll takes one event, so the press and the release are seen separately.
  platform::PollMouse(pf);
  EXPECT_EQ(pf.mouse.buttons, 0);
  int32_t dx = 0, dy = 0;
  platform::ReadMouseMotion(pf.mouse, dx, dy);
  // Motion adds up over both polls until it is read: 7 + 1 = 8 and -3 + 1 = -2. Reading resets it,
  // so the second read gives 0.
  EXPECT_EQ(dx, 8);
  EXPECT_EQ(dy, -2);
  platform::ReadMouseMotion(pf.mouse, dx, dy);
  EXPECT_EQ(dx, 0);
}

// Binary mode keeps the line ends as written, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string, which then fails against the expected text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Headless, SnapshotsAtEveryWaitAndDumpsWhenKeysRunOut) {
  // The path is settled before the child starts, so parent and child use the same directory; the
  // process number keeps runs at the same time apart.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillet-headless-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The second ReadKey finds the script empty. Its snapshot is still written before the exit,
  // which is why there are two snapshots for one key.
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
  // A text snapshot has a line for each of the 25 rows, with no trailing spaces: two rows of text
  // and 23 empty ones. Code page 437 bytes come out as UTF-8.
  const std::string blanks(23, '\n');
  EXPECT_EQ(ReadFile(dir / "0001.txt"), "first\n" + std::string(24, '\n'));
  EXPECT_EQ(ReadFile(dir / "0002.txt"), "first\n\u2554\u2550\u2557\n" + blanks);
  EXPECT_EQ(ReadFile(dir / "dump.txt"), ReadFile(dir / "0002.txt"));
  std::filesystem::remove_all(dir);
}

// A text screen, then the graphics screen: the snapshots share one numbering, the
// graphics screen's as a PNG of its pixels beside its graphics text form, and the dumps
// at the end hold the graphics screen.
TEST(Headless, GraphicsScreenSnapshotsAreAPictureAndTheTextForm) {
  testing_support::ScratchDirectory dir("quillet-headless-");
  EXPECT_EXIT(
      {
        ScriptedProgram p("ab");
        p.headless.snapshotDirectory = dir.path.string();
        p.headless.dumps.screenFile = dir.File("dump.txt");
        p.headless.dumps.pngFile = dir.File("dump.png");
        auto& g = p->platform.graphics;
        platform::WriteText(p->platform.console, "menu");
        platform::ReadKey(p->platform);
        platform::EnterGraphicsMode(g, 640, 350, platform::ColourModel::Sixteen, 0, "EGA");
        platform::SetPaletteEntry(g, 2, 4);
        platform::PutPixel(g, 639, 349, 2);
        platform::SetColour(g, 14);
        platform::OutTextXY(g, 500, 20, "Cmd:");
        platform::ReadKey(p->platform);
        platform::ReadKey(p->platform);
      },
      testing::ExitedWithCode(3), "key script ended while waiting for input");
  EXPECT_EQ(ReadFile(dir.path / "0001.txt"), "menu\n" + std::string(24, '\n'));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "0001.png"));
  // The text form lists the mode and then each text as x, y, colour and characters. The single
  // pixel appears only in the PNG.
  EXPECT_EQ(ReadFile(dir.path / "0002.txt"), "graphics 640x350 EGA\n500 20 14 Cmd:\n");
  testing_support::PngFile png;
  ASSERT_TRUE(testing_support::ReadPng(dir.File("0002.png"), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 350);
  // Pixel value 2 was mapped to colour 4 by the palette change.
  EXPECT_EQ(png.At(639, 349), platform::PcColour(4));
  EXPECT_EQ(png.At(0, 0), platform::PcColour(0));
  // The box covers the start of the text. Only a minimum is asked for, so the test does not depend
  // on the exact letter shapes.
  int textPixels = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 500; x < 540; ++x) textPixels += png.At(x, y) == platform::PcColour(14);
  EXPECT_GT(textPixels, 10);
  // Nothing is drawn between the last two waits, so their snapshots match.
  EXPECT_EQ(ReadFile(dir.path / "0003.txt"), ReadFile(dir.path / "0002.txt"));
  EXPECT_EQ(ReadFile(dir.path / "dump.txt"), ReadFile(dir.path / "0002.txt"));
  EXPECT_EQ(ReadFile(dir.path / "dump.png"), ReadFile(dir.path / "0002.png"));
}

// --dump-png of a text screen: 640 x 400, each cell's glyph in its colours.
TEST(Headless, PictureDumpOfATextScreenShowsItsGlyphs) {
  testing_support::ScratchDirectory dir("quillet-headless-");
  EXPECT_EXIT(
      {
        ScriptedProgram p("");
        p.headless.dumps.pngFile = dir.File("dump.png");
        platform::SetTextColour(p->platform.console, 15);
        platform::WriteText(p->platform.console, "\xDB|");
        platform::ReadKey(p->platform);
      },
      testing::ExitedWithCode(3), "key script ended while waiting for input");
  testing_support::PngFile png;
  ASSERT_TRUE(testing_support::ReadPng(dir.File("dump.png"), png));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 400);
  for (int y = 0; y < 16; ++y)  // the full block fills its cell
    for (int x = 0; x < 8; ++x) ASSERT_EQ(png.At(x, y), platform::PcColour(15)) << x << "," << y;
  EXPECT_EQ(png.At(8 + 4, 8), platform::PcColour(15));  // the bar's stroke
  EXPECT_EQ(png.At(8 + 3, 8), platform::PcColour(0));
  // The cursor stands in the third cell, columns 16 to 23. Nothing was written there, so it shows
  // in colour 7 and not in the 15 set for the text.
  for (int x = 16; x < 24; ++x)  // the cursor after the bar
    EXPECT_EQ(png.At(x, 15), platform::PcColour(7));
}

}  // namespace
