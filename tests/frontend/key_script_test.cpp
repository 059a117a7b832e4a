/*
 * Parses key scripts from text and compares the resulting steps, or the exact error message, with
 * tables of expected values. A step holds either key bytes or mouse events: a plain or named key
 * makes one step, an ahead group joins its keys into one, and a mouse event stands alone. Faulty
 * scripts must name the line of the fault and leave no steps behind.
 */
#include "frontend/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::KeyScript;

// The keys of every step, one string of bytes a step.
std::vector<std::string> StepKeys(const KeyScript& script) {
  std::vector<std::string> steps;
  // A mouse step holds no keys and would appear here as an empty string.
  for (const auto& step : script) steps.emplace_back(step.keys.begin(), step.keys.end());
  return steps;
}

// The zero byte is built by count, because a "\0" literal would convert to an empty string.
std::string Ext(uint8_t code) { return std::string(1, '\0') + static_cast<char>(code); }

TEST(KeyScript, TypesCharactersAndNamedKeys) {
  struct Case {
    std::string text;
    std::vector<std::string> steps;
  };
  // Function keys count up from 59, so F10 is 59 + 9 = 68. CR LF gives one Enter, names ignore
  // case, a ">" without "<" is an ordinary character, and an empty ahead group makes no step.
  const Case cases[] = {
      {"ab", {"a", "b"}},
      {"x\ny\r\n", {"x", "\r", "y", "\r"}},  // a line feed is Enter, also after CR
      {"x\ry\r", {"x", "\r", "y", "\r"}},    // and so is a CR alone
      {"<Esc><enter><TAB><Bksp>", {"\x1b", "\r", "\t", "\b"}},
      {"<F1><f10><Up><Down><Left><Right>",
       {Ext(59), Ext(68), Ext(72), Ext(80), Ext(75), Ext(77)}},
      {"<Home><End><PgUp><PgDn><Ins><Del>",
       {Ext(71), Ext(79), Ext(73), Ext(81), Ext(82), Ext(83)}},
      {"<lt>F1>", {"<", "F", "1", ">"}},
      {"<x00><xff><x1B>", {std::string(1, '\0'), "\xff", "\x1b"}},
      {"\xc3\xa9\xe2\x96\x88", {"\x82", "\xdb"}},  // é and the full block, in UTF-8
      {"a<ahead>b<F2>c</ahead>d", {"a", "b" + Ext(60) + "c", "d"}},
      {"<ahead></ahead>", {}},
  };
  for (const Case& c : cases) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(frontend::ParseKeyScript(c.text, script, error)) << c.text << ": " << error;
    EXPECT_EQ(StepKeys(script), c.steps) << c.text;
  }
}

TEST(KeyScript, ParsesMouseEventsAsStepsOfTheirOwn) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(frontend::ParseKeyScript("a<mouse -5 12 3><MOUSE 0 0 0>", script, error)) << error;
  // Stops the test before the indexing below if a step is missing.
  ASSERT_EQ(script.size(), 3u);
  ASSERT_EQ(script[1].mouseEvents.size(), 1u);
  EXPECT_TRUE(script[1].keys.empty());
  EXPECT_EQ(script[1].mouseEvents[0].dx, -5);
  EXPECT_EQ(script[1].mouseEvents[0].dy, 12);
  EXPECT_EQ(script[1].mouseEvents[0].buttons, 3);
  EXPECT_EQ(script[2].mouseEvents[0].buttons, 0);
}

TEST(KeyScript, RejectsFaultsNamingTheLine) {
  // Line feeds before the fault raise the number, and a tag may not run over a line end. Buttons 4
  // is refused, while 0 to 3 all have accepted uses in these tests except 2. A complete UTF-8
  // character outside the code page, a sequence broken by another character and one broken by the
  // end of the text each have their own message.
  const std::pair<std::string, std::string> cases[] = {
      {"ab<Foo>", "line 1: unknown key <Foo> (write <lt> for \"<\")"},
      {"a\nb<F1", "line 2: \"<\" without \">\" (write <lt> for \"<\")"},
      {"<F1\n>", "line 1: \"<\" without \">\" (write <lt> for \"<\")"},
      {"<ahead>a", "line 1: <ahead> without </ahead>"},
      {"</ahead>", "line 1: </ahead> without <ahead>"},
      {"<ahead><ahead>", "line 1: <ahead> inside <ahead>"},
      {"<mouse 1 2>", "line 1: mouse event is not <mouse DX DY B>"},
      {"<mouse 1 2 4>", "line 1: mouse event is not <mouse DX DY B>"},
      {"<mouse 1 99999 0>", "line 1: mouse event is not <mouse DX DY B>"},
      {"<mouse1 2 3>", "line 1: mouse event is not <mouse DX DY B>"},
      {"<x4G>", "line 1: unknown key <x4G> (write <lt> for \"<\")"},
      {"\n\n\xff", "line 3: character not in code page 437 (write <xHH> for a byte)"},
      {"\xe2\x82\xac", "line 1: character not in code page 437 (write <xHH> for a byte)"},
      {"a\xc3", "line 1: text ends inside a UTF-8 character"},
      {"\xc3<F9>y", "line 1: UTF-8 character cut short (write <xHH> for a byte)"},
      {"\n\xe2\x96\n", "line 2: UTF-8 character cut short (write <xHH> for a byte)"},
  };
  for (const auto& [text, message] : cases) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(frontend::ParseKeyScript(text, script, error)) << text;
    EXPECT_EQ(error, message) << text;
    // Holds even for "ab<Foo>", where two good keys come before the fault.
    EXPECT_TRUE(script.empty());
  }
}

}  // namespace
