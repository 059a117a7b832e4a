#pragma once
// Keeps a character current after the current one's record was released.
struct Program;

namespace transfer {

// When no record is current, or the current code has none: selects the current code's
// character when it has one, else the first code that has a character, or creates a
// blank character at code 0 when none has.
void EnsureCurrentCharacter(Program& p);

}  // namespace transfer
