#include "transfer/emit_bytes.h"

#include "program.h"
#include "transfer/font_streams.h"
#include "transfer/printer_port.h"

namespace transfer {

void EmitBytes(Program& p, const uint8_t* source, uint16_t count) {
  if (count == 0) return;
  TransferState& t = p.transfer;
  if (t.EmitTarget == ToFile) {
    WriteOutputBytes(p, source, count);
  } else if (t.EmitTarget == ToPrinter) {
    SendToPrinter(p, source, count);
    t.PrinterCount = static_cast<int32_t>(static_cast<uint32_t>(t.PrinterCount) + count);
  }
}

}  // namespace transfer
