#pragma once
// The script's expressions: 32-bit integers computed strictly from left to right.
#include <cstdint>

struct Program;

namespace script {

// The value 0 to 255 of two hexadecimal characters. The characters are not checked:
// each is upper-cased, 7 is taken off a code above "9", and its low four bits count.
uint8_t HexPairValue(uint8_t c1, uint8_t c2);

// Reads one expression of the script at the cursor and returns its value; the cursor is
// left on the character that ended it (or at the end of the script). Names found in the
// table are rewritten in place as references to their slots.
int32_t EvaluateExpression(Program& p);

}  // namespace script
