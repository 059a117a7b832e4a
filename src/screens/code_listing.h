#pragma once
// The table of the font's character codes in the upper 18 rows.
struct Program;

namespace screens {

// Clears rows 1 to 18 and lists the 256 codes of the page in force from column 8: one
// row per low hexadecimal digit, one column per high digit, " -- " for a code without a
// character. A font of more pages or with mappings has the page line on row 2; with
// mappings each entry is followed by the code's first mapped character and the table
// takes the whole width.
void ListFontCodes(Program& p);

}  // namespace screens
