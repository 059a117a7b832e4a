#pragma once
// A program for the transfer tests: a reset parameter table, a script buffer of exactly
// the bytes given, and font files in a scratch directory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "support/scratch_directory.h"
#include "support/typed_keys.h"
#include "transfer/font_streams.h"

namespace transfer_testing {

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct TransferFixture : ::testing::Test {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Program& p = *program;
  testing_support::ScratchDirectory dir;
  Bytes script;
  testing_support::TypedKeys typed;

  void SetUp() override {
    p.platform.frontend = &typed;
    script::ResetParameterTable(p);
    script::CaptureParameters(p);
  }
  void TearDown() override {
    transfer::CloseFontInput(p);
    transfer::CloseFontOutput(p);
  }

  // Keys typed one at each wait for input.
  void Keys(std::string_view keys) {
    for (char k : keys) typed.keys.push_back(static_cast<uint8_t>(k));
  }
  // Puts the statements and the final "." in the script buffer, the cursor on the first
  // character.
  void LoadScript(std::string_view text) {
    script.assign(text.begin(), text.end());
    if (script.empty() || script.back() != '.') script.push_back('.');
    p.script.ScriptBuffer = script.data();
    p.script.ScriptSize = static_cast<uint16_t>(script.size());
    script::ForgetDecodedScript(p.script);
    p.script.ScriptCursor = 0;
  }
  // Opens the input stream on a file holding the bytes.
  void OpenInput(const Bytes& bytes) {
    p.transfer.input.name = dir.Write("input.bin", bytes);
    transfer::OpenFontInput(p);
    ASSERT_EQ(p.transfer.input.InputStatus, 0);
  }
  void OpenOutput() {
    p.transfer.output.name = dir.File("output.bin");
    transfer::OpenFontOutput(p);
    ASSERT_EQ(p.transfer.output.OutputStatus, 0);
  }
  // Closes the output stream and returns the file's bytes.
  Bytes Output() {
    transfer::CloseFontOutput(p);
    return dir.Read("output.bin");
  }
  int32_t Parameter(const char (&two)[3]) {
    const auto name = script::ToParameterName(static_cast<uint8_t>(two[0]), static_cast<uint8_t>(two[1]));
    if (script::FindParameter(p.table, name) != script::ParameterKind::Numeric) return 0;
    return p.table.numeric[p.table.CurrentSlot].value;
  }
  void SetParameter(const char (&two)[3], int32_t value) {
    script::SetNumericParameter(
        p, script::ToParameterName(static_cast<uint8_t>(two[0]), static_cast<uint8_t>(two[1])), value);
  }
  Bytes DotBytes() const {
    const font::CurrentCharacter& c = p.font.current;
    return Bytes(c.DotData, c.DotData + c.DotCapacity);
  }
};

}  // namespace transfer_testing
