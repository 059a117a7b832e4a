#pragma once
// The built-in parameters that loading, saving and printing read and set: CC, CW, CH,
// DL, DC, EE, FS (and FP, which the section runner sets), named by their slots.
#include <cstdint>

#include "script/parameter_table_state.h"

struct Program;

namespace transfer {

inline constexpr script::ParameterName kParameterCC = script::NumericReference(script::kSlotCC);
inline constexpr script::ParameterName kParameterCW = script::NumericReference(script::kSlotCW);
inline constexpr script::ParameterName kParameterCH = script::NumericReference(script::kSlotCH);
inline constexpr script::ParameterName kParameterDL = script::NumericReference(script::kSlotDL);
inline constexpr script::ParameterName kParameterDC = script::NumericReference(script::kSlotDC);
inline constexpr script::ParameterName kParameterEE = script::NumericReference(script::kSlotEE);
inline constexpr script::ParameterName kParameterFS = script::NumericReference(script::kSlotFS);

// The value of a numeric parameter, 0 when there is none of that name.
int32_t NumericParameter(Program& p, script::ParameterName name);

}  // namespace transfer
