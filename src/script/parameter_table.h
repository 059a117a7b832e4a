#pragma once
// Operations on the parameter table.
struct Program;

namespace script {

// Copies every working setting into the table (and the character variables to slots 1-5).
void CaptureParameters(Program& p);
// Copies the table back into the working settings, keeping the low 8 or 16 bits.
void ApplyParameters(Program& p);

}  // namespace script
