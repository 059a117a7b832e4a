/*
 * Changes the page in force by swapping slot arrays, and answers questions about the whole font by
 * walking the pages. The walks run up to PagesKept and fetch slots through Page, which hides
 * whether a page is in force or waiting. Placeholder handling matters only to GlyphCount and
 * HoldsFont.
 */
#include "font/glyph_pages.h"

#include <algorithm>
#include <utility>

#include "font/character_store.h"
#include "program.h"

namespace font {

namespace {

bool PageHolds(const StorePage& page) {
  for (const StoreSlot& slot : page)
    if (slot.record != nullptr) return true;
  return false;
}

}  // namespace

size_t PagesKept(const CharacterStore& store) {
  // The list of waiting pages is empty until the first switch, so the page in force is counted
  // from its number.
  return std::max<size_t>(store.pages.size(), store.CurrentPage + size_t{1});
}

const StorePage& Page(const CharacterStore& store, size_t page) {
  return page == store.CurrentPage ? store.slots : store.pages[page];
}

StorePage& Page(CharacterStore& store, size_t page) {
  return page == store.CurrentPage ? store.slots : store.pages[page];
}

bool SwitchPage(Program& p, uint32_t page) {
  CharacterStore& store = p.font.store;
  if (page >= kMostPages) return false;
  if (page == store.CurrentPage) return true;
  const size_t needed = std::max<size_t>(page, store.CurrentPage) + 1;
  if (store.pages.size() < needed) store.pages.resize(needed);
  // Two swaps keep the entry of the page in force empty: the first parks the old page and takes
  // its empty entry, the second leaves that entry in the new page's place.
  std::swap(store.slots, store.pages[store.CurrentPage]);
  std::swap(store.slots, store.pages[page]);
  store.CurrentPage = static_cast<uint16_t>(page);
  // Must follow the swaps, since the current character still points at the old page's record.
  LoadCurrentRecord(p);
  return true;
}

uint32_t PageCount(const CharacterStore& store) {
  uint32_t count = 1;
  // Gaps count: characters on pages 0 and 3 alone give 4. A font with none gives 1.
  for (size_t page = 1; page < PagesKept(store); ++page)
    if (PageHolds(Page(store, page))) count = static_cast<uint32_t>(page + 1);
  return count;
}

bool HoldsMapping(const CharacterStore& store) {
  for (size_t page = 0; page < PagesKept(store); ++page)
    for (const StoreSlot& slot : Page(store, page))
      if (!slot.unicode.empty()) return true;
  return false;
}

bool IsPlainFont(const CharacterStore& store) {
  return store.CurrentPage == 0 && PageCount(store) == 1 && !HoldsMapping(store);
}

uint32_t GlyphCount(const Program& p) {
  const CharacterStore& store = p.font.store;
  uint32_t count = 0;
  for (size_t page = 0; page < PagesKept(store); ++page)
    for (const StoreSlot& slot : Page(store, page))
      if (slot.record != nullptr) ++count;
  return HoldsPlaceholder(p) ? count - 1 : count;
}

bool HoldsFont(const Program& p) {
  const CharacterStore& store = p.font.store;
  const bool placeholder = HoldsPlaceholder(p);
  for (size_t page = 0; page < PagesKept(store); ++page) {
    // The placeholder can only be code 0 of page 0, so only that scan starts at 1.
    const StorePage& slots = Page(store, page);
    // The first record not the placeholder answers: no need to count them all.
    for (size_t code = page == 0 && placeholder ? 1 : 0; code < slots.size(); ++code)
      if (slots[code].record != nullptr) return true;
  }
  return false;
}

std::optional<char32_t> FirstMappedCharacter(const std::u32string& mapping) {
  for (char32_t item : mapping)
    if (item != kSequenceMark) return item;
  return std::nullopt;
}

}  // namespace font
