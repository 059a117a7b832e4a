#pragma once
// A program prepared as at start-up for the screen tests: the parameter table reset and
// a blank 16 x 16 character at code 0; helpers for descriptions and screen rows.
#include <cstdint>
#include <string>
#include <string_view>
#include <deque>

#include "font/font_fixture.h"
#include "script/parameter_table.h"
#include "support/scripted_program.h"

namespace screens_testing {

using font_testing::Format;
using font_testing::MakeBlank;
using font_testing::MakeCharacter;
using font_testing::PictureOf;

inline script::ParameterName Name(std::string_view name) {
  return script::ToParameterName(static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1]));
}

struct ScreenProgram : testing_support::ScriptedProgram {
  // Length-prefixed descriptions handed to the table; they live as long as the program.
  std::deque<std::string> descriptions;  // a deque never moves its elements

  explicit ScreenProgram(std::string_view keys) : ScriptedProgram(keys) {
    script::ResetParameterTable(*program);
    font::PrepareReshape(*program, font::ReshapeOp::ReshapeNone, 0);
    font::CreateBlankCharacter(*program);
  }

  // Gives the numeric slot a name (when it has none) and a description.
  void Describe(uint16_t slot, std::string_view name, std::string_view description) {
    script::NumericSlot& s = program->table.numeric[slot];
    if (s.name == 0) s.name = Name(name);
    s.description = Keep(description);
  }

  void DescribeText(uint16_t slot, std::string_view name, std::string_view description,
                    std::string_view text) {
    script::SetTextVariable(*program, Name(name), Keep(text));
    program->table.text[slot].description = Keep(description);
  }

  const uint8_t* Keep(std::string_view text) {
    descriptions.push_back(std::string(1, static_cast<char>(text.size())) + std::string(text));
    return reinterpret_cast<const uint8_t*>(descriptions.back().data());
  }

  // Whether a screen row now holds the text.
  bool Shows(std::string_view text) const {
    for (int row = 1; row <= platform::kScreenRows; ++row)
      if (platform::RowText(program->platform.console, row).find(text) != std::string::npos)
        return true;
    return false;
  }

  // The screen rows first..last, joined with line feeds.
  std::string Rows(int first, int last) const {
    std::string text;
    for (int row = first; row <= last; ++row) text += Row(row) + "\n";
    return text;
  }
};

}  // namespace screens_testing
