#include "transfer/load_statements.h"

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/reshape.h"
#include "program.h"
#include "script/expression.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "transfer/current_character_fallback.h"
#include "transfer/data_flags.h"
#include "transfer/data_operands.h"
#include "transfer/font_streams.h"
#include "transfer/run_parameters.h"
#include "transfer/text_readers.h"

namespace transfer {

namespace {

// Begins or continues the character of the code that CC holds. False when it could not
// be created: the message is shown and the run is made to end.
bool BeginCodeOfCC(Program& p) {
  script::SetNumericParameter(p, kParameterEE, 0);
  script::ApplyParameters(p);
  const uint8_t code = p.font.current.CurrentCode;
  LoadSaveState& run = p.transfer.run;
  const size_t begun = size_t{p.font.store.CurrentPage} * 256 + code;
  if (run.LoadedThisLoad[begun]) {
    if (!font::SelectCharacter(p, code)) script::SetNumericParameter(p, kParameterEE, 2);
    return true;
  }
  font::DeleteCharacter(p, code);
  if (!font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0)) {
    console::ReportMemoryShortage(p, "m06:");
    p.script.ScriptCursor = script::FinalPosition(p.script);
    EnsureCurrentCharacter(p);
    return false;
  }
  p.font.current.DC = 0;
  font::CreateBlankCharacter(p);  // captures DL and DC into the table
  run.LoadedThisLoad[begun] = true;
  return true;
}

}  // namespace

void BeginCharacter(Program& p) {
  script::ScriptState& s = p.script;
  if (script::ScriptChar(s, s.ScriptCursor + 1u) == ',') {
    script::MoveCursor(s, 2);
    script::SetNumericParameter(p, kParameterCC, script::EvaluateExpression(p));
  }
  BeginCodeOfCC(p);
}

void GetCharacterData(Program& p) {
  script::SetNumericParameter(p, kParameterEE, 0);
  const DataOperands d = ReadDataOperands(p);
  if (!d.noBegin && !BeginCodeOfCC(p)) return;
  font::CurrentCharacter& c = p.font.current;
  const uint16_t count = RangeCount(d, ReachableDotBytes(c));
  if (count > 0) {
    uint8_t* dest = c.DotData + d.start;
    switch (d.mode) {
      case DataTextMode::Raw: ReadInputBytes(p, dest, count); break;
      case DataTextMode::Hexadecimal: ReadHexadecimalText(p, dest, count); break;
      case DataTextMode::DecimalComma:
      case DataTextMode::DecimalBlank: ReadDecimalText(p, dest, count); break;
      case DataTextMode::Binary: ReadBinaryText(p, dest, count); break;
    }
    if (d.swapPairs) SwapBytePairs(dest, count);
    if (d.reverseBits) ReverseBitOrder(dest, count);
    font::NoteDotsChanged(p);
  }
  c.DC = static_cast<uint16_t>(d.start + count);
  script::SetNumericParameter(p, kParameterDC, c.DC);
}

void SeekInputStatement(Program& p) {
  script::MoveCursor(p.script, 2);
  SeekInput(p, script::EvaluateExpression(p));
}

}  // namespace transfer
