/*
 * Turns bytes of the font input stream into numbers, words and texts, and stores words and texts
 * under the names a statement gives. ReadInputValue picks a number reader by the statement's
 * letter; these readers look for a digit, gather digits, and give back a byte read beyond the
 * number so that the next read meets it. The readers for words and texts also walk the script
 * cursor over their operands before they touch the stream, because the operands decide where
 * reading stops. Q leaves its terminator in the stream, whereas UW and QK consume theirs.
 */
#include "script/input_statements.h"

#include "console/console_helpers.h"
#include "font/kept_texts.h"
#include "program.h"
#include "script/expression.h"
#include "script/parameter_table.h"
#include "script/script_text.h"
#include "transfer/font_streams.h"
#include "transfer/output_text.h"
#include "transfer/stream_io.h"

namespace script {

namespace {

// Q's working block, its longest text, and the terminator when the script gives none.
constexpr uint16_t kTextBlockBytes = 128;
// Together with the length byte in front, 127 characters fill the 128-byte block exactly.
constexpr uint8_t kLongestInputText = 127;
constexpr uint8_t kDefaultTerminator = 27;

// An operand of QK stands at the cursor unless the statement or the operand list ends.
bool OperandGiven(const ScriptState& s) { return CursorChar(s) != ',' && CursorChar(s) != ';'; }

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsBinaryDigit(uint8_t c) { return c == '0' || c == '1'; }
bool IsHexDigit(uint8_t c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Expects a character IsHexDigit accepts. For "a": 97 - 32 = 65, 65 - 7 = 58, and the low four
// bits of 58 are 10.
uint8_t HexDigitValue(uint8_t c) {
  if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
  if (c > '9') c = static_cast<uint8_t>(c - 7);
  return static_cast<uint8_t>(c & 15);
}

uint8_t NextByte(Program& p) { return transfer::ReadInputByte(p); }
void StepBack(Program& p) { transfer::StepBackInput(p); }
using transfer::SwapBytes;

// B and D: skip to the first digit, then take up to n more; the byte that ends the
// number is given back to the stream.
template <typename IsNumberDigit, typename Shift>
uint32_t ReadDigits(Program& p, uint16_t n, IsNumberDigit isDigit, Shift shiftIn) {
  uint32_t value = 0;
  uint8_t byte = 0;
  do {
    byte = NextByte(p);
  } while (!isDigit(byte) && !transfer::InputAtEnd(p));
  if (isDigit(byte)) value = shiftIn(value, byte);
  // The first digit is not counted, so n = 8 lets nine digits into the value.
  uint16_t counted = 0;
  do {
    byte = NextByte(p);
    if (isDigit(byte)) value = shiftIn(value, byte);
    ++counted;
  } while (isDigit(byte) && counted < n && !transfer::InputAtEnd(p));
  // When the count ended the loop, the last byte is a digit already in the value and must stay
  // consumed; only a byte that is no digit goes back.
  if (!isDigit(byte)) StepBack(p);
  return value;
}

uint16_t ReadHexDigits(Program& p, uint16_t n) {
  uint16_t value = 0;
  uint8_t byte = 0;
  do {
    byte = NextByte(p);
  } while (!IsHexDigit(byte) && !transfer::InputAtEnd(p));
  // The first digit counts here, unlike in ReadDigits: with n = 4 and more input following,
  // "12345" gives 0x1234 and the "5" goes back. A count of 0 still takes one digit.
  uint16_t counted = 0;
  while (IsHexDigit(byte)) {
    ++counted;
    // Only 16 bits are kept, so with a larger count the last four digits win: "123456" gives
    // 0x3456.
    value = static_cast<uint16_t>(value * 16 + HexDigitValue(byte));
    byte = NextByte(p);
    if (counted >= n || transfer::InputAtEnd(p)) break;
  }
  if (!transfer::InputAtEnd(p)) StepBack(p);
  return value;
}

// D-: blanks, then a minus sign or the byte given back, then a number as D reads it.
int32_t ReadSignedDecimal(Program& p) {
  uint8_t byte = 0;
  do {
    byte = NextByte(p);
  } while (byte == ' ');
  const bool negative = byte == '-';
  // This byte may be the first digit, which ReadDigits has to see again.
  if (!negative) StepBack(p);
  auto shift = [](uint32_t value, uint8_t digit) { return value * 10u + (digit - '0'); };
  const uint32_t value = ReadDigits(p, 8, IsDigit, shift);
  // At most nine digits arrive, so the value fits in 31 bits. Negating it unsigned and then
  // converting turns 5 into 0xFFFFFFFB, which is -5.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

bool EndsWord(uint8_t byte) { return byte == ' ' || byte == '\r' || byte == '\n'; }

}  // namespace

uint16_t BinaryDigitCount(const StatementForm& form) {
  // The modifier "S" is no digit, so a swapped B reads with the count 16.
  if (!IsDigit(form.m1)) return 16;
  if (!IsDigit(form.m2)) return static_cast<uint16_t>(form.m1 - '0');
  return static_cast<uint16_t>((form.m1 - '0') * 10 + (form.m2 - '0'));
}

uint16_t DigitCount(const StatementForm& form, uint16_t otherwise) {
  return IsDigit(form.m1) ? static_cast<uint16_t>(form.m1 - '0') : otherwise;
}

int32_t ReadInputValue(Program& p, const StatementForm& form) {
  const bool swapped = form.m1 == 'S';
  switch (form.letter) {
    case 'U':
      return NextByte(p);
    case 'S':
      return static_cast<int8_t>(NextByte(p));
    case 'W':
    case 'I': {
      uint8_t bytes[2] = {};
      transfer::ReadInputBytes(p, bytes, 2);
      uint16_t word = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
      if (!swapped) return word;
      word = SwapBytes(word);
      return form.letter == 'I' ? static_cast<int16_t>(word) : word;
    }
    case 'B': {
      // The mask drops the oldest digits once more than sixteen have been shifted in.
      auto shift = [](uint32_t value, uint8_t digit) { return (value << 1 | (digit - '0')) & 0xFFFFu; };
      const auto value = static_cast<uint16_t>(ReadDigits(p, BinaryDigitCount(form), IsBinaryDigit, shift));
      return swapped ? SwapBytes(value) : value;
    }
    case 'D': {
      if (form.m1 == '-') return ReadSignedDecimal(p);
      auto shift = [](uint32_t value, uint8_t digit) { return value * 10u + (digit - '0'); };
      return static_cast<int32_t>(ReadDigits(p, DigitCount(form, 8), IsDigit, shift));
    }
    case 'H': {
      const uint16_t value = ReadHexDigits(p, DigitCount(form, 4));
      return swapped ? SwapBytes(value) : value;
    }
    default:
      return 0;
  }
}

WordNames FindWordNames(const ScriptState& s, uint16_t separator) {
  WordNames names;
  uint32_t at = separator;
  const uint32_t final = FinalPosition(s);
  // A quote after the separator starts a description, not a name, and ends the list. With
  // ",AB,CD;" at position 10 the names stand at 11 and 14, and the end is 16.
  while (names.count < WordNames::kMost && at + 3 <= final && s.ScriptBuffer[at] != ';' &&
         s.ScriptBuffer[at + 1] != '"') {
    names.positions[names.count++] = static_cast<uint16_t>(at + 1);
    at += 3;
    while (at < final && s.ScriptBuffer[at] != ',' && s.ScriptBuffer[at] != ';') ++at;
  }
  names.end = static_cast<uint16_t>(at);
  return names;
}

int32_t ReadWordInto(Program& p, const StatementForm& form, const WordNames& names) {
  uint32_t first = 0, second = 0, length = 0;
  int32_t ended = -1;
  // Takes one byte of the word and returns false on the byte that ends it. "ABCDEF" gives first
  // 0x41424344, second 0x4546 and length 6; bytes after the eighth are only counted. Leading
  // blanks are not skipped, so after a word ended by CR, a following LF yields an empty word.
  auto take = [&](uint8_t byte) {
    if (EndsWord(byte)) {
      ended = byte;
      return false;
    }
    if (length < 4) {
      first = first << 8 | byte;
    } else if (length < 8) {
      second = second << 8 | byte;
    }
    ++length;
    return true;
  };
  // A failed read ends the input, so that a read error cannot keep the loop going.
  while (ended < 0 && transfer::InputLeft(p) && !p.transfer.input.ReadFailed) {
    const uint32_t inWindow = transfer::BytesInWindow(p);
    if (inWindow == 0) {
      take(NextByte(p));
      continue;
    }
    const uint8_t* bytes = transfer::WindowBytes(p);
    uint32_t taken = 0;
    while (taken < inWindow && take(bytes[taken])) ++taken;
    // The ending byte was looked at but is not in `taken`, so one more is consumed: for "AB C" two
    // bytes are taken and three leave the window.
    transfer::TakeFromWindow(p, ended < 0 ? taken : taken + 1);
  }
  // In the order of the further names; values without a name are dropped.
  const int32_t values[WordNames::kMost] = {static_cast<int32_t>(second), static_cast<int32_t>(length), ended};
  const uint8_t* buffer = p.script.ScriptBuffer;
  for (uint8_t i = 0; i < names.count; ++i) {
    const uint16_t at = names.positions[i];
    SetNumericParameterAt(p, at, ToParameterName(buffer[at], buffer[at + 1]), values[i]);
  }
  // The statement's own name last, so that a description describes it.
  SetNumericParameterAt(p, form.namePosition, form.name, static_cast<int32_t>(first));
  return static_cast<int32_t>(first);
}

int32_t ReadInputWord(Program& p, const StatementForm& form) {
  ScriptState& s = p.script;
  const WordNames names = FindWordNames(s, s.ScriptCursor);
  s.ScriptCursor = names.end;
  return ReadWordInto(p, form, names);
}

bool ReadInputText(Program& p, const StatementForm& form) {
  ScriptState& s = p.script;
  MoveCursor(s, 1);
  uint8_t terminator = kDefaultTerminator;
  // A comma here means the operand was left out, and the default stands.
  if (CursorChar(s) != ',') terminator = static_cast<uint8_t>(EvaluateExpression(p));
  MoveCursor(s, 1);
  uint8_t limit = kLongestInputText;
  if (CursorChar(s) != ',') {
    const auto given = static_cast<uint8_t>(EvaluateExpression(p));
    // Only the low eight bits of the operand count: 300 becomes 44, while 256 becomes 0 and leaves
    // the limit at 127.
    if (given != 0 && given < kLongestInputText) limit = given;
  }
  uint8_t* text = platform::AllocateBlock(p.platform.memory, kTextBlockBytes);
  if (text == nullptr) {
    console::ReportMemoryShortage(p, "m05:");
    s.ScriptCursor = FinalPosition(s);
    return false;
  }
  // Characters start at index 1, since index 0 receives the length.
  uint8_t length = 0;
  do {
    text[++length] = NextByte(p);
  } while (length < limit && text[length] != terminator);
  // The terminator is not part of the text: "AB" and the terminator are stored as 2, "A", "B". If
  // the limit stops the loop first, the last character stays in the text.
  if (text[length] == terminator) {
    StepBack(p);
    --length;
  }
  text[0] = length;
  // SetTextVariable copies the length byte and the characters, so the block can be freed right
  // after.
  SetTextVariable(p, form.name, text);
  platform::FreeBlock(p.platform.memory, text, kTextBlockBytes);
  return true;
}

int32_t ReadKeptText(Program& p, const StatementForm& form) {
  ScriptState& s = p.script;
  uint8_t terminator = kDefaultTerminator;
  // Zero or less means no limit on the number of bytes.
  int32_t most = 0;
  if (CursorChar(s) != ';') {
    MoveCursor(s, 1);
    // Either operand may be left out: ",,20;" keeps the default terminator and sets a limit of 20.
    if (OperandGiven(s)) terminator = static_cast<uint8_t>(EvaluateExpression(p));
    if (CursorChar(s) == ',') {
      MoveCursor(s, 1);
      if (OperandGiven(s)) most = EvaluateExpression(p);
    }
  }
  // The text is not emptied here, so repeated statements with the same name add to it.
  font::KeptText& kept = font::KeptTextNamed(p.font, form.name);
  int32_t count = 0;
  // A failed read ends the input, so that a read error cannot keep the loop going.
  while ((most <= 0 || count < most) && transfer::InputLeft(p) && !p.transfer.input.ReadFailed) {
    const uint8_t byte = NextByte(p);
    ++count;
    // Once the text is spoilt, appending stops but reading goes on, so the stream position and the
    // count do not depend on memory.
    if (!kept.spoilt && !font::AppendToKeptText(p, kept, byte)) {
      font::SpoilKeptText(p, kept);
      console::ReportMemoryShortage(p, "h03:");
    }
    // Tested after the append, so that the terminator is kept and counted too.
    if (byte == terminator) break;
  }
  return count;
}

}  // namespace script
