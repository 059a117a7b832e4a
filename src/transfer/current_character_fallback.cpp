#include "transfer/current_character_fallback.h"

#include "font/character_store.h"
#include "font/reshape.h"
#include "program.h"

namespace transfer {

void EnsureCurrentCharacter(Program& p) {
  const font::CurrentCharacter& c = p.font.current;
  const font::CharacterStore& store = p.font.store;
  if (c.record != nullptr && store.slots[c.CurrentCode].record != nullptr) return;
  // The current code may still have a character of its own when the record released
  // was another code's (the table's CC had moved the code on).
  if (font::SelectCharacter(p, c.CurrentCode)) return;
  for (int code = 0; code < 256; ++code) {
    if (font::SelectCharacter(p, static_cast<uint8_t>(code))) return;
  }
  p.font.current.CurrentCode = 0;
  if (font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0)) font::CreatePlaceholderCharacter(p);
}

}  // namespace transfer
