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

// "GP": the glyph page in force (codes 256 x GP to 256 x GP + 255 of the font); assigning
// it puts another page in force, as far as 255. "PN": the pages the font fills, 1 up to
// 256 glyphs, 2 up to 512, and so on.
inline constexpr ParameterName kPageName = ToParameterName('G', 'P');
inline constexpr ParameterName kPageCountName = ToParameterName('P', 'N');
// "UM": 1 when any code of any page has a Unicode mapping, else 0.
inline constexpr ParameterName kMappingName = ToParameterName('U', 'M');

// Whether the program offers a value under the name. Inline: the one-pass reading of an
// expression asks it for every name it does not find.
inline bool IsProgramValue(ParameterName name) {
  return name == kFontHeldName || name == kPlaceholderName || name == kPageName || name == kPageCountName ||
         name == kMappingName;
}
// The program's value of the name; 0 for a name it does not offer.
int32_t ProgramValue(const Program& p, ParameterName name);
// An assignment to a name the program takes itself (GP): true when so taken, and no slot
// is made for the name. A page beyond the last is not put in force.
bool SetProgramValue(Program& p, ParameterName name, int32_t value);
// A slot has taken the name. When the program offers a value under it, that value is
// hidden from now on, so what was decoded reading it is made again (the decoded forms
// read it without a search of the table: decoded_expressions.h).
void NoteSlotNamed(Program& p, ParameterName name);

}  // namespace script
