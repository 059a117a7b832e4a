#include "script/program_values.h"

#include "font/character_store.h"
#include "program.h"

namespace script {

namespace {

bool FontHeld(const Program& p) {
  const auto& slots = p.font.store.slots;
  for (size_t code = 0; code < slots.size(); ++code)
    if (slots[code].record != nullptr && (code != 0 || !font::HoldsPlaceholder(p))) return true;
  return false;
}

}  // namespace

int32_t ProgramValue(const Program& p, ParameterName name) {
  if (name == kFontHeldName) return FontHeld(p) ? 1 : 0;
  if (name == kPlaceholderName) return font::HoldsPlaceholder(p) ? 1 : 0;
  return 0;
}

}  // namespace script
