#pragma once
// The header at the start of every character record: the character's parameters in a
// fixed order. Byte 0 and the word after CH are spare and never touched.
#include <cstdint>

#include "font/font_state.h"

namespace font {

namespace header {
inline constexpr uint32_t CW = 1, CH = 3, TO = 7, LO = 9, PW = 11, XD = 12, YD = 13, DF = 14,
                          OR = 15, EP = 16, CharacterVariables = 18, DC = 38;
}  // namespace header

// Reads DF, OR, CW, CH, XD, YD, PW, EP, LO, TO, DC and the character variables into the
// working values (with LastColumn and LastRow).
void ReadCharacterHeader(const uint8_t* record, CurrentCharacter& c);
// Writes the same fields from the working values into the record.
void WriteCharacterHeader(uint8_t* record, const CurrentCharacter& c);

}  // namespace font
