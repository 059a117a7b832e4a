#pragma once
// A font cut down to one page of glyphs selected from all of its pages.
#include <array>
#include <optional>

#include "font/mapped_glyphs.h"

struct Program;

namespace font {

using GlyphSelection = std::array<std::optional<GlyphPlace>, 256>;

// The font becomes page 0 alone: code c holds the glyph selected for it with that glyph's
// mapping (a copy of it where one glyph serves several codes), or nothing; every other
// glyph is released. The current code's record is then the new one, or none. False, with
// nothing changed, when memory is short for the copies.
bool KeepSelectedGlyphs(Program& p, const GlyphSelection& selection);

}  // namespace font
