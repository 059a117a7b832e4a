#pragma once
// Byte-at-a-time reading for the text readers, and the one way the output statements
// send bytes, which notes a failed write for the report at the end of a save.
#include <cstdint>
#include <string_view>

#include "program.h"
#include "transfer/font_streams.h"

namespace transfer {

// The next byte of the input stream. Inline, as the text readers and the script's byte
// statements take most bytes of a text font one at a time.
inline uint8_t ReadInputByte(Program& p) {
  if (BytesInWindow(p) > 0) {
    const uint8_t byte = *WindowBytes(p);
    TakeFromWindow(p, 1);
    return byte;
  }
  uint8_t byte = 0;
  ReadInputBytes(p, &byte, 1);
  return byte;
}
// True while at least one byte of the input is unread.
inline bool InputLeft(const Program& p) { return InputPosition(p) < p.transfer.input.InputFileSize; }
// Makes the byte just read the next one again: inside the window only the offset moves.
inline void StepBackInput(Program& p) {
  FontInputStream& in = p.transfer.input;
  if (in.buffer != nullptr && in.WindowOffset > 0) {
    in.InputStatus = 0;
    --in.WindowOffset;
    return;
  }
  SeekInput(p, static_cast<int32_t>(static_cast<uint32_t>(InputPosition(p)) - 1u));
}

// Sends the bytes through EmitBytes, in pieces of at most 65,535, and remembers in
// OutputFailed when the output stream reports an error: the bytes that do not go straight
// into the output buffer.
void EmitInPieces(Program& p, const uint8_t* bytes, uint32_t count);
// Sends the bytes as EmitInPieces does. Inline, as output statements send most bytes in
// texts of a few that fit in the output buffer.
inline void SendBytes(Program& p, const uint8_t* bytes, uint32_t count) {
  if (p.transfer.EmitTarget == ToFile && AppendToOutputBuffer(p, bytes, count)) return;
  EmitInPieces(p, bytes, count);
}
inline void SendText(Program& p, std::string_view text) {
  SendBytes(p, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
}
// Moves the output to the position after writing what is buffered; a failure is noted.
void MoveOutput(Program& p, int32_t position);

}  // namespace transfer
