#include "transfer/save_statements.h"

#include <cstring>
#include <string>

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/kept_texts.h"
#include "program.h"
#include "script/decoded_evaluation.h"
#include "script/expression.h"
#include "script/input_statements.h"
#include "script/operators.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "script/statements.h"
#include "transfer/data_flags.h"
#include "transfer/data_operands.h"
#include "transfer/output_text.h"
#include "transfer/run_parameters.h"
#include "transfer/stream_io.h"

namespace transfer {

namespace {

constexpr uint16_t kDefaultHexDigits = 4;
// Texts up to this many bytes are built on the stack; longer ones in a string.
constexpr uint16_t kStackTextBytes = 256;

// Evaluates the statement's value and shows it while tracing.
int32_t StatementValue(Program& p) {
  const int32_t value = script::EvaluateExpression(p);
  script::WriteTraceValue(p, value);
  return value;
}

// After the value: "," and a second expression, or the default.
uint16_t SecondOperand(Program& p, uint16_t fallback) {
  if (script::CursorChar(p.script) != ',') return fallback;
  script::MoveCursor(p.script, 1);
  return static_cast<uint16_t>(script::EvaluateExpression(p));
}

void SendWord(Program& p, uint16_t word, bool lowFirst) {
  const uint8_t high = static_cast<uint8_t>(word >> 8), low = static_cast<uint8_t>(word);
  const uint8_t bytes[2] = {lowFirst ? low : high, lowFirst ? high : low};
  SendBytes(p, bytes, 2);
}

void SendTextVariable(Program& p, script::StatementForm& form) {
  if (!script::ReadStatementName(p, form)) return;
  if (script::FindParameter(p.table, form.name) != script::ParameterKind::Text) return;
  const uint8_t* text = script::TextVariable(p.table, p.table.CurrentSlot);
  SendBytes(p, text + 1, text[0]);
}

// "QK": the kept text of the name as it is; EE is 0 when it held anything, else 1.
void SendKeptText(Program& p, script::StatementForm& form) {
  if (!script::ReadStatementName(p, form)) return;
  const font::KeptText* kept = font::FindKeptText(p.font, form.name);
  const bool held = kept != nullptr && kept->length > 0;
  if (held) SendBytes(p, kept->block, kept->length);
  script::SetNumericParameter(p, kParameterEE, held ? 0 : 1);
}

// Sends the value of B, D, H, I, S, U or W as the letter and modifiers say; `second` is
// U's count or D's digit count.
void SendValue(Program& p, const script::StatementForm& m, int32_t value, uint16_t second) {
  const uint8_t letter = m.letter;
  uint16_t word = static_cast<uint16_t>(value);
  if (m.m1 == 'S' && (letter == 'H' || letter == 'B')) word = SwapBytes(word);
  switch (letter) {
    case 'S':  // one byte: its second is always 1
    case 'U': {
      const uint8_t byte = static_cast<uint8_t>(value);
      if (second == 1) {
        SendBytes(p, &byte, 1);
      } else if (second <= kStackTextBytes) {
        uint8_t bytes[kStackTextBytes];
        std::memset(bytes, byte, second);
        SendBytes(p, bytes, second);
      } else {
        SendText(p, std::string(second, static_cast<char>(byte)));
      }
      break;
    }
    case 'W':
    case 'I': SendWord(p, word, m.m1 == 'S'); break;
    case 'H': SendText(p, HexDigitsText(word, static_cast<uint8_t>(script::DigitCount(m, kDefaultHexDigits))).view()); break;
    case 'B': SendText(p, BinaryDigitsText(word, static_cast<uint8_t>(script::BinaryDigitCount(m))).view()); break;
    case 'D': SendText(p, DecimalText(value, second).view()); break;
    default: break;
  }
}

bool HasSecondOperand(uint8_t letter) { return letter == 'U' || letter == 'D'; }

// The dot data bytes of the range, shown as the flags ask.
void SendCharacterData(Program& p, const DataOperands& d) {
  font::CurrentCharacter& c = p.font.current;
  const uint16_t count = RangeCount(d, ReachableDotBytes(c));
  if (count == 0) return;
  uint8_t* bytes = c.DotData + d.start;
  if (d.swapPairs) SwapBytePairs(bytes, count);
  if (d.reverseBits) ReverseBitOrder(bytes, count);
  if (d.mode == DataTextMode::Raw) {
    SendBytes(p, bytes, count);
  } else if (d.mode == DataTextMode::Hexadecimal && count <= kStackTextBytes / 2) {
    char text[kStackTextBytes];
    HexBytesText(bytes, count, text);
    SendText(p, std::string_view(text, 2 * size_t{count}));
  } else {
    SendText(p, CharacterDataText(bytes, count, d.mode));
  }
  if (d.swapPairs) SwapBytePairs(bytes, count);
  if (d.reverseBits) ReverseBitOrder(bytes, count);
}

// "L": the range as lines, one a dot row. Line r is what G with the same flags sends
// from byte start + r x n (16-bit, as G's start is), n bytes (the count, or CW+7/8),
// ended by a line feed; there are CH lines, as many as the loop
// 'L1; G,start+n*RR,n; U:10; A:RR=RR+1; J1,RR,LT,CH;' writes (none when CH is 0 or less).
void SendCharacterRows(Program& p, DataOperands d) {
  const int32_t width = p.table.numeric[script::kSlotCW].value;
  const int32_t height = p.table.numeric[script::kSlotCH].value;
  const uint32_t rowBytes =
      d.countGiven ? d.count : static_cast<uint32_t>(script::Combine(script::Combine(width, '+', 7), '/', 8));
  const uint16_t firstStart = d.start;
  d.countGiven = true;
  d.count = static_cast<uint16_t>(rowBytes);
  // Plain hexadecimal lines are gathered in `text` and sent together.
  const bool plainHex = d.mode == DataTextMode::Hexadecimal && !d.swapPairs && !d.reverseBits;
  const uint16_t reachable = ReachableDotBytes(p.font.current);
  char text[2 * kStackTextBytes];
  size_t fill = 0;
  const auto sendGathered = [&] {
    SendText(p, std::string_view(text, fill));
    fill = 0;
  };
  for (int32_t row = 0; row < height; ++row) {
    // A height the script set far beyond the data would write lines for ever: the rows
    // stop when the output fails (a full disk) or the time limit passes, which the
    // section then meets as it would in a loop of statements.
    if (row % 1024 == 1023 && (p.transfer.run.OutputFailed || platform::DeadlinePassed(p.platform.deadline)))
      break;
    d.start = static_cast<uint16_t>(firstStart + rowBytes * static_cast<uint32_t>(row));
    const size_t length = 2 * size_t{RangeCount(d, reachable)} + 1;
    if (plainHex && length <= sizeof text) {
      if (fill + length > sizeof text) sendGathered();
      if (length > 1) HexBytesText(p.font.current.DotData + d.start, static_cast<uint16_t>(length / 2), text + fill);
      fill += length;
      text[fill - 1] = '\n';
      continue;
    }
    if (fill > 0) sendGathered();
    constexpr uint8_t kLineFeed = 10;
    SendCharacterData(p, d);
    SendBytes(p, &kLineFeed, 1);
  }
  if (fill > 0) sendGathered();
}

// The G statement's bytes: in lines with L, else as one text.
void SendDotData(Program& p, const DataOperands& d) {
  if (d.inLines) return SendCharacterRows(p, d);
  SendCharacterData(p, d);
}

}  // namespace

void ExecuteOutputDataStatement(Program& p) {
  script::StatementForm m;
  if (!script::ReadStatementHead(p, m)) return;
  const uint8_t letter = m.letter;
  if (letter == 'Q') return m.m1 == 'K' ? SendKeptText(p, m) : SendTextVariable(p, m);
  if (letter == 'Y') return SendText(p, script::TextCharacters(script::ReadQuotedText(p)));
  const int32_t value = StatementValue(p);
  SendValue(p, m, value, HasSecondOperand(letter) ? SecondOperand(p, 1) : 1);
}

void ExecuteDecodedOutputData(Program& p, const script::DecodedStatement& d) {
  if (d.form.letter == 'Y') {
    SendBytes(p, p.script.ScriptBuffer + d.textStart, d.textLength);
    p.script.ScriptCursor = d.end;
    return;
  }
  const int32_t value = script::EvaluateOperand(p, d, 0);
  const uint16_t second = d.operandCount > 1 ? static_cast<uint16_t>(script::EvaluateOperand(p, d, 1)) : 1;
  SendValue(p, d.form, value, second);
}

void NextCharacter(Program& p) {
  script::ScriptState& s = p.script;
  if (script::ScriptChar(s, s.ScriptCursor + 1u) == ',') {
    script::MoveCursor(s, 2);
    const uint8_t code = static_cast<uint8_t>(script::EvaluateExpression(p));
    script::SetNumericParameter(p, kParameterEE, font::SelectCharacter(p, code) ? 0 : 1);
    return;
  }
  const font::CharacterStore& store = p.font.store;
  bool anyCharacter = false;
  for (const font::StoreSlot& slot : store.slots) anyCharacter = anyCharacter || slot.record != nullptr;
  // The walk goes up from CC to the first code that has a character; after code 255 it
  // ends at 0. Without any character it ends there at once rather than counting through
  // every negative CC.
  int32_t cc = anyCharacter ? NumericParameter(p, kParameterCC) : 256;
  int32_t ee = 0;
  for (;;) {
    if (!font::SelectCharacter(p, static_cast<uint8_t>(cc))) {
      cc = static_cast<int32_t>(static_cast<uint32_t>(cc) + 1u);
    }
    ee = 0;
    if (cc > 255) {
      cc = 0;
      ee = 1;
    }
    script::SetNumericParameter(p, kParameterCC, cc);
    if (font::SelectCharacter(p, static_cast<uint8_t>(cc)) || cc == 0) break;
  }
  script::SetNumericParameter(p, kParameterEE, ee);
}

void PutCharacterData(Program& p) { SendDotData(p, ReadDataOperands(p)); }

void PutDecodedCharacterData(Program& p, const script::DecodedStatement& d) {
  DataOperands o = DataFlags(p.script.ScriptBuffer + d.textStart, d.textLength);
  if (d.operandCount > 0) o.start = static_cast<uint16_t>(script::EvaluateOperand(p, d, 0));
  if (d.operandCount > 1) {
    o.count = static_cast<uint16_t>(script::EvaluateOperand(p, d, 1));
    o.countGiven = true;
  }
  p.script.ScriptCursor = d.end;
  SendDotData(p, o);
}

void SeekOutputStatement(Program& p) {
  script::MoveCursor(p.script, 2);
  MoveOutput(p, script::EvaluateExpression(p));
}

void SetPrinterCountStatement(Program& p) {
  script::MoveCursor(p.script, 2);
  p.transfer.PrinterCount = script::EvaluateExpression(p);
}

}  // namespace transfer
