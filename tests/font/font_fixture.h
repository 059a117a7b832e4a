#pragma once
// Small helpers for the font tests: blank characters of a chosen geometry and dot
// pictures of rows of "X" (set) and "." (clear).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "font/character_store.h"
#include "font/dots.h"
#include "font/reshape.h"
#include "platform/console.h"
#include "program.h"

namespace font_testing {

using Picture = std::vector<std::string>;

struct Format {
  uint8_t DF = 1, PW = 8, YD = 1;
};

// Gives code a blank character of the format and size, made current the program's way.
inline bool MakeBlank(Program& p, uint8_t code, Format f, uint16_t cw, uint16_t ch) {
  font::CurrentCharacter& c = p.font.current;
  c.DF = f.DF;
  c.PW = f.PW;
  c.YD = f.YD;
  c.CW = cw;
  c.CH = ch;
  if (!font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0)) return false;
  c.CurrentCode = code;
  font::CreateBlankCharacter(p);
  return true;
}

// Gives code a character of the format showing the picture.
inline bool MakeCharacter(Program& p, uint8_t code, Format f, const Picture& rows) {
  const auto width = static_cast<uint16_t>(rows.empty() ? 0 : rows[0].size());
  if (!MakeBlank(p, code, f, width, static_cast<uint16_t>(rows.size()))) return false;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      font::SetDot(p, static_cast<uint16_t>(x), static_cast<uint16_t>(y), rows[y][x] == 'X');
  return true;
}

// The current character's dots as a picture of CW x CH.
inline Picture PictureOf(const Program& p) {
  const font::CurrentCharacter& c = p.font.current;
  Picture rows(c.CH, std::string(c.CW, '.'));
  for (uint16_t y = 0; y < c.CH; ++y)
    for (uint16_t x = 0; x < c.CW; ++x)
      if (font::GetDot(p, x, y)) rows[y][x] = 'X';
  return rows;
}

// Everything on the text screen, row after row, without the blanks that end each row.
inline std::string ScreenText(const Program& p) {
  std::string text;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string line = platform::RowText(p.platform.console, row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

inline std::unique_ptr<Program> NewProgram() { return std::make_unique<Program>(); }

}  // namespace font_testing
