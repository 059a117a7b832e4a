#pragma once
// Typing on the open design screen: keys in key-script notation go through the editor's
// loop turn by turn, as the design screen's loop runs them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "design/operations_fixture.h"
#include "design/editor.h"
#include "frontend/key_script.h"

namespace editor_testing {

// Types the keys ("S3L", "<Ins><Right>", "<x1A>") and runs loop turns until they are
// used up or the screen is left; false when it was left.
inline bool Type(Program& p, std::string_view keys) {
  frontend::KeyScript script;
  std::string error;
  EXPECT_TRUE(frontend::ParseKeyScript(keys, script, error)) << error;
  auto& buffer = p.platform.keyboard.buffer;
  for (const frontend::KeyScriptStep& step : script)
    buffer.insert(buffer.end(), step.keys.begin(), step.keys.end());
  while (!buffer.empty())
    if (!design::EditorTurn(p)) return false;
  return true;
}

// The design macro (text parameter DM) := text.
inline void SetMacro(Program& p, std::string_view text) {
  p.design.DesignMacro[0] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) p.design.DesignMacro[i + 1] = static_cast<uint8_t>(text[i]);
}

// The characters of a text as a macro would hold them, with the key names of key scripts.
inline std::string Keys(std::string_view keys) {
  frontend::KeyScript script;
  std::string error;
  EXPECT_TRUE(frontend::ParseKeyScript(keys, script, error)) << error;
  std::string bytes;
  for (const frontend::KeyScriptStep& step : script) bytes.append(step.keys.begin(), step.keys.end());
  return bytes;
}

}  // namespace editor_testing
