#pragma once
// The entries of the configuration parameters: files, display, mouse and colours.
#include <cstdint>

struct Program;

namespace screens {

// Carries out the two-letter code when it names a configuration parameter (CF, FI, FO,
// HD, AA, YS, MS, MF, GA, QP, Q0 to Q6, CP); false otherwise.
bool ConfigurationEntry(Program& p, uint16_t code);

}  // namespace screens
