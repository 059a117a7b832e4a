#include "frontend/sdl/window_mouse.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowMouse, WindowPixelsBecomeMickeysOfTheGraphicsScreen) {
  struct Case {
    const char* what;
    int dx, dy, boxWidth, boxHeight, screenWidth, screenHeight;
    int16_t mickeysX, mickeysY;
  };
  const Case cases[] = {
      {"8 pixels of a window the screen's size", 8, 8, 640, 480, 640, 480, 36, 48},
      {"a window twice the screen's size", 16, -16, 1280, 960, 640, 480, 36, -48},
      {"EGA's 350 rows shown in 480", 8, 48, 640, 480, 640, 350, 36, 210},
      {"no box", 8, 8, 0, 0, 640, 480, 0, 0},
  };
  for (const Case& c : cases) {
    frontend::sdl::MickeyCount count;
    int16_t x = 0, y = 0;
    frontend::sdl::CountMickeys(count, c.dx, c.dy, c.boxWidth, c.boxHeight, c.screenWidth,
                                c.screenHeight, x, y);
    EXPECT_EQ(x, c.mickeysX) << c.what;
    EXPECT_EQ(y, c.mickeysY) << c.what;
  }
}

TEST(WindowMouse, FractionsOfAMickeyAddUp) {
  // One pixel across is 4.5 mickeys: two pixels one at a time give 4, then 5.
  frontend::sdl::MickeyCount count;
  int16_t x = 0, y = 0;
  frontend::sdl::CountMickeys(count, 1, 0, 640, 480, 640, 480, x, y);
  EXPECT_EQ(x, 4);
  frontend::sdl::CountMickeys(count, 1, 0, 640, 480, 640, 480, x, y);
  EXPECT_EQ(x, 5);
  // Backwards the same: -4, then -5 (no drift from the fraction left over).
  frontend::sdl::CountMickeys(count, -1, 0, 640, 480, 640, 480, x, y);
  EXPECT_EQ(x, -4);
  frontend::sdl::CountMickeys(count, -1, 0, 640, 480, 640, 480, x, y);
  EXPECT_EQ(x, -5);
  EXPECT_EQ(count.x, 0.0);
}

}  // namespace
