#pragma once
// Readers of dot data bytes written as text, shared by the G statement of input sections
// and the hexadecimal character text file. Each fills dest[0 .. count - 1] from the input
// stream and stops early when at most one unread byte is left after a character.
#include <cstdint>

struct Program;

namespace transfer {

// Pairs of hexadecimal digits, the first the high half. Other characters between pairs
// are skipped; one after the first digit of a pair completes it with a low half of 0
// and is read again.
void ReadHexadecimalText(Program& p, uint8_t* dest, uint16_t count);
// Decimal numbers (modulo 256) separated by any characters that are not digits. A
// number in progress at the end is stored; a last character that is no digit is
// given back to the stream.
void ReadDecimalText(Program& p, uint8_t* dest, uint16_t count);
// Eight "0" or "1" a byte, the first the most significant bit. Another character ends a
// begun byte with zero bits and is read again; at the start of a byte it stores 0.
void ReadBinaryText(Program& p, uint8_t* dest, uint16_t count);

}  // namespace transfer
