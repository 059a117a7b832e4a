#include "screens/whole_font_lines.h"

#include <algorithm>
#include <vector>

#include "console/console_helpers.h"
#include "font/glyph_pages.h"
#include "program.h"

namespace screens {

namespace {

constexpr size_t kPageLineWidth = 72;
constexpr std::string_view kCut = "...";

// Each single code point, and each sequence with its code points joined by +.
std::vector<std::string> MappingItems(const std::u32string& mapping) {
  std::vector<std::string> items;
  bool inSequence = false;
  for (char32_t item : mapping) {
    if (item == font::kSequenceMark) {
      inSequence = true;
      items.emplace_back();
      continue;
    }
    std::string& text = inSequence ? items.back() : items.emplace_back();
    if (!text.empty()) text += "+";
    text += console::UnicodeText(item);
  }
  std::erase(items, std::string{});
  return items;
}

}  // namespace

std::string PageText(const font::CharacterStore& store) {
  const uint32_t last = std::max<uint32_t>(font::PageCount(store) - 1, store.CurrentPage);
  if (last == 0) return "0, the only page";
  return std::to_string(store.CurrentPage) + " of pages 0-" + std::to_string(last);
}

std::string MappingText(const std::u32string& mapping, size_t width) {
  const std::vector<std::string> items = MappingItems(mapping);
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string separator = text.empty() ? "" : ", ";
    // Room for the item, and unless it is the last one, for the cut after it.
    const size_t after = i + 1 < items.size() ? 2 + kCut.size() : 0;
    if (text.size() + separator.size() + items[i].size() + after > width) {
      text += separator + std::string(kCut);
      break;
    }
    text += separator + items[i];
  }
  return text.substr(0, width);
}

std::string CodePageLine(const Program& p) {
  std::string line = " Page " + PageText(p.font.store) + ".";
  if (!font::HoldsMapping(p.font.store)) return line;
  const uint8_t code = p.font.current.CurrentCode;
  const std::u32string& mapping = p.font.store.slots[code].unicode;
  line += "  Code " + console::CodeText(p, code);
  if (!font::FirstMappedCharacter(mapping)) return line + " has no mapping.";
  line += " maps to ";
  return line + MappingText(mapping, kPageLineWidth - std::min(line.size(), kPageLineWidth));
}

}  // namespace screens
