#pragma once
// Numbers typed on the parameter screens: a whole line, or a single key.
#include <cstdint>
#include <string_view>

struct Program;

namespace screens {

// Converts an entry to a 32-bit signed number: leading blanks, one optional sign, then
// decimal digits or "$" and hexadecimal digits. False for anything else, an empty text or
// a value outside the 32-bit signed range.
bool ParseNumber(std::string_view text, int32_t& value);

// Reads a line of at most 80 characters and converts it.
bool ReadLineNumber(Program& p, int32_t& value);

// Reads one key (an extended key is read whole and is no number), shows it when echo is
// set, ends the line so that what follows stands on a line of its own, and converts it.
bool ReadKeyNumber(Program& p, bool echo, int32_t& value);

// Reads one key; an extended key is read whole and gives 0.
uint8_t ReadPlainKey(Program& p);

}  // namespace screens
