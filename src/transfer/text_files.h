#pragma once
// The current character as a plain text file: a matrix of "1" and "0" (item 7), of "X"
// and blanks (item 8), or its dot data bytes in hexadecimal (item 9). The character keeps
// its geometry; the file supplies or receives dots or dot bytes only.
#include <cstdint>

struct Program;

namespace transfer {

// Items 7, 8 and 9 of both screens.
inline constexpr uint8_t kOnesAndZerosItem = 7;
inline constexpr uint8_t kCrossesItem = 8;
inline constexpr uint8_t kHexadecimalItem = 9;

// Reads the current character's dots or bytes from the open input stream.
void LoadCharacterText(Program& p, uint8_t item);
// Writes the current character to the output stream.
void SaveCharacterText(Program& p, uint8_t item);

}  // namespace transfer
