#pragma once
// Helpers shared by every text screen: screen areas, frames, prompts, code input.
#include <cstdint>
#include <string>
#include <string_view>

struct Program;

namespace console {

// Writes text at the cursor of the current window; WriteLine adds a line end.
void Write(Program& p, std::string_view text);
void WriteLine(Program& p, std::string_view text);
void LineEnd(Program& p);

// Writes " Hit Return to continue." without a line end and reads one line.
void WaitForReturn(Program& p);
// The same, with the reason for a failure ("quillet.out: No space left on device") on
// the line under it, before the line is read.
void WaitForReturnWithReason(Program& p, std::string_view reason);
// Writes the tag (such as "m01:") and " Value too large or not enough memory." as one
// line, then waits for Return: the program's one report of a memory shortage.
void ReportMemoryShortage(Program& p, std::string_view tag);
// Two or four upper-case hexadecimal digits of the low 8 or 16 bits.
std::string HexByteText(uint32_t value);
std::string HexWordText(uint32_t value);
// A Unicode character as U+ and four to six upper-case hexadecimal digits: U+00C4.
std::string UnicodeText(char32_t character);
// The text without leading and trailing blanks, at most 79 characters.
std::string TrimBlanks(std::string_view text);
// Selects the screen area of the letter and sets the colours Q5 and Q6; a letter that
// names no area only sets the colours.
void SelectWindow(Program& p, char letter);
// Kind 'M' (menu frame, rows 19 to 25) or 'P' (prompt frame, rows 19 to 24).
void DrawMessageBox(Program& p, char kind);
// Writes one character at the cursor without moving it and without scrolling.
void WriteCharacterInPlace(Program& p, uint8_t character);
// Reads a menu selection: 27 for Esc, the code of "+", "-" or a digit, a two-letter code
// (first letter * 256 + second, both upper-cased), or 0 after a function key, which is
// left in PendingKey.
uint16_t ReadMenuCode(Program& p);
// Asks for a file name (at most 79 characters, blanks trimmed) into name. With retry
// the word is shown with "file not found." first. An empty name means give up.
void PromptFileName(Program& p, bool retry, std::string_view word, std::string& name);
// The code as text: hexadecimal with HD = 1, decimal otherwise.
std::string CodeText(const Program& p, uint8_t code);

struct CodeRange {
  uint8_t first = 0;
  uint8_t last = 0;
  uint8_t key = 27;  // 13 done, 27 cancelled or failed, 59..68 a function key
};
// Reads one code, or with allowRange a range such as "41-5A".
CodeRange ReadCodeRange(Program& p, bool allowRange);

}  // namespace console
