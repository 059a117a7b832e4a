#include "screens/range_changes.h"

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "program.h"
#include "screens/parameter_screen.h"
#include "screens/prompt_frame.h"

namespace screens {

void EndRangeChange(Program& p, EditorCycle& cycle) {
  font::SelectCharacter(p, cycle.startCode);
  cycle.ApplyToAllCodes = false;
}

void ApplyDirectChange(Program& p, EditorCycle& cycle, bool leadingBlank,
                       const std::function<void(font::CurrentCharacter&)>& change) {
  for (int code = cycle.first; code <= cycle.last; ++code) {
    if (!font::SelectCharacter(p, static_cast<uint8_t>(code))) continue;
    change(p.font.current);
    font::StoreCurrentCharacter(p);
    console::WriteLine(p, (leadingBlank ? " " : "") +
                              console::CodeText(p, static_cast<uint8_t>(code)) + " changed.");
  }
  EndRangeChange(p, cycle);
}

void RunPendingRebuild(Program& p, EditorCycle& cycle) {
  const font::ReshapeOp op = *cycle.pendingRebuild;
  cycle.pendingRebuild.reset();
  for (int code = cycle.first; code <= cycle.last; ++code) {
    if (!font::SelectCharacter(p, static_cast<uint8_t>(code))) continue;
    if (font::PrepareReshape(p, op, 0)) {
      font::ReshapeCurrentCharacter(p, op, 0);
      font::StoreCurrentCharacter(p);
      console::WriteLine(p, " " + console::CodeText(p, static_cast<uint8_t>(code)) + " changed.");
      continue;
    }
    ParameterScreen(p, ScreenKind::CharacterOnly);
    console::WriteLine(p, "Values too high or storage too low to change format.");
    console::WaitForReturn(p);
    // The report was written beside the parameters; the codes that follow are listed in
    // the prompt area again.
    ClearPromptArea(p);
  }
  EndRangeChange(p, cycle);
}

}  // namespace screens
