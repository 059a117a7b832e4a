#pragma once
// What a load does with the code page in force (p.transfer.codePage).
struct Program;

namespace transfer {

// Nothing without a code page. A font without any Unicode mapping gets, for each code of
// page 0 that holds a character, the code page's character as its mapping. A font with
// mappings becomes a font of the code page's 256 codes: code c holds the glyph that maps
// to the page's character for c (its own when it does; else the first, page by page), and
// the rest of the font goes. Each code whose character no glyph has is named on a line
// of its own; a notice that part of the font was left out follows them.
void ConvertByCodePage(Program& p);

}  // namespace transfer
