#pragma once
// Two-letter parameter codes as the menu reads them, and the table's length-prefixed texts.
#include <cstdint>
#include <string_view>

#include "script/parameter_table_state.h"

namespace screens {

// The menu code of a two-letter parameter name, e.g. Code('C', 'W').
constexpr uint16_t Code(char first, char second) {
  return script::ToParameterName(static_cast<uint8_t>(first), static_cast<uint8_t>(second));
}

// The characters of a length-prefixed text (a description, a text variable).
inline std::string_view LengthPrefixedText(const uint8_t* text) {
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

}  // namespace screens
