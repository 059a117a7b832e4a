#pragma once
// The built-in parameters that loading, saving and printing read and set: CC, DL, DC,
// EE, FS (and FP, which the section runner sets).
#include <cstdint>

#include "script/parameter_table_state.h"

struct Program;

namespace transfer {

inline constexpr script::ParameterName kParameterCC = script::ToParameterName('C', 'C');
inline constexpr script::ParameterName kParameterDL = script::ToParameterName('D', 'L');
inline constexpr script::ParameterName kParameterDC = script::ToParameterName('D', 'C');
inline constexpr script::ParameterName kParameterEE = script::ToParameterName('E', 'E');
inline constexpr script::ParameterName kParameterFS = script::ToParameterName('F', 'S');

// The value of a numeric parameter, 0 when there is none of that name.
int32_t NumericParameter(Program& p, script::ParameterName name);

}  // namespace transfer
