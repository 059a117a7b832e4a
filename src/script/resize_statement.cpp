#include "font/character_store.h"
#include "font/reshape.h"
#include "program.h"
#include "script/expression.h"
#include "script/script_text.h"
#include "script/statements.h"

namespace script {

namespace {

// One optional field of V: "," and an expression, or "," alone to keep the field.
bool ReadResizeField(Program& p, int32_t& value) {
  ScriptState& s = p.script;
  if (CursorChar(s) != ',') return false;
  MoveCursor(s, 1);
  if (CursorChar(s) == ',' || CursorChar(s) == ';') return false;
  value = EvaluateExpression(p);
  return true;
}

}  // namespace

// V[,DF[,CW[,CH[,PW[,YD]]]]]: the current character rebuilt with the fields given.
// VF first fits the character to the font cell (FW x FH, placed by its offsets), as the
// design screen's fit does, and then applies the fields; it stops when the fit fails.
void ExecuteResizeStatement(Program& p) {
  const font::CurrentCharacter& c = p.font.current;
  font::TargetGeometry& t = p.font.target;
  MoveCursor(p.script, 1);
  if (CursorChar(p.script) == 'F') {
    MoveCursor(p.script, 1);
    if (!font::PrepareReshape(p, font::ReshapeOp::FitFontCell, 0)) return;
    font::ReshapeCurrentCharacter(p, font::ReshapeOp::FitFontCell, 0);
    font::StoreCurrentCharacter(p);
  }
  t.DF = c.DF, t.CW = c.CW, t.CH = c.CH, t.PW = c.PW, t.YD = c.YD;
  t.LO = c.LO, t.TO = c.TO, t.EP = c.EP, t.OR = c.OR;
  int32_t value = 0;
  if (ReadResizeField(p, value)) t.DF = static_cast<uint8_t>(value);
  if (ReadResizeField(p, value)) t.CW = static_cast<uint16_t>(value);
  if (ReadResizeField(p, value)) t.CH = static_cast<uint16_t>(value);
  if (ReadResizeField(p, value)) t.PW = static_cast<uint8_t>(value);
  if (ReadResizeField(p, value)) t.YD = static_cast<uint8_t>(value);
  if (!font::PrepareReshape(p, font::ReshapeOp::ApplyPreset, 0)) return;
  font::ReshapeCurrentCharacter(p, font::ReshapeOp::ApplyPreset, 0);
  font::StoreCurrentCharacter(p);
}

}  // namespace script
