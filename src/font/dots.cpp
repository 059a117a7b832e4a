/*
 * Passes single-dot reads and writes on to the dot access helpers; a write to the current
 * character is also reported through NoteDotsChanged, a target write is not.
 */
#include "font/dots.h"

#include "font/character_store.h"
#include "font/dot_access.h"
#include "program.h"

namespace font {

bool GetDot(const Program& p, uint16_t x, uint16_t y) {
  return CharacterDot(p.font.current, x, y);
}

void SetDot(Program& p, uint16_t x, uint16_t y, bool value) {
  WriteCharacterDot(p.font.current, x, y, value);
  NoteDotsChanged(p);
}

void SetTargetDot(Program& p, uint16_t x, uint16_t y, bool value) {
  WriteTargetDot(p.font.target, x, y, value);
}

}  // namespace font
