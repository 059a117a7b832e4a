#include "platform/command_output.h"

#include <gtest/gtest.h>

#include "platform/screen_text.h"

namespace {

TEST(CommandOutput, LeavesOutTheTerminalsControlSequences) {
  struct Case {
    const char* bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"\033[1;31mred\033[0m", "red"},                       // colours
      {"a\033[2J\033[Hb", "ab"},                             // clear and cursor home
      {"\033]0;title\007x", "x"},                            // window title ended by BEL
      {"\033]8;;http://x\033\\link\033]8;;\033\\", "link"},  // hyperlink ended by ST
      {"\033(Bq\033=", "q"},                                 // character set, keypad mode
      {"\033[?1049h\033[?25lz", "z"},                        // private modes
      {"12\b3", "13"},                                       // backspace
      {"abc\rX", "Xbc"},                                     // carriage return
      {"\xe2\x95\x94\xe2\x82\xac", "\u2554?"},  // a frame corner; the euro sign cannot show
      {"bell\007", "bell"},
  };
  for (const Case& c : cases) {
    platform::TextConsole console;
    platform::CommandOutput output;
    // Byte by byte, as output arrives in pieces.
    for (const char* b = c.bytes; *b != 0; ++b)
      platform::WriteCommandOutput(output, console, std::string_view(b, 1));
    const std::string screen = platform::ScreenText(console);
    EXPECT_EQ(screen.substr(0, screen.find('\n')), c.shown) << c.bytes;
  }
}

}  // namespace
