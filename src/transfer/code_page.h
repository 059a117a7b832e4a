#pragma once
// Code pages: the Unicode character of each code 0 to 255 of a single-byte character set,
// as glibc's iconv converts it, and the code page chosen for the session.
#include <array>
#include <string>

namespace transfer {

// A code the page leaves undefined, or gives a control character, has this for character.
inline constexpr char32_t kNoCharacter = 0;

using CodePageTable = std::array<char32_t, 256>;

// The code page loads convert by (load screen item 1, convert and preview); no name, none.
struct CodePage {
  std::string name;
  CodePageTable characters{};
};

// The character of each code of the character set iconv knows by the name (CP437,
// ISO-8859-2, KOI8-R, ...). A code that converts to nothing, to more than one character,
// or to a control character (U+0000 to U+001F, U+007F to U+009F) has kNoCharacter: no font
// draws those. False when iconv knows no such name or no code has a character.
bool ReadCodePage(const std::string& name, CodePageTable& table);
// Makes the named code page the one in force; an empty name leaves none. False, with
// nothing changed, for a name ReadCodePage refuses.
bool ChooseCodePage(CodePage& page, const std::string& name);

}  // namespace transfer
