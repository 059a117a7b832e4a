#pragma once
// Byte-at-a-time reading for the text readers, and the one way the output statements
// send bytes, which notes a failed write for the report at the end of a save.
#include <cstdint>
#include <string_view>

struct Program;

namespace transfer {

// The next byte of the input stream.
uint8_t ReadInputByte(Program& p);
// True while at least one byte of the input is unread.
bool InputLeft(Program& p);
// Makes the byte just read the next one again.
void StepBackInput(Program& p);

// Sends the bytes through EmitBytes, in pieces of at most 65,535, and remembers in
// OutputFailed when the output stream reports an error.
void SendBytes(Program& p, const uint8_t* bytes, uint32_t count);
void SendText(Program& p, std::string_view text);
// Moves the output to the position after writing what is buffered; a failure is noted.
void MoveOutput(Program& p, int32_t position);

}  // namespace transfer
