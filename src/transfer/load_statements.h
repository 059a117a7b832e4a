#pragma once
// The statements that input sections carry out in a form of their own: C begins a
// character, G reads its dot data, P moves the input.
struct Program;

namespace transfer {

// "C" or "C," and the code: the character of code CC is created blank with the geometry
// the table holds, or continued when this load has begun it already.
void BeginCharacter(Program& p);
// "G", flag letters, and optionally start and count: fills the current character's dot
// data from the input, raw or as hexadecimal, decimal or binary text.
void GetCharacterData(Program& p);
// "P" and a position: the input continues at that byte.
void SeekInputStatement(Program& p);

}  // namespace transfer
