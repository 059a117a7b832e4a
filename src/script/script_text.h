#pragma once
// Reading the script safely: whatever bytes it holds, no scan passes its final ".", and
// the final "." itself is never overwritten.
#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_state.h"

struct Program;

namespace script {

// The position of the final "." (the last byte of the buffer).
uint16_t FinalPosition(const ScriptState& s);
bool AtScriptEnd(const ScriptState& s);
// The character at the position; "." from the final position on.
uint8_t ScriptChar(const ScriptState& s, uint32_t position);
uint8_t CursorChar(const ScriptState& s);
// Moves the cursor forward, stopping at the final ".".
void MoveCursor(ScriptState& s, uint32_t count);
// Moves the cursor forward until it stands on one of the characters, or at the final ".".
void MoveCursorTo(ScriptState& s, std::string_view characters);

// Turns the quoted text at the cursor into a length-prefixed text in place: the opening
// quote becomes the number of characters (at most 255), the closing quote stays, so the
// same text can be read again. The cursor ends just past the closing quote, or on the
// final "." when the text is not closed. Returns the length-prefixed text.
const uint8_t* ReadQuotedText(Program& p);

// The characters of a length-prefixed text.
std::string_view TextCharacters(const uint8_t* text);

}  // namespace script
