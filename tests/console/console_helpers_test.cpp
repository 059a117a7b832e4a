#include "console/console_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "program.h"
#include "support/typed_keys.h"

namespace {

std::unique_ptr<testing_support::TypedProgram> WithKeys(const std::string& keys, int8_t hd = 1) {
  auto p = std::make_unique<testing_support::TypedProgram>(keys);
  (*p)->shell.HD = hd;
  return p;
}

std::string Ext(uint8_t code) { return std::string(1, '\0') + static_cast<char>(code); }

struct MenuCase {
  std::string keys;
  uint16_t code;
  uint8_t pendingKey;
};

TEST(ReadMenuCode, ReturnsCodesAndFunctionKeys) {
  const MenuCase cases[] = {
      {"cf", 0x4346, 0},
      {"c\bfi", 0x4649, 0},       // backspace starts over
      {"x\x1b", 27, 0},
      {"5", '5', 0},
      {"+", '+', 0},
      {"\x1b", 27, 0},
      {Ext(62), 0, 62},            // F4
      {"a" + Ext(60), 0, 60},      // a function key as the second key
      {"c" + Ext(72), 0x4348, 0},  // an arrow whose second code is "H"
      {"c*.d", 0x4344, 0},         // keys that are no second key are ignored
      {"!" + Ext(75) + "q1", 0x5131, 0},
  };
  for (const MenuCase& c : cases) {
    auto p = WithKeys(c.keys);
    EXPECT_EQ(console::ReadMenuCode(**p), c.code) << c.keys;
    EXPECT_EQ((*p)->shell.PendingKey, c.pendingKey) << c.keys;
    EXPECT_TRUE((*p)->platform.keyboard.buffer.empty() && (*p).typed.keys.empty()) << c.keys;
  }
}

TEST(ReadMenuCode, BackspaceErasesTheEcho) {
  auto p = WithKeys("c\bfi");
  console::ReadMenuCode(**p);
  EXPECT_EQ(platform::RowText((*p)->platform.console, 1).substr(0, 3), "fi ");
}

TEST(ReadMenuCode, BackspaceErasesAnEchoThatWrappedTheLine) {
  // The letter typed in the window's last column moves the cursor to the next row;
  // backspace still erases it, and the next letter takes its place.
  auto p = WithKeys("c\bfi");
  auto& c = (*p)->platform.console;
  console::SelectWindow(**p, 'P');
  platform::GotoXY(c, 78, 1);
  EXPECT_EQ(console::ReadMenuCode(**p), 0x4649);
  EXPECT_EQ(platform::CellAt(c, 79, 20).character, 'f');
  EXPECT_EQ(platform::RowText(c, 21).substr(1, 2), "i ");
}

struct RangeCase {
  std::string keys;
  int8_t hd;
  bool allowRange;
  uint8_t first, last, key;
};

TEST(ReadCodeRange, ReadsCodesAndRanges) {
  const RangeCase cases[] = {
      {"41", 1, false, 65, 65, 13},      // ends by itself after two digits
      {"065", 0, false, 65, 65, 13},     // three decimal digits
      {"300", 0, false, 0, 0, 27},       // above 255
      {"4\r", 1, false, 4, 4, 13},       // one digit
      {"\r", 1, false, 0, 0, 27},        // empty
      {"a\b7F", 1, false, 127, 127, 13},  // backspace, lower case
      {"20-7E\r", 1, true, 32, 126, 13},
      {"-\r", 1, true, 0, 0, 27},
      {"32-126\r", 0, true, 32, 126, 13},
      {"1234\r", 1, true, 0x34, 0x34, 13},  // the last two digits count
      {"41-\r", 1, true, 0, 0, 27},
      {"4\x1b", 1, true, 0, 0, 27},
      {"4" + Ext(61), 1, true, 0, 0, 61},  // F3 goes back to the caller
      {"4" + Ext(72), 1, true, 0, 0, 27},  // other extended keys cancel
      {"G9\r", 0, false, 9, 9, 13},        // keys not allowed are ignored
  };
  for (const RangeCase& c : cases) {
    auto p = WithKeys(c.keys, c.hd);
    const console::CodeRange r = console::ReadCodeRange(**p, c.allowRange);
    EXPECT_EQ(r.key, c.key) << c.keys;
    if (c.key == 13) {
      EXPECT_EQ(r.first, c.first) << c.keys;
      EXPECT_EQ(r.last, c.last) << c.keys;
    }
  }
}

TEST(TextHelpers, CodeTextHexAndTrim) {
  Program p;
  p.shell.HD = 1;
  EXPECT_EQ(console::CodeText(p, 10), "0A");
  p.shell.HD = 0;
  EXPECT_EQ(console::CodeText(p, 10), "10");
  p.shell.HD = 5;  // neither hexadecimal nor decimal asked for: decimal
  EXPECT_EQ(console::CodeText(p, 255), "255");
  EXPECT_EQ(console::HexByteText(0x1AB), "AB");
  EXPECT_EQ(console::HexWordText(0xF00D5), "00D5");
  EXPECT_EQ(console::TrimBlanks("  A B  "), "A B");
  EXPECT_EQ(console::TrimBlanks("   "), "");
  EXPECT_EQ(console::TrimBlanks(std::string(100, 'x')).size(), 79u);
}

TEST(DrawMessageBox, MenuFrameFillsTheLastCellWithoutScrolling) {
  Program p;
  platform::WriteText(p.platform.console, "title");
  console::DrawMessageBox(p, 'M');
  const auto& c = p.platform.console;
  EXPECT_EQ(platform::RowText(c, 1).substr(0, 5), "title");
  EXPECT_EQ(platform::CellAt(c, 1, 19).character, 201);
  EXPECT_EQ(platform::CellAt(c, 80, 19).character, 187);
  EXPECT_EQ(platform::CellAt(c, 1, 24).character, 186);
  EXPECT_EQ(platform::CellAt(c, 1, 25).character, 200);
  EXPECT_EQ(platform::CellAt(c, 79, 25).character, 205);
  EXPECT_EQ(platform::CellAt(c, 80, 25).character, 188);
  EXPECT_EQ(platform::CellAt(c, 80, 25).attribute, (1 << 4) | 14);
}

TEST(DrawMessageBox, PromptFrameEndsOnRow24) {
  Program p;
  console::DrawMessageBox(p, 'P');
  const auto& c = p.platform.console;
  EXPECT_EQ(platform::CellAt(c, 1, 24).character, 200);
  EXPECT_EQ(platform::CellAt(c, 80, 24).character, 188);
  EXPECT_EQ(platform::CellAt(c, 1, 25).character, ' ');
}

TEST(PromptFileName, FirstPromptAndRetry) {
  auto p = WithKeys("  font.dat \r");
  std::string name = "old";
  console::SelectWindow(**p, 'P');
  console::PromptFileName(**p, false, "configuration ", name);
  EXPECT_EQ(name, "font.dat");
  EXPECT_EQ(console::TrimBlanks(platform::RowText((*p)->platform.console, 20).substr(1)),
            "Enter configuration filename or null to quit:");

  auto q = WithKeys("\r");
  console::SelectWindow(**q, 'P');
  console::PromptFileName(**q, true, "configuration ", name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(console::TrimBlanks(platform::RowText((*q)->platform.console, 20).substr(1)),
            "configuration file not found. Enter filename or null to quit:");
}

}  // namespace
