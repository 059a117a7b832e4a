#pragma once
// The font's kept texts: texts of any length up to one memory block, named by two
// characters, that a load keeps for the save (QK and TK). They belong to the font, not
// to the configuration: a new configuration keeps them, a whole-font load drops them.
#include <cstdint>

#include "font/font_state.h"

struct Program;

namespace font {

// The longest kept text: one memory block.
inline constexpr uint32_t kLongestKeptText = 65520;

// The kept text of the name, or nullptr when there is none.
const KeptText* FindKeptText(const FontState& f, uint16_t name);
// The kept text of the name, made empty when there is none.
KeptText& KeptTextNamed(FontState& f, uint16_t name);
// Appends the byte, growing the block. False, with the text as it was, when the text is
// at its limit or memory is short.
bool AppendToKeptText(Program& p, KeptText& text, uint8_t byte);
// Makes the text the bytes given (none: the name is forgotten). False, with the text
// spoilt, when memory is short.
bool SetKeptText(Program& p, uint16_t name, const uint8_t* bytes, uint16_t count);
// Releases the text's block and marks it spoilt.
void SpoilKeptText(Program& p, KeptText& text);
// Forgets every kept text.
void DropKeptTexts(Program& p);

}  // namespace font
