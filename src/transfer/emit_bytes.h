#pragma once
// The one sink of every output statement: the output font stream or the printer.
#include <cstdint>

struct Program;

namespace transfer {

// With EmitTarget ToFile the bytes go to the output stream; with ToPrinter to the
// printer, one byte at a time, counted in PrinterCount; any other target drops them.
void EmitBytes(Program& p, const uint8_t* source, uint16_t count);

}  // namespace transfer
