#pragma once
// The lines the text screens add for a font of more than one page or with Unicode
// mappings: the page in force and what a code maps to.
#include <cstddef>
#include <string>

struct Program;

namespace font {
struct CharacterStore;
}

namespace screens {

// "1 of pages 0-2": the page in force, of the pages from 0 to the last one that holds a
// character or is in force; "0, the only page" for a font of one page.
std::string PageText(const font::CharacterStore& store);
// The items of a mapping, "U+0041, U+0391, U+0041+U+0300" (a sequence joined by +), cut
// with "..." to at most width characters.
std::string MappingText(const std::u32string& mapping, size_t width);
// The code screen's second row: " Page 1 of pages 0-1." and, in a font with mappings,
// what the current code maps to; at most 72 characters, so that it never wraps.
std::string CodePageLine(const Program& p);

}  // namespace screens
