// The window front-end under a virtual X display: the real binary with --ui sdl, keys
// typed with xdotool, the window's pixels read from the display and compared with the
// headless picture of the same screen (--dump-png). Skipped only where no X server
// can start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/quillet_run.h"
#include "e2e/virtual_display.h"
#include "support/png_file.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using frontend::ScreenPicture;

// The headless picture of the screen the keys lead to, on a machine with a mouse.
ScreenPicture HeadlessPicture(const std::string& keys) {
  testing_support::ScratchDirectory work;
  const std::string script = work.Write("keys", keys);
  std::string errors;
  e2e::RunQuillet({"--keys", script, "--mouse", "--dump-png", work.File("screen.png")}, work.path,
                  errors);
  testing_support::PngFile png;
  EXPECT_TRUE(testing_support::ReadPng(work.File("screen.png"), png)) << errors;
  ScreenPicture picture;
  picture.width = png.width;
  picture.height = png.height;
  picture.rgb = std::move(png.rgb);
  return picture;
}

bool RowsEqual(const ScreenPicture& p, int row, int other) {
  const auto first = p.rgb.begin() + static_cast<std::ptrdiff_t>(row) * p.width;
  const auto second = p.rgb.begin() + static_cast<std::ptrdiff_t>(other) * p.width;
  return std::equal(first, first + p.width, second);
}

// Empty when the window shows the picture as it must: in the largest 4:3 box of the
// window, centred on black, each column of the box one of the picture's (the tests'
// boxes are as wide as the pictures) and each row of the box exactly one of the
// picture's rows, in order, the nearest to its place give or take one.
std::string DifferenceFromWindow(const ScreenPicture& window, const ScreenPicture& picture) {
  int boxWidth = window.width, boxHeight = window.width * 3 / 4;
  if (boxHeight > window.height) boxHeight = window.height, boxWidth = window.height * 4 / 3;
  const int left = (window.width - boxWidth) / 2, top = (window.height - boxHeight) / 2;
  if (picture.width != boxWidth) return "the test needs a box as wide as the picture";
  if (window.rgb.empty()) return "no screenshot";
  auto at = [](const ScreenPicture& p, int x, int y) { return p.rgb[size_t(y) * p.width + x]; };
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x)
      if ((x < left || x >= left + boxWidth || y < top || y >= top + boxHeight) && at(window, x, y) != 0)
        return "margin pixel " + std::to_string(x) + "," + std::to_string(y) + " is not black";
  int previous = 0;
  for (int y = 0; y < boxHeight; ++y) {
    const int nearest = y * picture.height / boxHeight;
    int source = -1;
    for (int candidate = std::max(previous, nearest - 1);
         candidate <= std::min(nearest + 1, picture.height - 1) && source < 0; ++candidate) {
      bool same = true;
      for (int x = 0; x < boxWidth && same; ++x) same = at(window, left + x, top + y) == at(picture, x, candidate);
      if (same) source = candidate;
    }
    if (source < 0) return "window row " + std::to_string(y) + " shows no row near picture row " + std::to_string(nearest);
    // Rows skipped over must look like their neighbours (a blank row among blank rows).
    for (int skipped = previous + 1; skipped < source; ++skipped)
      if (!RowsEqual(picture, skipped, previous) && !RowsEqual(picture, skipped, source))
        return "picture row " + std::to_string(skipped) + " is not shown";
    previous = source;
  }
  for (int skipped = previous + 1; skipped < picture.height; ++skipped)
    if (!RowsEqual(picture, skipped, previous)) return "picture row " + std::to_string(skipped) + " is not shown";
  return {};
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!display_.Start(work_.path, reason)) GTEST_SKIP() << "no X server for the window tests: " << reason;
  }
  void TearDown() override { e2e::EndProcess(quillet_); }

  // Runs the program on the display and waits for its window, 640 x 480 with the focus;
  // locale, when given, is the program's LC_ALL.
  void Launch(const std::string& binary = QUILLET_BINARY, const std::string& ui = "sdl",
              const std::string& locale = "") {
    std::vector<std::string> environment = {display_.Environment(), e2e::WindowLeakSuppressions()};
    if (!locale.empty()) environment.push_back("LC_ALL=" + locale);
    quillet_ = e2e::Spawn({binary, "--ui", ui}, environment, work_.path);
    window_ = display_.FindWindow("Quillet");
    ASSERT_NE(window_, 0u) << "no window: " << e2e::ReadFile(work_.path / "stderr.txt") << "\nXvfb " << display_.Name() << ": " << e2e::ReadFile(work_.path / "xvfb.log");
    Resize(640, 480);
    display_.Xdotool("windowfocus --sync " + std::to_string(window_));
    ASSERT_EQ(WaitForPicture(HeadlessPicture("")), "") << "the main menu";
  }

  void Resize(int width, int height) {
    display_.Xdotool("windowsize --sync " + std::to_string(window_) + " " + std::to_string(width) + " " +
                     std::to_string(height));
  }
  void Type(const std::string& keys) { display_.Xdotool("key --delay 30 " + keys); }
  // The desktop's pointer, shown again over the text screens, out of the screenshots.
  void MovePointerAway() { display_.Xdotool("mousemove --sync 0 0"); }

  // Waits up to five seconds for the window to show the picture; the last difference.
  // With pointerAway (text screens only) the pointer is moved out of the picture before
  // every look, since the window may give it back, in its middle, after the first look.
  std::string WaitForPicture(const ScreenPicture& picture, bool pointerAway = false) {
    std::string difference;
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (pointerAway) MovePointerAway();
      difference = DifferenceFromWindow(display_.Screenshot(display_.Geometry(window_)), picture);
      if (difference.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return difference;
  }

  // Waits for the program to end; its wait status, or -1.
  int WaitForQuillet(double seconds) {
    const int status = e2e::WaitForExit(quillet_, seconds);
    if (status != -1) quillet_ = -1;
    return status;
  }

  std::string Title() { return display_.Xdotool("getwindowname " + std::to_string(window_)); }

  testing_support::ScratchDirectory work_;
  e2e::VirtualDisplay display_;
  pid_t quillet_ = -1;
  unsigned long window_ = 0;
};

TEST_F(WindowTest, ShowsTheTextScreensAndTheDesignScreenAsTheHeadlessPictures) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // After the main menu (Launch), the F3 screen, the design screen (VGA: 640 x 480 pixel for pixel),
  // and the F3 screen again after Esc.
  const struct {
    const char* typed;  // xdotool key names
    const char* keys;   // the same screen's key script
  } steps[] = {{"F3", "<F3>"}, {"F1", "<F3><F1>"}, {"Escape", "<F3><F1><Esc>"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    Type(step.typed);
    MovePointerAway();
    const bool textScreen = std::string_view(step.typed) != "F1";
    EXPECT_EQ(WaitForPicture(HeadlessPicture(step.keys), textScreen), "");
  }
}

TEST_F(WindowTest, DeadKeysAndTheComposeKeyTypeTheCharactersTheyCompose) {
  // The input method of a UTF-8 locale composes the text: a dead acute and e are é, as
  // are Compose ' e; in the design macro's line both show as code 0x82.
  ASSERT_NO_FATAL_FAILURE(Launch(QUILLET_BINARY, "sdl", "C.UTF-8"));
  MovePointerAway();
  Type("F3 2 y");
  ASSERT_EQ(WaitForPicture(HeadlessPicture("<F3>2y")), "");
  Type("dead_acute e");
  EXPECT_EQ(WaitForPicture(HeadlessPicture("<F3>2y<x82>")), "");
  Type("Multi_key apostrophe e");
  EXPECT_EQ(WaitForPicture(HeadlessPicture("<F3>2y<x82><x82>")), "");
}

TEST_F(WindowTest, KeepsTheFourByThreeShapeInAResizedWindow) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const ScreenPicture menu = HeadlessPicture("");
  Resize(800, 480);  // black bars left and right
  EXPECT_EQ(WaitForPicture(menu), "");
  Resize(640, 600);  // black bars above and below
  EXPECT_EQ(WaitForPicture(menu), "");
}

TEST_F(WindowTest, CloseButtonActsAsF9OnTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(display_.RequestClose(window_));
  EXPECT_EQ(WaitForPicture(HeadlessPicture("<F9>")), "");
  Type("y");
  const int status = WaitForQuillet(10);
  ASSERT_NE(status, -1) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(WindowTest, CloseButtonElsewhereAsksForF9AndASecondCloseEndsAsAHangUp) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Type("F3");
  ASSERT_EQ(WaitForPicture(HeadlessPicture("<F3>")), "");
  ASSERT_TRUE(display_.RequestClose(window_));
  std::string title;
  for (int attempt = 0; attempt < 100 && title.rfind("Quillet - press F9", 0) != 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    title = Title();
  }
  EXPECT_EQ(title, "Quillet - press F9 on the main menu to quit\n");
  EXPECT_EQ(WaitForQuillet(0.2), -1) << "one close ended the program";
  ASSERT_TRUE(display_.RequestClose(window_));
  const int status = WaitForQuillet(10);
  ASSERT_NE(status, -1) << "the second close did not end the program";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
}

TEST_F(WindowTest, QuitSignalsEndTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ::kill(quillet_, SIGTERM);
  const int status = WaitForQuillet(10);
  ASSERT_NE(status, -1) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST_F(WindowTest, PointerMotionMovesThePenOnTheDesignScreenOnly) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // On the main menu the pointer is the desktop's: its motion reaches no design screen.
  display_.Xdotool("mousemove_relative --sync 40 0");
  Type("F1");
  ASSERT_EQ(WaitForPicture(HeadlessPicture("<F1>")), "");
  // VGA in a 640 x 480 window: 9 pixels are 40 mickeys, one pen step. The left button
  // held writes where it is pressed and where the step leads.
  // Each action is awaited on the screen, so that a loaded machine cannot merge them.
  const std::string pressed = "<F1><mouse 0 0 1>", stepped = pressed + "<mouse 40 0 1>";
  const std::string drawn = stepped + "<mouse 0 0 0>";
  display_.Xdotool("mousedown 1");
  ASSERT_EQ(WaitForPicture(HeadlessPicture(pressed)), "");
  display_.Xdotool("mousemove_relative 9 0");
  ASSERT_EQ(WaitForPicture(HeadlessPicture(stepped)), "");
  display_.Xdotool("mouseup 1");
  EXPECT_EQ(WaitForPicture(HeadlessPicture(drawn)), "");
  // Back on a text screen the pointer is the desktop's again; the design screen opens
  // once more as the headless one does, with the dots the mouse drew.
  Type("Escape");
  EXPECT_EQ(WaitForPicture(HeadlessPicture(drawn + "<Esc>"), true), "");
  Type("F1");
  EXPECT_EQ(WaitForPicture(HeadlessPicture(drawn + "<Esc><F1>")), "");
}

TEST_F(WindowTest, AFastDragWritesEveryCellThePenPasses) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Type("F1");
  const std::string pressed = "<F1><mouse 0 0 1>";
  ASSERT_EQ(WaitForPicture(HeadlessPicture("<F1>")), "");
  display_.Xdotool("mousedown 1");
  ASSERT_EQ(WaitForPicture(HeadlessPicture(pressed)), "");
  // 27 pixels in one motion are 121 mickeys: three pen steps, each cell written.
  display_.Xdotool("mousemove_relative 27 0");
  const std::string dragged = pressed + "<mouse 37 0 1><mouse 37 0 1><mouse 37 0 1>";
  EXPECT_EQ(WaitForPicture(HeadlessPicture(dragged)), "");
  display_.Xdotool("mouseup 1");
  EXPECT_EQ(WaitForPicture(HeadlessPicture(dragged + "<mouse 0 0 0>")), "");
}

TEST_F(WindowTest, AutoTakesTheWindowAndTheInstalledModuleIsFound) {
  // The installed layout: <prefix>/bin/quillet and <prefix>/lib/quillet/libquillet-sdl.so.
  const fs::path binary = work_.path / "bin/quillet", module = work_.path / "lib/quillet/libquillet-sdl.so";
  fs::create_directories(binary.parent_path());
  fs::create_directories(module.parent_path());
  fs::copy_file(QUILLET_BINARY, binary);
  fs::copy_file(fs::path(QUILLET_BINARY).parent_path() / "libquillet-sdl.so", module);
  ASSERT_NO_FATAL_FAILURE(Launch(binary, "auto"));
}

}  // namespace
