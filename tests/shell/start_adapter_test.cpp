#include <gtest/gtest.h>

#include <memory>

#include "program.h"
#include "shell/initialise.h"

namespace {

// Start-up lays the design screen out for the machine's adapter before choosing colours.
TEST(StartAdapter, LayoutAndColoursFollowTheMachinesAdapter) {
  struct Case {
    const char* name;
    int16_t adapter;
    int16_t mode;
    uint16_t textMode;
    uint16_t q3;  // four-colour and two-colour screens get the low colours
    bool available;
  };
  for (Case c : {Case{"", 9, 2, 3, 15, true}, Case{"HercMono", 7, 0, 7, 3, true},
                 Case{"cga", 1, 3, 3, 3, true}, Case{"NONE", -2, 0, 3, 15, false}}) {
    auto p = std::make_unique<Program>();
    p->platform.adapterName = c.name;
    shell::InitialiseProgram(*p);
    EXPECT_EQ(p->display.GraphicsDriver, c.adapter);
    EXPECT_EQ(p->display.GraphicsMode, c.mode) << c.adapter;
    EXPECT_EQ(p->display.TextScreenMode, c.textMode) << c.adapter;
    EXPECT_EQ(p->display.Q3, c.q3) << c.adapter;
    EXPECT_EQ(p->display.GraphicsAvailable, c.available) << c.adapter;
  }
}

}  // namespace
