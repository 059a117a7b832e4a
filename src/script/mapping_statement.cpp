// O: the Unicode mapping of the current character, an item at a time (code points, and
// the sequence mark before each sequence, -2 to scripts), as PSF tables list them.
#include "program.h"
#include "script/expression.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "script/statements.h"

namespace script {

namespace {

constexpr int32_t kLastCodePoint = 0x10FFFF;
constexpr int32_t kScriptSequenceMark = -2;

// "O:NN" and a separator, the form of every output O of the sample configurations, read
// straight from the buffer as ReadStatementHead and ReadStatementName read it, the cursor
// left on the separator; false, with nothing read, for any other form.
bool ReadPlainTarget(ScriptState& s, StatementForm& form) {
  const uint32_t at = s.ScriptCursor;
  if (at + 4 >= FinalPosition(s) || s.ScriptBuffer[at + 1] != ':' || !kSeparator.Contains(s.ScriptBuffer[at + 4]))
    return false;
  form.letter = s.ScriptBuffer[at];
  form.name = ToParameterName(s.ScriptBuffer[at + 2], s.ScriptBuffer[at + 3]);
  form.namePosition = static_cast<uint16_t>(at + 2);
  s.ScriptCursor = static_cast<uint16_t>(at + 4);
  return true;
}

font::StoreSlot* CurrentSlotOfStore(Program& p) {
  font::StoreSlot& slot = p.font.store.slots[p.font.current.CurrentCode];
  return slot.record != nullptr && slot.record == p.font.current.record ? &slot : nullptr;
}

}  // namespace

// Input sections: 'O,value;' adds the item to the current character's mapping: a code
// point, or -2 for the mark that begins a sequence; any other value is passed over. Output and print
// sections: 'O:NN;' gives NN the next item and EE 0, or -1 and EE 1 after the last.
void ExecuteMappingStatement(Program& p, bool input) {
  ScriptState& s = p.script;
  font::StoreSlot* slot = CurrentSlotOfStore(p);
  if (input) {
    MoveCursor(s, 1);
    if (CursorChar(s) != ',') return;
    MoveCursor(s, 1);
    const int32_t value = EvaluateExpression(p);
    if (slot == nullptr) return;
    if (value >= 0 && value <= kLastCodePoint) slot->unicode.push_back(static_cast<char32_t>(value));
    if (value == kScriptSequenceMark) slot->unicode.push_back(font::kSequenceMark);
    return;
  }
  StatementForm form;
  if (!ReadPlainTarget(s, form) && (!ReadStatementHead(p, form) || !ReadStatementName(p, form))) return;
  uint32_t& next = p.font.current.NextMappingItem;
  const bool more = slot != nullptr && next < slot->unicode.size();
  const char32_t item = more ? slot->unicode[next] : 0;
  const int32_t value = !more ? -1 : item == font::kSequenceMark ? kScriptSequenceMark : static_cast<int32_t>(item);
  if (more) ++next;
  SetNumericParameterAt(p, form.namePosition, form.name, value);
  p.table.numeric[kSlotEE].value = more ? 0 : 1;
}

}  // namespace script
