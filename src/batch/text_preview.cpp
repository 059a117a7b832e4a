#include "batch/text_preview.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "font/character_store.h"
#include "font/dots.h"
#include "font/glyph_pages.h"
#include "font/mapped_glyphs.h"
#include "platform/utf8_decoder.h"
#include "program.h"

namespace batch {

namespace {

// Where each code of the text goes: its box relative to the baseline and the pen.
struct Placement {
  bool present = false;
  int64_t left = 0, top = 0;  // top: dots above the baseline
  int64_t width = 0, height = 0;
  int64_t advance = 0;
};

Placement Place(Program& p, const std::optional<font::GlyphPlace>& glyph, bool endPoint) {
  Placement at;
  if (glyph && font::SwitchPage(p, glyph->page) && font::SelectCharacter(p, glyph->code)) {
    const font::CurrentCharacter& c = p.font.current;
    at = {true, endPoint ? c.LO : 0, c.TO, c.CW, c.CH, endPoint ? c.EP : c.CW};
  } else {
    const font::FontCell& cell = p.font.cell;
    at = {false, 0, cell.BL, std::max<int64_t>(cell.FW, 1), std::max<int64_t>(cell.FH, 1),
          std::max<int64_t>(cell.FW, 1)};
  }
  return at;
}

// The glyph of each character of the text: with mappings, the glyph mapped to each UTF-8
// character, on whatever page, or none; without, each byte's code on the page in force.
std::vector<std::optional<font::GlyphPlace>> TextGlyphs(const Program& p, std::string_view text) {
  std::vector<std::optional<font::GlyphPlace>> glyphs;
  const font::CharacterStore& store = p.font.store;
  if (!font::HoldsMapping(store)) {
    for (const char ch : text) glyphs.push_back(font::GlyphPlace{store.CurrentPage, static_cast<uint8_t>(ch)});
    return glyphs;
  }
  const auto mapped = font::MappedGlyphs(store);
  platform::Utf8Decoder decoder;
  for (const char ch : text) {
    char32_t character = 0;
    if (!platform::DecodeUtf8(decoder, static_cast<uint8_t>(ch), character)) continue;
    const auto found = mapped.find(character);
    glyphs.push_back(found == mapped.end() ? std::nullopt : std::optional(found->second));
  }
  return glyphs;
}

}  // namespace

bool DrawTextPreview(Program& p, std::string_view text, bool endPoint, uint64_t mostDots, PreviewDots& out) {
  const uint16_t savedPage = p.font.store.CurrentPage;
  const uint8_t savedCode = p.font.current.CurrentCode;
  const auto restore = [&] {
    font::SwitchPage(p, savedPage);
    font::SelectCharacter(p, savedCode);
  };
  const std::vector<std::optional<font::GlyphPlace>> glyphs = TextGlyphs(p, text);
  std::vector<Placement> places;
  int64_t pen = 0, left = 0, right = 0, above = 0, below = 0;
  for (const std::optional<font::GlyphPlace>& glyph : glyphs) {
    Placement at = Place(p, glyph, endPoint);
    at.left += pen;
    pen += at.advance;
    left = std::min(left, at.left);
    right = std::max({right, at.left + at.width, pen});
    above = std::max(above, at.top);
    below = std::max(below, at.height - at.top);
    places.push_back(at);
  }
  const int64_t width = right - left, height = above + below;
  if (width <= 0 || height <= 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > mostDots) {
    restore();
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.dots.assign(static_cast<size_t>(width * height), PreviewDot::Paper);
  auto dot = [&](int64_t x, int64_t y) -> PreviewDot& {
    return out.dots[static_cast<size_t>((y + above) * width + x - left)];
  };
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Placement& at = places[i];
    if (!at.present) {
      for (int64_t x = 0; x < at.width; ++x) dot(at.left + x, -at.top) = dot(at.left + x, at.height - 1 - at.top) = PreviewDot::Missing;
      for (int64_t y = 0; y < at.height; ++y) dot(at.left, y - at.top) = dot(at.left + at.width - 1, y - at.top) = PreviewDot::Missing;
      continue;
    }
    font::SwitchPage(p, glyphs[i]->page);
    font::SelectCharacter(p, glyphs[i]->code);
    for (int64_t y = 0; y < at.height; ++y)
      for (int64_t x = 0; x < at.width; ++x)
        if (font::GetDot(p, static_cast<uint16_t>(x), static_cast<uint16_t>(y))) dot(at.left + x, y - at.top) = PreviewDot::Ink;
  }
  restore();
  return true;
}

void PreviewPicture(const PreviewDots& dots, int scale, frontend::ScreenPicture& out) {
  out.width = dots.width * scale;
  out.height = dots.height * scale;
  out.rgb.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), kPaperColour);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const PreviewDot d = dots.dots[static_cast<size_t>(y / scale * dots.width + x / scale)];
      if (d != PreviewDot::Paper) out.rgb[static_cast<size_t>(y) * out.width + x] = d == PreviewDot::Ink ? kInkColour : kMissingColour;
    }
}

}  // namespace batch
