#pragma once
// A program with a given script in force and, when asked, an input font stream.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "script_fixture.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "support/scratch_directory.h"
#include "transfer/font_streams.h"

namespace testing_support {

// Installs the compacted script text (ending with its ".") as a loaded configuration,
// with the cursor at its start.
inline void UseScript(Program& p, std::string_view text) {
  auto& s = p.script;
  uint8_t* block = platform::AllocateBlock(p.platform.memory, static_cast<uint32_t>(text.size()));
  std::memcpy(block, text.data(), text.size());
  s.ScriptBuffer = block;
  s.ScriptSize = static_cast<uint16_t>(text.size());
  script::ForgetDecodedScript(s);
  s.ScriptCursor = 0;
  s.ConfigurationLoaded = true;
}

// Opens the input font stream on a file holding the bytes.
inline void OpenInput(Program& p, const ScratchDirectory& dir, const std::vector<uint8_t>& bytes) {
  p.transfer.input.name = dir.Write("input.bin", bytes);
  transfer::OpenFontInput(p);
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline int32_t ValueOf(Program& p, const char (&name)[3]) {
  if (script::FindParameter(p.table, Name(name)) != script::ParameterKind::Numeric) return -999999;
  return p.table.numeric[p.table.CurrentSlot].value;
}

inline std::string TextOf(Program& p, const char (&name)[3]) {
  if (script::FindParameter(p.table, Name(name)) != script::ParameterKind::Text) return "<none>";
  return std::string(script::TextCharacters(script::TextVariable(p.table, p.table.CurrentSlot)));
}

inline uint8_t NextInputByte(Program& p) {
  uint8_t byte = 0;
  transfer::ReadInputBytes(p, &byte, 1);
  return byte;
}

}  // namespace testing_support
