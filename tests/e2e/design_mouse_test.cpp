// The mouse on the design screen with the real binary: a key script's mouse events
// move the pen, a held left button writes a trail, the right button erases, and the
// saved font holds those dots.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;


// Loads one blank character, draws on it with the mouse (the pen starts at the top
// left), leaves with Esc and saves the whole font.
constexpr char kKeys[] =
    "<F4>cfexample.cfg\nfifont.dat\n1<F1>"
    "<mouse 0 0 1><mouse 37 0 1><mouse 37 0 1><mouse 37 0 1><mouse 0 0 0>"  // a trail of four
    "<mouse -74 0 0><mouse 0 0 2><mouse 0 0 0>"                             // erase the second
    "<mouse 0 37 0><mouse 0 0 1><mouse 0 0 0>"                              // a dot below it
    "<mouse 111 37 0>"                          // three cells on, one down
    "<mouse 0 0 3><mouse 25 0 3><mouse 0 0 0>"  // fast: two cells, no key
    "<mouse 0 0 1><mouse 0 0 0>"
    "<Esc><F6>foout.dat\n1<Esc><F9>y";

std::string RunWith(const std::string& name, const std::string& mouseOption) {
  const fs::path work = e2e::FreshDirectory(name);
  std::ofstream(work / "example.cfg", std::ios::binary) << e2e::kExampleConfiguration;
  std::ofstream(work / "font.dat", std::ios::binary)
      << std::string("\x01", 1) << std::string(8, '\0');
  std::ofstream(work / "keys", std::ios::binary) << kKeys;
  std::vector<std::string> arguments = {"--keys", "keys"};
  if (!mouseOption.empty()) arguments.push_back(mouseOption);
  std::string errors;
  EXPECT_EQ(e2e::RunQuillet(arguments, work, errors), 0) << errors;
  return e2e::ReadFile(work / "out.dat");
}

TEST(DesignMouse, DrawsAndErasesWhatTheSaveWrites) {
  const std::string rows("\xB0\x40\x02\x00\x00\x00\x00\x00", 8);  // 1011 0000, 0100 0000, 0000 0010
  EXPECT_EQ(RunWith("design-mouse", "--mouse"),
            std::string("\x01", 1) + rows + std::string("\x00\x09\x00\x00", 4));
}

TEST(DesignMouse, WithoutADriverTheEventsDoNothing) {
  EXPECT_EQ(RunWith("design-no-mouse", ""),
            std::string("\x01", 1) + std::string(8, '\0') + std::string("\x00\x09\x00\x00", 4));
}

}  // namespace
