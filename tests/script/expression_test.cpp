#include "script/expression.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "font/font_fixture.h"
#include "script/decoded_evaluation.h"
#include "script_fixture.h"

namespace {

using testing_support::Name;
using testing_support::ScriptFixture;
using testing_support::Text;

using namespace std::string_view_literals;

struct Case {
  std::string_view text;
  int32_t value;
  uint16_t cursor;  // where the expression ended
};

class ExpressionTest : public ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    script::SetNumericParameter(p, Name("CW"), 10);
    script::SetNumericParameter(p, Name("CH"), 16);
  }

  // Read `readings` times from the decoded forms, the text gives the value, the cursor
  // and the last reference of the reading by levels ("!" in front sends it there).
  void ExpectDecodedAsLevels(const std::string& text, int readings) {
    LoadScript("!" + text);
    p.table.CurrentSlot = 0;
    const int32_t value = script::EvaluateExpression(p);
    const uint16_t end = static_cast<uint16_t>(p.script.ScriptCursor - 1);
    const uint16_t slot = p.table.CurrentSlot;
    LoadScript(text);
    for (int reading = 0; reading < readings; ++reading) {
      p.script.ScriptCursor = 0;
      p.table.CurrentSlot = 0;
      EXPECT_EQ(script::EvaluateExpression(p), value) << text << " reading " << reading;
      EXPECT_EQ(p.script.ScriptCursor, end) << text;
      EXPECT_EQ(p.table.CurrentSlot, slot) << text;
    }
  }

  void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      LoadScript(c.text);
      EXPECT_EQ(script::EvaluateExpression(p), c.value) << '"' << c.text << '"';
      EXPECT_EQ(p.script.ScriptCursor, c.cursor) << '"' << c.text << '"';
    }
  }
};

TEST_F(ExpressionTest, WorkedExamples) {
  ExpectCases({
      {"CW+7/8;", 2, 6},
      {"CW*(CH+7/8);", 20, 11},
      {"$1B;", 27, 3},
      {"$0102;", 258, 5},
      {"$ff;", 255, 3},
      {"^0;", -1, 2},
      {"?1;", 128, 2},
      {"?$80;", 1, 4},
      {"?CW;", 80, 3},
      {"1<4@3;", 19, 5},
      {"CH>1;", 8, 4},
  });
}

TEST_F(ExpressionTest, LeftToRightWithPendingOperator) {
  ExpectCases({
      {"2+3*4;", 20, 5},
      {"-5;", -5, 2},
      {"4+1=2;", 7, 5},   // "=" is passed over; the "+" still applies to 2
      {"5=3;", 3, 3},     // no operator yet: the accumulator takes each operand
      {"CW2;", 10, 3},    // a digit right after a name is passed over
      {"3-;", 3, 2},
      {"^?5;", 160, 3},   // only the last prefix applies
      {"^5+1;", -5, 4},   // a prefix applies to the next operand only
      {"7&3%1@8;", 10, 7},
  });
}

TEST_F(ExpressionTest, TerminatorsEndTheExpression) {
  ExpectCases({
      {",", 0, 0},
      {";", 0, 0},
      {"1,2;", 1, 1},
      {"1:2;", 1, 1},
      {"1.2;", 1, 1},
      {"1)2;", 1, 1},
      {"", 0, 0},
      {"C;+5.", 5, 4},  // a name takes any second character, a terminator too
  });
}

TEST_F(ExpressionTest, ThirtyTwoBitArithmetic) {
  ExpectCases({
      {"2147483647+1;", std::numeric_limits<int32_t>::min(), 12},
      {"4294967295;", -1, 10},          // decimal digits wrap around
      {"4294967296;", 0, 10},
      {"65536*65536;", 0, 11},
      {"-7/2;", -3, 4},
      {"-1>28;", 15, 5},
      {"1<31;", std::numeric_limits<int32_t>::min(), 4},
      {"1<32;", 1, 4},                  // shifts count (operand and 31)
      {"1<33;", 2, 4},
      {"-1>32;", -1, 5},
      {"0-1>31;", 1, 6},
      {"7/0;", 0, 3},                   // division by zero gives 0
      {"0-2147483648/(0-1);", std::numeric_limits<int32_t>::min(), 18},
  });
}

TEST_F(ExpressionTest, HexadecimalOperands) {
  EXPECT_EQ(script::HexPairValue('1', 'b'), 0x1B);
  EXPECT_EQ(script::HexPairValue('G', '0'), 0);  // not validated: "G" gives 0
  EXPECT_EQ(script::HexPairValue('f', 'F'), 0xFF);
  ExpectCases({
      {"$1G;", 16, 3},
      {"$12G+1;", 19, 6},     // a third character that is not hexadecimal: two digits
      {"$1;+5.", 25, 5},      // the ";" is taken as the second digit (its nibble is 4)
      {"$ABCD+1;", 0xABCE, 7},
  });
}

TEST_F(ExpressionTest, Parentheses) {
  ExpectCases({
      {"(2+3)*4;", 20, 7},
      {"2*(3+(4*5));", 46, 11},
      {"();", 0, 2},
      {"5+();", 5, 4},
      {"(1,2);", 1, 2},        // the inner "," ends the outer expression as well
      {"?(1);", 128, 4},
      {"^(0);", -1, 4},
      {"(1)2;", 1, 4},
      {"((((7))));", 7, 9},
  });
}

// An expression is read in one pass and kept decoded (with parentheses too), or read by
// levels. A stray character in front ("!") makes the same text go to the reading by
// levels, which passes over it: every reading of random expressions, the first and the
// kept form's, must give the levels' value, end and CurrentSlot.
TEST_F(ExpressionTest, DecodedFormsReadAsTheLevels) {
  std::mt19937 random(25);
  const auto term = [&](auto& self, int depth) -> std::string {
    switch (random() % (depth < 3 ? 6 : 4)) {
      case 0: return std::to_string(random() % 100000);
      case 1: return "$" + std::string(1, "0123456789ABCDEFa;"[random() % 18]) + "F";
      case 2: return "$12" + std::string(1, "0A9f:"[random() % 5]) + "4";
      case 3: return random() % 2 ? "CW" : "CH";
      default: {
        std::string inner = self(self, depth + 1);
        for (auto n = random() % 4; n > 0; --n) inner += std::string(1, "+-*/<>@&%"[random() % 9]) + self(self, depth + 1);
        return "(" + inner + ")";
      }
    }
  };
  for (int i = 0; i < 400; ++i) {
    std::string text = term(term, 0);
    for (auto n = random() % 5; n > 0; --n) text += std::string(1, "+-*/<>@&%"[random() % 9]) + term(term, 0);
    text += std::string(1, ";,:)."[random() % 5]);
    ExpectDecodedAsLevels(text, 3);
  }
}

// An operator in front of a level joins the level's 0 to what follows; read in one pass
// and from the kept form, such a text gives what the reading by levels gives ("!" in
// front sends the same text there).
TEST_F(ExpressionTest, LeadingOperatorsReadAsTheLevels) {
  for (const std::string text : {"-1-CW;", "-CW;", "*5+CW;", "(-3)+1;", "-(2)*CH;", "CW*(/2);", "--2;",
                                 "-(-(CH));", "-;", "@7,", "-$7F;"}) {
    ExpectDecodedAsLevels(text, 2);
  }
  // The first reading resolves the name, the second keeps the decoded form.
  LoadScript("-1-CW;");
  for (int reading = 0; reading < 2; ++reading) {
    p.script.ScriptCursor = 0;
    EXPECT_EQ(script::EvaluateExpression(p), -11);
  }
  EXPECT_NE(script::DecodedExpressionAt(p.script, 0), nullptr);
}

// The names of program values that no slot holds are read in one pass too (with the
// levels' CurrentSlot: 0 after such a name). The kept form reads the program's value at
// every reading, and gives way once a slot takes the name, numeric or text.
TEST_F(ExpressionTest, ProgramValuesReadInOnePass) {
  for (const std::string text : {"PN;", "CW+PN;", "PN+CW;", "(PN*3)+CW;", "GP-1;", "UM@LF*2;", "-ZP;"}) {
    ExpectDecodedAsLevels(text, 3);
  }
  LoadScript("LF*10+PN;GP+1;");
  const auto read = [&](uint16_t at) {
    p.script.ScriptCursor = at;
    return script::EvaluateExpression(p);
  };
  EXPECT_EQ(read(0), 1);
  EXPECT_EQ(read(9), 1);
  EXPECT_NE(script::DecodedExpressionAt(p.script, 0), nullptr);
  ASSERT_TRUE(font_testing::MakeBlank(p, 65, {}, 8, 8));  // a font is held now
  EXPECT_EQ(read(0), 11);
  script::SetNumericParameter(p, Name("LF"), 4);  // the script's own LF hides the value
  EXPECT_EQ(read(0), 41);
  script::SetTextVariable(p, Name("GP"), Text("abc").data());
  EXPECT_EQ(read(9), 4);
  EXPECT_EQ(ScriptText(), std::string("\x01\x2D*10+PN;\x02\x02+1;"));
}

TEST_F(ExpressionTest, DeepNestingDoesNotExhaustTheStack) {
  std::string text(60000, '(');
  text += "1+2";
  LoadScript(text);
  EXPECT_EQ(script::EvaluateExpression(p), 3);
  EXPECT_EQ(p.script.ScriptCursor, text.size());
}

TEST_F(ExpressionTest, TextCutShortAtTheEndOfTheBuffer) {
  ExpectCases({
      {"12", 12, 2},
      {"$", 0, 1},
      {"$4", 0x40, 2},
      {"$123", 0x1230, 4},
      {"C", 0, 1},
      {"CW", 10, 2},
      {"CW+", 10, 3},
      {"(1+(2", 3, 5},
      {"5+(", 5, 3},
      {"\x01", 0, 1},
      {"^", 0, 1},
  });
}

TEST_F(ExpressionTest, FoundNamesAreRewrittenInPlace) {
  LoadScript("CW+CH;");
  EXPECT_EQ(script::EvaluateExpression(p), 26);
  EXPECT_EQ(ScriptText(), std::string("\x01\x0A+\x01\x0B;"));
  EXPECT_EQ(p.table.CurrentSlot, 11);

  // The second evaluation reads the slots without a search: renaming them changes nothing.
  p.table.numeric[10].name = Name("ZZ");
  p.script.ScriptCursor = 0;
  EXPECT_EQ(script::EvaluateExpression(p), 26);
}

TEST_F(ExpressionTest, UnknownNameIsZeroUntilItExists) {
  LoadScript("XX+1;");
  EXPECT_EQ(script::EvaluateExpression(p), 1);
  EXPECT_EQ(ScriptText(), "XX+1;");
  EXPECT_EQ(p.table.numeric[45].name, 0);  // reading never creates a slot

  script::SetNumericParameter(p, Name("XX"), 41);
  p.script.ScriptCursor = 0;
  EXPECT_EQ(script::EvaluateExpression(p), 42);
  EXPECT_EQ(ScriptText(), std::string("\x01\x2D+1;"));
}

TEST_F(ExpressionTest, TextVariableGivesItsLength) {
  script::SetTextVariable(p, Name("NM"), Text("abc").data());
  LoadScript("NM*2;");
  EXPECT_EQ(script::EvaluateExpression(p), 6);
  EXPECT_EQ(ScriptText(), std::string("\x02\x02*2;"));
  p.script.ScriptCursor = 0;
  EXPECT_EQ(script::EvaluateExpression(p), 6);
}

TEST_F(ExpressionTest, InvalidReferencesReadAsZero) {
  ExpectCases({
      {"\x01\xC8+1;", 1, 4},     // numeric slot 200 does not exist
      {"\x01\x00+2;"sv, 2, 4},  // slot 0 is no slot
      {"\x02\x09+3;", 3, 4},     // text slot 9 does not exist
  });
}

}  // namespace
