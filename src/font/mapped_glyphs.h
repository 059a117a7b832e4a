#pragma once
// Glyphs found by the Unicode character their code's mapping names.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "font/font_state.h"

namespace font {

struct GlyphPlace {
  uint16_t page = 0;
  uint8_t code = 0;
};

// Whether the mapping names the character by itself: its single code points count, the
// code points of its sequences do not.
bool MapsCharacter(const std::u32string& mapping, char32_t character);
// For each character that a glyph's mapping names by itself, the first such glyph, page by
// page and code by code, of the first `pages` pages.
std::unordered_map<char32_t, GlyphPlace> MappedGlyphs(const CharacterStore& store,
                                                      uint32_t pages = kMostPages);

}  // namespace font
