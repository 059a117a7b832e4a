#pragma once
// Pages of 256 codes: a font of more than 256 glyphs keeps glyph n as code n mod 256 of
// page n div 256. Only the page in force is seen by everything that works on codes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "font/font_state.h"

struct Program;

namespace font {

// Puts the page in force; the current code then refers to that page's character, or to
// none. The parameter table is not touched. False, with nothing changed, for a page
// beyond the last that may be used.
bool SwitchPage(Program& p, uint32_t page);
// The pages up to the last that holds a character: 1 for a font of up to 256 codes.
uint32_t PageCount(const CharacterStore& store);
// Whether any page holds a character other than the placeholder.
bool HoldsFont(const Program& p);
// Every page that may hold characters: those waiting and the one in force.
size_t PagesKept(const CharacterStore& store);
// The slots of a page below PagesKept, in force or waiting.
const StorePage& Page(const CharacterStore& store, size_t page);
StorePage& Page(CharacterStore& store, size_t page);
// Whether any code of any page has a Unicode mapping.
bool HoldsMapping(const CharacterStore& store);
// A font of one page with page 0 in force and no mapping: the screens show it as a font
// of 256 codes and nothing more.
bool IsPlainFont(const CharacterStore& store);
// The characters of every page, the placeholder not counted.
uint32_t GlyphCount(const Program& p);
// The first character a mapping names: its first code point, or the first of its first
// sequence; none for an empty mapping.
std::optional<char32_t> FirstMappedCharacter(const std::u32string& mapping);

}  // namespace font
