#pragma once
// Two-letter parameter codes as the menu reads them, and the table's length-prefixed texts.
#include <cstdint>
#include <functional>
#include <string_view>

#include "script/parameter_table_state.h"
#include "script/script_state.h"

namespace screens {

// The menu code of a two-letter parameter name, e.g. Code('C', 'W').
constexpr uint16_t Code(char first, char second) {
  return script::ToParameterName(static_cast<uint8_t>(first), static_cast<uint8_t>(second));
}

// The characters of a length-prefixed text (a description, a text variable).
inline std::string_view LengthPrefixedText(const uint8_t* text) {
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

// The characters of a slot's description. A description the script gave lies in the
// script buffer, where later statements may rewrite its length byte, so it is cut at
// the end of the buffer.
inline std::string_view DescriptionText(const script::ScriptState& s, const uint8_t* description) {
  const std::string_view text = LengthPrefixedText(description);
  const uint8_t* end = s.ScriptBuffer + s.ScriptSize;
  const std::less<const uint8_t*> before;
  if (s.ScriptBuffer == nullptr || before(description, s.ScriptBuffer) || !before(description, end))
    return text;
  const auto available = static_cast<size_t>(end - description - 1);
  return text.substr(0, available);
}

}  // namespace screens
