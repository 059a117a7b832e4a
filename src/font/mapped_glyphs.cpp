/*
 * Finds glyphs by Unicode character, looking only at the part of each mapping before its first
 * sequence mark. MappedGlyphs builds the whole table in one pass, which suits many lookups.
 */
#include "font/mapped_glyphs.h"

#include <algorithm>

#include "font/glyph_pages.h"

namespace font {

namespace {

// The mapping's single code points: the items before its first sequence.
std::u32string_view SingleCodePoints(const std::u32string& mapping) {
  // Without a mark, find gives npos and the whole mapping is taken. The view points into mapping,
  // which must outlive it.
  return std::u32string_view(mapping).substr(0, mapping.find(kSequenceMark));
}

}  // namespace

bool MapsCharacter(const std::u32string& mapping, char32_t character) {
  return SingleCodePoints(mapping).find(character) != std::u32string_view::npos;
}

std::unordered_map<char32_t, GlyphPlace> MappedGlyphs(const CharacterStore& store, uint32_t pages) {
  std::unordered_map<char32_t, GlyphPlace> found;
  const size_t last = std::min<size_t>(PagesKept(store), pages);
  for (size_t page = 0; page < last; ++page) {
    const StorePage& slots = Page(store, page);
    for (size_t code = 0; code < slots.size(); ++code) {
      if (slots[code].record == nullptr) continue;
      // try_emplace leaves an existing entry alone, so the lowest page and code win.
      for (const char32_t character : SingleCodePoints(slots[code].unicode))
        found.try_emplace(character, GlyphPlace{static_cast<uint16_t>(page), static_cast<uint8_t>(code)});
    }
  }
  return found;
}

}  // namespace font
