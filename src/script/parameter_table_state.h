#pragma once
// The parameter table: named numeric values and named texts shared by scripts, screens
// and the program's working settings.
namespace script {

struct ParameterTable {};

}  // namespace script
