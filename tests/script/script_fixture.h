#pragma once
// A program with a freshly reset parameter table and a script buffer of exactly the
// bytes given, so that the sanitizers see any read past the script's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "script/parameter_table.h"
#include "script/script_text.h"

namespace testing_support {

inline script::ParameterName Name(const char (&two)[3]) {
  return script::ToParameterName(static_cast<uint8_t>(two[0]), static_cast<uint8_t>(two[1]));
}

// A length-prefixed text.
inline std::vector<uint8_t> Text(std::string_view characters) {
  std::vector<uint8_t> text{static_cast<uint8_t>(characters.size())};
  text.insert(text.end(), characters.begin(), characters.end());
  return text;
}

struct ScriptFixture : ::testing::Test {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Program& p = *program;
  std::vector<uint8_t> script;

  void SetUp() override {
    script::ResetParameterTable(p);
    script::CaptureParameters(p);
  }

  void LoadScript(std::string_view text) {
    script.assign(text.begin(), text.end());
    p.script.ScriptBuffer = script.data();
    p.script.ScriptSize = static_cast<uint16_t>(script.size());
    script::ForgetDecodedScript(p.script);
    p.script.ScriptCursor = 0;
  }

  std::string ScriptText() const { return std::string(script.begin(), script.end()); }
};

}  // namespace testing_support
