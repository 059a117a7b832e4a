#pragma once
// Values the program offers scripts under names of their own, read-only: a name that no
// parameter slot holds is looked up here before it reads as 0. A script that assigns
// such a name makes it a variable of its own, which then hides the program's value.
#include <cstdint>

#include "script/parameter_table_state.h"

struct Program;

namespace script {

// "LF": 1 while memory holds a font (a character other than the program's blank
// placeholder at code 0), else 0. N sections keep a loaded font's values with it:
// 'A:CW=CW-8*LF+8;' leaves CW as it is when a font is held and makes it 8 otherwise.
inline constexpr ParameterName kFontHeldName = ToParameterName('L', 'F');
// "ZP": 1 while code 0 holds that placeholder, which is no character of the font.
inline constexpr ParameterName kPlaceholderName = ToParameterName('Z', 'P');

// The program's value of the name; 0 for a name it does not offer.
int32_t ProgramValue(const Program& p, ParameterName name);

}  // namespace script
