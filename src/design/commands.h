#pragma once
// The design screen's keys and commands, as tables from key to action: the extended
// keys, the first letters and the two-letter commands of the command line.
#include <cstdint>

struct Program;

namespace design {

// The extended key with this scan code (the code after a 0).
void RunExtendedKey(Program& p, uint8_t scan);
// A key (upper case, not a digit) while no first letter is pending.
void RunFirstKey(Program& p, uint8_t k);
// A key (upper case, not a digit) while a first letter is pending: Esc cancels, a sign
// is taken, any other key is the second letter.
void RunSecondKey(Program& p, uint8_t k);

}  // namespace design
