#pragma once
// The table of the font's character codes in the upper 18 rows.
struct Program;

namespace screens {

// Clears rows 1 to 18 and lists the 256 codes from column 8: one row per low
// hexadecimal digit, one column per high digit, " -- " for a code without a character.
void ListFontCodes(Program& p);

}  // namespace screens
