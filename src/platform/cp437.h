#pragma once
// Code page 437, the PC's character set, and its Unicode counterparts. One table serves
// every front-end and the screen dumps, so that all of them show the same characters.
#include <cstdint>
#include <string>

namespace platform {

// The Unicode character a CP437 byte shows. The control codes 1..31 and 127 show the
// PC's symbols (smileys, card suits, arrows); byte 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t character);
// The CP437 byte that shows the Unicode character, or -1 when none does.
int UnicodeToCp437(char32_t character);
// Appends the UTF-8 form of a Unicode character.
void AppendUtf8(std::string& text, char32_t character);

}  // namespace platform
