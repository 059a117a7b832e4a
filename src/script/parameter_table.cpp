#include "script/parameter_table.h"

#include "program.h"

namespace script {

// Placeholders until the table's slots exist.
void CaptureParameters(Program&) {}
void ApplyParameters(Program&) {}

}  // namespace script
