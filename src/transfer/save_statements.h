#pragma once
// The statements of output and print sections that send bytes or choose characters:
// the output data statements B, D, H, I, Q, S, U, W and Y, C (NextCharacter), G
// (PutCharacterData), and P, which moves the output or sets the printer count.
struct Program;

namespace script {
struct DecodedStatement;
}

namespace transfer {

// An output data statement at the cursor: its bytes go out through EmitBytes (QK sends a
// kept text and sets EE).
void ExecuteOutputDataStatement(Program& p);
// The same statement, run before and kept decoded.
void ExecuteDecodedOutputData(Program& p, const script::DecodedStatement& d);
// "C," and a code selects that character (EE 1 when it has none); "C" alone selects the
// first character from code CC on, and ends with CC 0 and EE 1 after the last.
void NextCharacter(Program& p);
// "G", flags, start and count: sends the current character's dot data bytes.
void PutCharacterData(Program& p);
void PutDecodedCharacterData(Program& p, const script::DecodedStatement& d);
// "P" and a position in an output section: later bytes land there.
void SeekOutputStatement(Program& p);
// "P" and a count in a print section: PrinterCount takes the value.
void SetPrinterCountStatement(Program& p);

}  // namespace transfer
