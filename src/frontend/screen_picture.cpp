#include "frontend/screen_picture.h"

#include <array>

#include "platform/palettes.h"
#include "text_glyphs.h"

namespace frontend {

namespace {

constexpr int kGlyphWidth = 8, kGlyphHeight = 16;
// The PC's cursor: an underline over the cell's last two pixel rows.
constexpr int kCursorTop = kGlyphHeight - 2;

}  // namespace

// Colour and monochrome text alike show the attribute's colours: the foreground its low
// four bits, the background the next three (the blink bit is not shown).
void PictureOfTextScreen(const platform::TextConsole& c, bool showCursor, ScreenPicture& out) {
  out.width = platform::kScreenColumns * kGlyphWidth;
  out.height = platform::kScreenRows * kGlyphHeight;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell& cell = platform::CellAt(c, column, row);
      const uint32_t foreground = platform::PcColour(static_cast<uint8_t>(cell.attribute & 0x0F));
      const uint32_t background =
          platform::PcColour(static_cast<uint8_t>((cell.attribute >> 4) & 0x07));
      const bool cursorHere = showCursor && column == c.cursorColumn && row == c.cursorRow;
      const auto& glyph = kTextGlyphs[cell.character];
      for (int y = 0; y < kGlyphHeight; ++y) {
        const bool cursorRow = cursorHere && y >= kCursorTop;
        uint32_t* pixel = &out.rgb[static_cast<size_t>((row - 1) * kGlyphHeight + y) * out.width +
                                   (column - 1) * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x) {
          const bool lit = cursorRow || (glyph[y] & (0x80 >> x)) != 0;
          pixel[x] = lit ? foreground : background;
        }
      }
    }
  }
}

void PictureOfGraphics(const platform::GraphicsSurface& g, ScreenPicture& out) {
  out.width = g.width;
  out.height = g.height;
  out.rgb.resize(g.pixels.size());
  // Every pixel value is one byte: its colour is looked up once.
  std::array<uint32_t, 256> shown{};
  for (size_t value = 0; value < shown.size(); ++value)
    shown[value] = platform::ShownColour(g, static_cast<uint8_t>(value));
  for (size_t i = 0; i < g.pixels.size(); ++i) out.rgb[i] = shown[g.pixels[i]];
}

}  // namespace frontend
