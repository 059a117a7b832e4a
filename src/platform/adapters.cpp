#include "platform/adapters.h"

#include <array>

#include "platform/platform.h"

namespace platform {

namespace {

constexpr std::array<std::string_view, 10> kAdapterNames{
    "CGA", "MCGA", "EGA", "EGA64", "EGAMono", "IBM8514", "HercMono", "ATT400", "VGA", "PC3270"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view AdapterName(int16_t adapter) {
  if (adapter < 1 || adapter > 10) return "NONE";
  return kAdapterNames[static_cast<size_t>(adapter - 1)];
}

bool AdapterFromName(std::string_view name, int16_t& adapter) {
  if (SameLetters(name, "NONE")) {
    adapter = kAdapterNone;
    return true;
  }
  for (size_t i = 0; i < kAdapterNames.size(); ++i) {
    if (SameLetters(name, kAdapterNames[i])) {
      adapter = static_cast<int16_t>(i + 1);
      return true;
    }
  }
  return false;
}

}  // namespace platform
