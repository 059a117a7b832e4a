/*
 * Feeds argument lists and a made-up environment to ParseOptions and checks the resulting fields
 * or the error text. Environment values replace the built-in defaults, and arguments replace both.
 * Because the environment is passed in as a lookup function, the tests do not depend on the
 * variables of the machine they run on.
 */
#include "frontend/options.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using frontend::Interface;
using frontend::Options;

frontend::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  // The map is captured by copy, so the lookup remains valid after this function returns. An unset
  // name gives nullopt, which stays distinct from a variable set to an empty string.
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// A value may follow as the next argument or after "=", and --mouse stands without one. The
// printer command is a single argument, so its bar and spaces must come through unchanged.
TEST(Options, ReadsEveryOptionInBothForms) {
  Options o;
  std::string error;
  ASSERT_TRUE(frontend::ParseOptions(
      {"--ui", "headless", "--keys=k.txt", "--snapshot-dir", "snaps", "--dump-screen", "s.txt",
       "--adapter", "hercmono", "--mouse", "--memory", "4096", "--printer", "|lp -o raw",
       "--timeout", "30", "--codepage=CP850"},
      Environment({}), o, error))
      << error;
  EXPECT_EQ(o.ui, Interface::Headless);
  EXPECT_EQ(o.keysFile, "k.txt");
  EXPECT_EQ(o.snapshotDirectory, "snaps");
  EXPECT_EQ(o.dumpScreen, "s.txt");
  EXPECT_EQ(o.adapter, "hercmono");
  EXPECT_TRUE(o.mouse);
  EXPECT_EQ(o.memory, 4096u);
  EXPECT_EQ(o.printer, "|lp -o raw");
  EXPECT_EQ(o.timeout, 30u);
  EXPECT_EQ(o.codePage, "CP850");
}

TEST(Options, EnvironmentGivesDefaultsThatOptionsOverride) {
  Options o;
  std::string error;
  ASSERT_TRUE(frontend::ParseOptions(
      {"--memory", "100"},
      Environment({{"QUILLET_MEMORY", "5"}, {"QUILLET_ADAPTER", "NONE"}, {"QUILLET_MOUSE", "1"},
                   {"QUILLET_UI", "terminal"}}),
      o, error))
      << error;
  // The argument's 100 wins over the environment's 5; the other three have no argument and keep
  // the environment's values.
  EXPECT_EQ(o.memory, 100u);
  EXPECT_EQ(o.adapter, "NONE");
  EXPECT_TRUE(o.mouse);
  EXPECT_EQ(o.ui, Interface::Terminal);

  // A fresh object is needed, since `o` already carries values from the environment.
  Options defaults;
  ASSERT_TRUE(frontend::ParseOptions({}, Environment({}), defaults, error));
  EXPECT_EQ(defaults.ui, Interface::Auto);
  EXPECT_EQ(defaults.adapter, "");
  EXPECT_EQ(defaults.printer, "quillet.prn");
  EXPECT_FALSE(defaults.mouse);
}

TEST(Options, RejectsBadOptionsAndValues) {
  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string error;
  };
  // The message tells where a bad value came from, an option or a variable. 4294967296 is 2 to the
  // 32nd, one more than 32 bits can hold. "-1" is taken as the value of --memory in spite of its
  // dash, and then refused. A lone "-h" is an unexpected argument, while "--" counts as an unknown
  // option.
  const Case cases[] = {
      {{"--memory", "-1"}, {}, "invalid value \"-1\" of option --memory"},
      {{"--memory", "4294967296"}, {}, "invalid value \"4294967296\" of option --memory"},
      {{"--memory", "12k"}, {}, "invalid value \"12k\" of option --memory"},
      {{"--timeout", "0"}, {}, "invalid value \"0\" of option --timeout"},
      {{"--timeout", "1.5"}, {}, "invalid value \"1.5\" of option --timeout"},
      {{}, {{"QUILLET_TIMEOUT", "soon"}}, "invalid value \"soon\" of QUILLET_TIMEOUT"},
      {{"--ui=window"}, {}, "invalid value \"window\" of option --ui"},
      {{"--printer", ""}, {}, "invalid value \"\" of option --printer"},
      {{"--mouse=yes"}, {}, "option --mouse takes no value"},
      {{"--dump-screen"}, {}, "option --dump-screen needs a value"},
      {{"-h"}, {}, "unexpected argument \"-h\""},
      {{"--"}, {}, "unknown option --"},
      {{}, {{"QUILLET_MOUSE", "maybe"}}, "invalid value \"maybe\" of QUILLET_MOUSE"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(frontend::ParseOptions(c.arguments, Environment(c.environment), o, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
