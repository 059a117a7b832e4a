#pragma once
// The printer as the program uses it. The bytes of a job go to the printer target
// without ever holding the program: every wait for the printer (bytes it does not take,
// a command that does not end) is bounded, says on the screen what it waits for, and
// ends on Esc. A failure stops the job; the end of the job shows what a command wrote
// last and reports a failure with the target and its reason.
#include <cstdint>

struct Program;

namespace transfer {

// Sends the bytes of the job, opening the target at the first of them.
void SendToPrinter(Program& p, const uint8_t* bytes, uint16_t count);
// True once the job has failed (or a wait for it was stopped).
bool PrinterJobFailed(const Program& p);
// Ends the job: the target's input ends, a command is waited for (and ended when the
// wait is stopped), and the last lines of its output and a failure are shown before a
// wait for Return. The next byte starts a new job.
void EndPrinterJob(Program& p);

}  // namespace transfer
