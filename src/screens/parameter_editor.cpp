#include "screens/parameter_editor.h"

#include <string>

#include "console/console_helpers.h"
#include "design/macros.h"
#include "font/character_store.h"
#include "program.h"
#include "screens/character_entries.h"
#include "screens/configuration_entries.h"
#include "screens/editor_cycle.h"
#include "screens/number_entry.h"
#include "screens/parameter_codes.h"
#include "screens/prompt_frame.h"
#include "screens/range_changes.h"
#include "script/parameter_table.h"

namespace screens {

namespace {

constexpr uint16_t kTextEntryLength = 80;

const char* FunctionKeys(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::Font:
      return " F1-Design F3-Char F7-Config F9-Exit F2-Codes F4-Load F6-Save F8-Print F10-DOS";
    case ScreenKind::Configuration:
      return " F1-Design F3-Char F5-Font F9-Exit F2-Codes F4-Load F6-Save F8-Print F10-DOS";
    default:
      return " F1-Design F5-Font F7-Config F9-Exit F2-Codes F4-Load F6-Save F8-Print F10-DOS";
  }
}

// "+" and "-": the next or preceding code that has a character, wrapping around. A store
// without characters leaves the current code as it was.
void StepToCharacter(Program& p, int step) {
  const uint8_t start = p.font.current.CurrentCode;
  for (int tries = 1; tries <= 256; ++tries) {
    const auto code = static_cast<uint8_t>(start + step * tries);
    if (font::SelectCharacter(p, code)) return;
  }
}

void ApplyToAllQuestion(EditorCycle& cycle, Program& p) {
  console::Write(p, " Do you want the next change to be repeated for all characters? (Y/N): ");
  const uint8_t key = ReadPlainKey(p);
  cycle.ApplyToAllCodes = key == 'Y' || key == 'y';
}

void Operation(Program& p, EditorCycle& cycle, uint16_t code) {
  const bool character = cycle.kind == ScreenKind::Character;
  switch (code) {
    case '+': StepToCharacter(p, 1); break;
    case '-': StepToCharacter(p, -1); break;
    case '1':
      if (character) ApplyToAllQuestion(cycle, p);
      if (cycle.kind == ScreenKind::Configuration) cycle.kind = ScreenKind::Font;
      break;
    case '2':
      if (character) DesignMacroEntry(p);
      break;
    case '3':
      if (!character) break;
      design::RunDesignMacro(p, cycle.first, cycle.last);
      EndRangeChange(p, cycle);
      break;
    case '4': cycle.pendingRebuild = font::ReshapeOp::ResizeToA; break;
    case '5': cycle.pendingRebuild = font::ReshapeOp::ResizeToB; break;
    case '6': cycle.pendingRebuild = font::ReshapeOp::ScaleToA; break;
    case '7': cycle.pendingRebuild = font::ReshapeOp::ScaleToB; break;
    default: break;
  }
}

// A code the screens do not list: a parameter or text variable the script described.
void TableEntry(Program& p, EditorCycle& cycle, uint16_t code) {
  script::ParameterTable& t = p.table;
  const script::ParameterKind kind = script::FindParameter(t, code);
  const uint16_t slot = t.CurrentSlot;
  if (kind == script::ParameterKind::Numeric && t.numeric[slot].description != nullptr) {
    console::WriteLine(p,
                       std::string(DescriptionText(p.script, t.numeric[slot].description)) + ": ");
    int32_t value = 0;
    const bool valid = ReadLineNumber(p, value);
    if (slot > script::kCharacterVariableSlots) {
      if (valid) t.numeric[slot].value = value;
      return;
    }
    if (!valid) {
      EndRangeChange(p, cycle);
      return;
    }
    t.numeric[slot].value = value;
    ApplyDirectChange(p, cycle, true, [slot, value](font::CurrentCharacter& c) {
      c.CharacterVariables[slot - 1] = value;
    });
    return;
  }
  if (kind == script::ParameterKind::Text && t.text[slot].description != nullptr) {
    console::WriteLine(p,
                       std::string(DescriptionText(p.script, t.text[slot].description)) + ": ");
    const std::string line = platform::ReadLine(p.platform, kTextEntryLength);
    uint8_t text[kTextEntryLength + 1] = {static_cast<uint8_t>(line.size())};
    std::copy(line.begin(), line.end(), text + 1);
    script::SetTextVariable(p, code, text);
  }
}

void CarryOut(Program& p, EditorCycle& cycle, uint16_t code) {
  if (code < 256) {
    Operation(p, cycle, code);
    return;
  }
  if (CharacterEntry(p, cycle, code)) return;
  if (ConfigurationEntry(p, code)) return;
  TableEntry(p, cycle, code);
}

}  // namespace

void ParameterEditor(Program& p, ScreenKind kind) {
  EditorCycle cycle;
  cycle.kind = kind;
  for (;;) {
    platform::DiscardWaitingKeys(p.platform);
    const uint8_t current = p.font.current.CurrentCode;
    cycle.startCode = current;
    cycle.first = cycle.ApplyToAllCodes ? 0 : current;
    cycle.last = cycle.ApplyToAllCodes ? 255 : current;
    cycle.pendingRebuild.reset();
    ParameterScreen(p, cycle.kind, cycle.ApplyToAllCodes);
    DrawPromptFrame(p, FunctionKeys(cycle.kind));
    console::WriteLine(p, " Type the 2-character code of a parameter to alter,");
    console::WriteLine(p, " or type an operation number, or press a program function key:");
    const uint16_t code = console::ReadMenuCode(p);
    if (code == platform::key::Esc || code == 0) return;
    ClearPromptArea(p);
    CarryOut(p, cycle, code);
    if (cycle.pendingRebuild) RunPendingRebuild(p, cycle);
    script::CaptureParameters(p);
  }
}

}  // namespace screens
