#pragma once
// A line of text drawn with the font's characters, as a picture of dots.
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/screen_picture.h"

struct Program;

namespace batch {

enum class PreviewDot : uint8_t { Paper, Ink, Missing };

struct PreviewDots {
  int width = 0, height = 0;
  std::vector<PreviewDot> dots;  // row by row
};

// With Unicode mappings, each UTF-8 character of the text is drawn with the glyph that
// maps to it, on any page, or as a missing one; without, each byte of the text is a code
// of the page in force. A character is drawn with its top TO dots above the
// common baseline, then the pen moves on by its width CW, or with endPoint by EP (the
// character then standing LO dots right of the pen). A code without a character is the
// outline of the font cell FW x FH (BL dots of it above the baseline), and the pen moves
// on by FW. False when the picture would exceed the given number of dots.
bool DrawTextPreview(Program& p, std::string_view text, bool endPoint, uint64_t mostDots, PreviewDots& out);
// Each dot as scale x scale pixels: paper white, ink black, missing characters red.
void PreviewPicture(const PreviewDots& dots, int scale, frontend::ScreenPicture& out);

inline constexpr uint32_t kPaperColour = 0xFFFFFF, kInkColour = 0x000000, kMissingColour = 0xE00000;

}  // namespace batch
