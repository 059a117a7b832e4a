// Arbitrary bytes fed to the evaluator, many times over with a fixed seed. Each script
// is held in a buffer of exactly its size, so the sanitizers report any read past it.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "script/expression.h"
#include "script/script_text.h"
#include "script_fixture.h"

namespace {

using testing_support::Name;
using testing_support::Text;

bool IsTerminator(uint8_t c) {
  return c == ')' || c == ',' || c == '.' || c == ':' || c == ';';
}

class ExpressionFuzzTest : public testing_support::ScriptFixture {};

TEST_F(ExpressionFuzzTest, ArbitraryBytesStayInsideTheScript) {
  script::SetNumericParameter(p, Name("XY"), -7);
  script::SetTextVariable(p, Name("TX"), Text("four").data());
  // Mostly characters that mean something to the evaluator, so that long operand chains,
  // names, references and nesting occur often; any other byte now and then.
  constexpr std::string_view kAlphabet = "0123456789$$AFafCWCHXYTXDM((()))+-*/<>@&%^?=,.:;\x01\x02";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kAlphabet.size()) + 7);
  std::uniform_int_distribution<int> anyByte(0, 255);

  for (int round = 0; round < 200000; ++round) {
    std::vector<uint8_t> bytes(static_cast<size_t>(length(random)));
    for (uint8_t& b : bytes) {
      int i = pick(random);
      b = i < static_cast<int>(kAlphabet.size()) ? static_cast<uint8_t>(kAlphabet[i])
                                                 : static_cast<uint8_t>(anyByte(random));
    }
    p.script.ScriptBuffer = bytes.data();
    p.script.ScriptSize = static_cast<uint16_t>(bytes.size());
    script::ForgetDecodedScript(p.script);
    auto start = static_cast<uint16_t>(bytes.empty() ? 0 : random() % bytes.size());

    p.script.ScriptCursor = start;
    int32_t first = script::EvaluateExpression(p);
    uint16_t end = p.script.ScriptCursor;
    ASSERT_LE(end, bytes.size());
    ASSERT_GE(end, start);
    if (end < bytes.size()) {
      ASSERT_TRUE(IsTerminator(bytes[end])) << round;
    }

    // Rewritten names mean what the names meant.
    p.script.ScriptCursor = start;
    ASSERT_EQ(script::EvaluateExpression(p), first) << round;
    ASSERT_EQ(p.script.ScriptCursor, end) << round;
  }
}

}  // namespace
