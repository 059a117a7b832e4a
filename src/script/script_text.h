#pragma once
// Reading the script safely: whatever bytes it holds, no scan passes its final ".", and
// the final "." itself is never overwritten. The readers are inline: a section run calls
// them for every character of every statement.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_state.h"

struct Program;

namespace script {

// A set of characters that a scan stops at, tested by one table lookup.
struct CharacterSet {
  std::array<bool, 256> member{};
  constexpr explicit CharacterSet(std::string_view characters) {
    for (char c : characters) member[static_cast<uint8_t>(c)] = true;
  }
  constexpr bool Contains(uint8_t c) const { return member[c]; }
};

// The position of the final "." (the last byte of the buffer).
inline uint16_t FinalPosition(const ScriptState& s) {
  return s.ScriptSize == 0 ? 0 : static_cast<uint16_t>(s.ScriptSize - 1);
}
inline bool AtScriptEnd(const ScriptState& s) { return s.ScriptCursor >= FinalPosition(s); }
// The character at the position; "." from the final position on.
inline uint8_t ScriptChar(const ScriptState& s, uint32_t position) {
  return position >= FinalPosition(s) ? '.' : s.ScriptBuffer[position];
}
inline uint8_t CursorChar(const ScriptState& s) { return ScriptChar(s, s.ScriptCursor); }
// Moves the cursor forward, stopping at the final ".".
inline void MoveCursor(ScriptState& s, uint32_t count) {
  const uint32_t position = uint32_t{s.ScriptCursor} + count;
  const uint16_t final = FinalPosition(s);
  s.ScriptCursor = position < final ? static_cast<uint16_t>(position) : final;
}
// Moves the cursor forward until it stands on one of the characters, or at the final ".".
inline void MoveCursorTo(ScriptState& s, const CharacterSet& characters) {
  const uint16_t final = FinalPosition(s);
  uint16_t at = s.ScriptCursor;
  while (at < final && !characters.Contains(s.ScriptBuffer[at])) ++at;
  s.ScriptCursor = at < final ? at : final;
}

// To be called after any write into the buffer: what was decoded from it is stale.
inline void NoteScriptWritten(ScriptState& s) { ++s.BufferVersion; }
// A new script in the buffer: nothing decoded from the previous one applies.
inline void ForgetDecodedScript(ScriptState& s) {
  NoteScriptWritten(s);
  s.expressions.Clear();
  s.statements.Clear();
}

// The sets the statements scan for.
inline constexpr CharacterSet kStatementEnd{";"};
inline constexpr CharacterSet kNameMark{":"};
inline constexpr CharacterSet kQuote{"\""};
inline constexpr CharacterSet kSeparator{",;="};
inline constexpr CharacterSet kOperandEnd{",;"};

// Turns the quoted text at the cursor into a length-prefixed text in place: the opening
// quote becomes the number of characters (at most 255), the closing quote stays, so the
// same text can be read again. The cursor ends just past the closing quote, or on the
// final "." when the text is not closed. Returns the length-prefixed text.
const uint8_t* ReadQuotedText(Program& p);

// The characters of a length-prefixed text.
std::string_view TextCharacters(const uint8_t* text);

}  // namespace script
