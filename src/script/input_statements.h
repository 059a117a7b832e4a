#pragma once
// The input data statements' readers: values taken from the font input stream.
#include <array>
#include <cstdint>

#include "script/statements.h"

struct Program;

namespace script {

struct ScriptState;

// The digit counts the modifiers give, read and written alike: for B the one- or
// two-digit number m1 m2, else 16; for D and H the digit m1, else `otherwise`.
uint16_t BinaryDigitCount(const StatementForm& form);
uint16_t DigitCount(const StatementForm& form, uint16_t otherwise);
// Reads the value of U, S, W, I, B, D or H as the statement's letter and modifiers say;
// D- reads a decimal number after blanks, with a minus sign.
int32_t ReadInputValue(Program& p, const StatementForm& form);
// UW at its separator: reads a word, the bytes up to a blank, CR, LF or the end of the
// file (that byte read too). The name takes its first four bytes, first byte highest;
// up to three more names after the separator, each after ",", take the next four bytes,
// the word's length and the byte that ended it (-1 at the end of the file). Leaves the
// cursor on the "," or ";" after the names; returns the first value.
int32_t ReadInputWord(Program& p, const StatementForm& form);
// The further names of UW from its separator: where each stands, and where they end.
struct WordNames {
  static constexpr uint8_t kMost = 3;
  std::array<uint16_t, kMost> positions{};
  uint8_t count = 0;
  uint16_t end = 0;
};
WordNames FindWordNames(const ScriptState& s, uint16_t separator);
// Reads the word of UW and assigns it to the name and the further names.
int32_t ReadWordInto(Program& p, const StatementForm& form, const WordNames& names);
// The Q statement at the operands after its separator: reads a text up to a terminator
// and assigns it to the name. False when it ended the section for lack of memory.
bool ReadInputText(Program& p, const StatementForm& form);
// QK at its separator: appends the bytes read, up to and with the terminator, to the
// kept text of the name. A text that runs short is spoilt once, with "h03:", and the
// bytes are read on as if kept. Returns the number of bytes read.
int32_t ReadKeptText(Program& p, const StatementForm& form);

}  // namespace script
