#include "transfer/code_page_conversion.h"

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/glyph_pages.h"
#include "font/selected_glyphs.h"
#include "program.h"
#include "transfer/current_character_fallback.h"

namespace transfer {

namespace {

void MapByCodePage(Program& p, const CodePageTable& characters) {
  font::StorePage& slots = font::Page(p.font.store, 0);
  const bool placeholder = font::HoldsPlaceholder(p);
  for (size_t code = 0; code < slots.size(); ++code) {
    if (slots[code].record == nullptr || characters[code] == kNoCharacter) continue;
    if (code == 0 && placeholder) continue;
    slots[code].unicode = std::u32string(1, characters[code]);
  }
}

// A notice that part of the font was left out, as FC gives one.
void ReportMissingCodes(Program& p, uint32_t missing) {
  const bool one = missing == 1;
  console::Write(p, std::to_string(missing) + (one ? " code has" : " codes have") + " no glyph in the font.");
  p.platform.noticeOfLoss = true;
  console::WaitForReturn(p);
  p.platform.noticeOfLoss = false;
}

void SelectByCodePage(Program& p, const CodePageTable& characters) {
  const font::CharacterStore& store = p.font.store;
  const auto glyphs = font::MappedGlyphs(store);
  const font::StorePage& zero = font::Page(store, 0);
  font::GlyphSelection selection;
  uint32_t missing = 0;
  for (size_t code = 0; code < selection.size(); ++code) {
    const char32_t character = characters[code];
    if (character == kNoCharacter) continue;
    const auto found = glyphs.find(character);
    if (zero[code].record != nullptr && font::MapsCharacter(zero[code].unicode, character)) {
      selection[code] = font::GlyphPlace{0, static_cast<uint8_t>(code)};
    } else if (found != glyphs.end()) {
      selection[code] = found->second;
    } else {
      ++missing;
      console::WriteLine(p, "code 0x" + console::HexByteText(static_cast<uint32_t>(code)) + " (" +
                                console::UnicodeText(character) + ") has no glyph");
    }
  }
  if (!font::KeepSelectedGlyphs(p, selection)) {
    console::ReportMemoryShortage(p, "m13:");
    return;
  }
  if (!font::SelectCharacter(p, p.font.current.CurrentCode)) EnsureCurrentCharacter(p);
  if (missing != 0) ReportMissingCodes(p, missing);
}

}  // namespace

void ConvertByCodePage(Program& p) {
  const CodePage& page = p.transfer.codePage;
  if (page.name.empty()) return;
  if (font::HoldsMapping(p.font.store))
    SelectByCodePage(p, page.characters);
  else
    MapByCodePage(p, page.characters);
}

}  // namespace transfer
