/*
 * Reduces a font's glyph store to a single page built from a selection of glyphs. The new page is
 * assembled beside the old ones and replaces them only after each allocation has succeeded, so the
 * failure path has just the fresh copies to release.
 */
#include "font/selected_glyphs.h"

#include <algorithm>
#include <set>
#include <utility>

#include "font/character_store.h"
#include "font/glyph_pages.h"
#include "program.h"

namespace font {

namespace {

using PlaceKey = std::pair<uint16_t, uint8_t>;

void FreeBlocks(Program& p, std::array<StoreSlot, 256>& slots) {
  for (StoreSlot& slot : slots) platform::FreeBlock(p.platform.memory, slot.record, slot.size);
}

}  // namespace

bool KeepSelectedGlyphs(Program& p, const GlyphSelection& selection) {
  CharacterStore& store = p.font.store;
  // A glyph's record goes to the first code that selects it, a copy to every later one;
  // the copies are made first, so that a shortage changes nothing.
  StorePage kept{};
  std::set<PlaceKey> taken;
  for (size_t code = 0; code < kept.size(); ++code) {
    if (!selection[code]) continue;
    const PlaceKey key{selection[code]->page, selection[code]->code};
    // The first code to select a glyph is passed over here and served by the second loop: if codes
    // 65 and 97 select the same glyph, 97 gets the copy and 65 the record itself.
    if (taken.insert(key).second) continue;
    const StoreSlot& source = Page(store, key.first)[key.second];
    uint8_t* copy = platform::AllocateBlock(p.platform.memory, source.size);
    if (copy == nullptr) {
      FreeBlocks(p, kept);
      return false;
    }
    std::copy(source.record, source.record + source.size, copy);
    kept[code] = {copy, source.size, source.unicode};
  }
  taken.clear();
  for (size_t code = 0; code < kept.size(); ++code) {
    if (!selection[code]) continue;
    const PlaceKey key{selection[code]->page, selection[code]->code};
    if (!taken.insert(key).second) continue;
    StoreSlot& source = Page(store, key.first)[key.second];
    kept[code] = std::move(source);
    // The kept page now owns this block, so the old slot is emptied before the loop below releases
    // what the old pages still hold.
    source = StoreSlot{};
  }
  for (size_t page = 0; page < PagesKept(store); ++page) FreeBlocks(p, Page(store, page));
  store.slots = std::move(kept);
  store.pages.clear();
  store.CurrentPage = 0;
  store.ZeroIsPlaceholder = false;
  LoadCurrentRecord(p);
  return true;
}

}  // namespace font
