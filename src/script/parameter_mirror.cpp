// Copying between the parameter table and the working settings it mirrors.
#include <type_traits>

#include "design/display_layout.h"
#include "program.h"
#include "script/parameter_table.h"

namespace script {

namespace {

// Calls visit(slot, setting) for every mirrored working setting, in slot order; the
// setting's own type gives its width and signedness. The layout step runs right after
// HD (slot 35), before the settings that follow it.
template <typename Visit, typename AfterDisplay>
void ForEachMirroredSetting(Program& p, Visit visit, AfterDisplay afterDisplay) {
  font::CurrentCharacter& c = p.font.current;
  font::FontCell& cell = p.font.cell;
  design::DisplaySettings& d = p.display;
  visit(6, c.OR);
  visit(7, c.LO);
  visit(8, c.TO);
  visit(9, c.CurrentCode);
  visit(10, c.CW);
  visit(11, c.CH);
  visit(12, c.XD);
  visit(13, c.DL);
  visit(14, c.DF);
  visit(15, c.PW);
  visit(16, c.YD);
  visit(18, d.GraphicsMode);  // QP
  visit(19, d.Q0);
  visit(20, d.Q1);
  visit(21, d.Q2);
  visit(22, d.Q3);
  visit(23, c.DC);
  visit(24, p.design.AA);
  visit(27, cell.FW);
  visit(28, cell.FH);
  visit(29, cell.BL);
  visit(30, cell.OO);
  visit(31, d.YS);
  visit(32, p.design.MS);
  visit(33, p.design.MF);
  visit(34, d.GraphicsDriver);  // GA
  visit(35, p.shell.HD);
  afterDisplay();
  visit(36, d.Q4);
  visit(37, d.Q5);
  visit(38, d.Q6);
  visit(39, cell.AW);
  visit(40, cell.BW);
  visit(41, cell.AH);
  visit(42, cell.BH);
  visit(44, c.EP);
}

}  // namespace

void CaptureParameters(Program& p) {
  ParameterTable& t = p.table;
  ForEachMirroredSetting(
      p,
      [&t](uint16_t slot, auto& setting) {
        // Converting the setting's own type widens with its signedness.
        t.numeric[slot].value = static_cast<int32_t>(setting);
      },
      [] {});
  for (uint16_t i = 0; i < kCharacterVariableSlots; ++i) {
    t.numeric[i + 1].value = p.font.current.CharacterVariables[i];
  }
}

void ApplyParameters(Program& p) {
  ParameterTable& t = p.table;
  for (uint16_t i = 0; i < kCharacterVariableSlots; ++i) {
    p.font.current.CharacterVariables[i] = t.numeric[i + 1].value;
  }
  ForEachMirroredSetting(
      p,
      [&t](uint16_t slot, auto& setting) {
        // Keeps the low 8 or 16 bits (conversion to a narrower type is modular).
        using Setting = std::remove_reference_t<decltype(setting)>;
        setting = static_cast<Setting>(static_cast<uint32_t>(t.numeric[slot].value));
      },
      [&p] { design::ComputeGraphicsLayout(p.display); });
  p.font.current.LastColumn = static_cast<uint16_t>(p.font.current.CW - 1);
  p.font.current.LastRow = static_cast<uint16_t>(p.font.current.CH - 1);
}

}  // namespace script
