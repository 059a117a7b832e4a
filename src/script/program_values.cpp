/*
 * Answers reads of the program's own names from the font's current state, takes assignments to GP,
 * and makes decoded forms stale when a slot hides such a name.
 */
#include "script/program_values.h"

#include "font/character_store.h"
#include "font/glyph_pages.h"
#include "program.h"
#include "script/script_text.h"

namespace script {

int32_t ProgramValue(const Program& p, ParameterName name) {
  if (name == kFontHeldName) return font::HoldsFont(p) ? 1 : 0;
  if (name == kPageName) return p.font.store.CurrentPage;
  if (name == kPageCountName) return static_cast<int32_t>(font::PageCount(p.font.store));
  if (name == kPlaceholderName) return font::HoldsPlaceholder(p) ? 1 : 0;
  if (name == kMappingName) return font::HoldsMapping(p.font.store) ? 1 : 0;
  return 0;
}

bool SetProgramValue(Program& p, ParameterName name, int32_t value) {
  if (name != kPageName) return false;
  // A negative value is dropped but still counts as taken; cast, -1 would ask for page 4294967295.
  if (value >= 0) font::SwitchPage(p, static_cast<uint32_t>(value));
  return true;
}

void NoteSlotNamed(Program& p, ParameterName name) {
  if (IsProgramValue(name)) NoteScriptWritten(p.script);
}

}  // namespace script
