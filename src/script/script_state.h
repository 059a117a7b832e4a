#pragma once
// The parameter table and the loaded script's state. Filled in by the configuration
// language's own files.
#include <cstdint>

namespace script {

struct ParameterTable {};
struct ScriptState {};

}  // namespace script
