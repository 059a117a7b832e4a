#include "transfer/stream_io.h"

#include <algorithm>

#include "program.h"
#include "transfer/emit_bytes.h"
#include "transfer/font_streams.h"

namespace transfer {

namespace {
constexpr uint32_t kMaxEmitCount = 0xFFFF;

void NoteOutputStatus(Program& p) {
  if (p.transfer.EmitTarget == ToFile && p.transfer.output.OutputStatus != 0) {
    p.transfer.run.OutputFailed = true;
  }
}

}  // namespace

// To the printer, or through EmitBytes when the buffer must be written first. Out of
// line, so that the usual case stays a few instructions.
void EmitInPieces(Program& p, const uint8_t* bytes, uint32_t count) {
  while (count > 0) {
    const uint16_t piece = static_cast<uint16_t>(std::min(count, kMaxEmitCount));
    EmitBytes(p, bytes, piece);
    NoteOutputStatus(p);
    bytes += piece;
    count -= piece;
  }
}

void MoveOutput(Program& p, int32_t position) {
  FlushAndSeekOutput(p, position);
  if (p.transfer.output.OutputStatus != 0) p.transfer.run.OutputFailed = true;
}

}  // namespace transfer
