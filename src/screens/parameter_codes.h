#pragma once
// Two-letter parameter codes as the menu reads them, and the descriptions of the table.
#include <cstdint>
#include <functional>
#include <string_view>

#include "script/parameter_table_state.h"
#include "script/script_text.h"

namespace screens {

// The menu code of a two-letter parameter name, e.g. Code('C', 'W').
constexpr uint16_t Code(char first, char second) {
  return script::ToParameterName(static_cast<uint8_t>(first), static_cast<uint8_t>(second));
}

// The characters of a slot's description. A description the script gave lies in the
// script buffer, where later statements may rewrite its length byte, so it is cut at
// the end of the buffer.
inline std::string_view DescriptionText(const script::ScriptState& s, const uint8_t* description) {
  const std::string_view text = script::TextCharacters(description);
  if (s.ScriptBuffer == nullptr) return text;
  const uint8_t* end = s.ScriptBuffer + s.ScriptSize;
  const std::less<const uint8_t*> before;
  if (before(description, s.ScriptBuffer) || !before(description, end)) return text;
  return text.substr(0, static_cast<size_t>(end - description - 1));
}

}  // namespace screens
