#pragma once
// Operations on the parameter table.
#include <cstdint>
#include <vector>

#include "program.h"
#include "script/parameter_table_state.h"

namespace script {

// Empties the table: DM in text slot 1, the other text slots released, slots 1 to 5
// named "?", slots 6 to 44 the built-in names, the rest empty.
void ResetParameterTable(Program& p);

// Looks the name up (a resolved reference answers at once) and leaves the slot found in
// CurrentSlot, 0 when there is none.
ParameterKind FindParameter(ParameterTable& t, ParameterName name);

// Writes a numeric slot; slots 1 to 5 also write the current character's variables.
inline void StoreNumeric(Program& p, uint16_t slot, int32_t value) {
  p.table.numeric[slot].value = value;
  if (slot <= kCharacterVariableSlots) p.font.current.CharacterVariables[slot - 1] = value;
  p.table.CurrentSlot = slot;
}

// SetNumericParameter for a name that is no valid reference to a numeric slot.
void SetNamedParameter(Program& p, ParameterName name, int32_t value);

// Stores the value under the name, creating the name in the first empty slot when it is
// new; slots 1 to 5 also write the current character's variables. A full table drops
// the value. CurrentSlot is the slot written, or 0. Inline for the references to fixed
// slots that loading and saving set at nearly every character (CC, DC, EE).
inline void SetNumericParameter(Program& p, ParameterName name, int32_t value) {
  const uint16_t slot = name & 0xFF;
  if (name >> 8 == kNumericReference && slot >= 1 && slot <= kNumericSlots) return StoreNumeric(p, slot, value);
  SetNamedParameter(p, name, value);
}

// SetNumericParameter and remembering the slot found for the name position (below).
void SearchNumericParameterAt(Program& p, uint16_t namePosition, ParameterName name, int32_t value);

// The same for the name that stands at the position in the script (the target of a
// statement), remembering the slot found for the next run of the statement. Inline: a
// section runs it for most statements.
// A remembered slot that still holds the name is the slot the search finds: a name other
// than "?" is held by one slot at most (an assignment finds it before it claims a slot,
// and X names a character variable only when the name is nowhere), and no empty slot lies
// before a named one, so the search cannot stop earlier. "?", the name of up to five
// slots, is always searched; the empty mark 0, which an empty slot holds, names none.
inline void SetNumericParameterAt(Program& p, uint16_t namePosition, ParameterName name, int32_t value) {
  const std::vector<uint8_t>& remembered = p.script.TargetSlots;
  if (namePosition < remembered.size()) {
    const uint8_t slot = remembered[namePosition];
    if (slot != 0 && p.table.numeric[slot].name == name && name != 0 && name != kUnnamedCharacterVariable) {
      StoreNumeric(p, slot, value);
      return;
    }
  }
  SearchNumericParameterAt(p, namePosition, name, value);
}

// Stores a length-prefixed text under the name (text slots 2 to 8 get a block of their
// own, grown when the text outgrows it). A full table drops the text; without memory
// the slot keeps its name with an empty text and "h01:" is reported.
void SetTextVariable(Program& p, ParameterName name, const uint8_t* text);

// The length-prefixed text of text slot 1 to 8 (the shared empty text when it has none).
const uint8_t* TextVariable(const ParameterTable& t, uint16_t slot);

// Copies every working setting into the table (and the character variables to slots 1-5).
void CaptureParameters(Program& p);
// Copies the table back into the working settings, keeping the low 8 or 16 bits.
void ApplyParameters(Program& p);

}  // namespace script
