/*
 * Reads quoted script text in place, its length replacing the opening quote, and views
 * length-prefixed texts without copying.
 */
#include "script/script_text.h"

#include <algorithm>

#include "program.h"

namespace script {

namespace {

constexpr uint8_t kEmptyText[1] = {0};
constexpr uint16_t kLongestText = 255;

}  // namespace

const uint8_t* ReadQuotedText(Program& p) {
  ScriptState& s = p.script;
  if (AtScriptEnd(s)) {
    s.ScriptCursor = FinalPosition(s);
    return kEmptyText;
  }
  const uint16_t opening = s.ScriptCursor;
  ++s.ScriptCursor;
  MoveCursorTo(s, kQuote);
  // Quotes at 10 and 14 give 3; an unclosed text runs up to the final ".".
  const uint16_t length = std::min<uint16_t>(static_cast<uint16_t>(s.ScriptCursor - opening - 1), kLongestText);
  // Rereading finds the length already there, so BufferVersion stays and decoded forms remain
  // usable.
  if (s.ScriptBuffer[opening] != length) {
    s.ScriptBuffer[opening] = static_cast<uint8_t>(length);
    NoteScriptWritten(s);
  }
  if (!AtScriptEnd(s)) ++s.ScriptCursor;  // past the closing quote
  return s.ScriptBuffer + opening;
}

std::string_view TextCharacters(const uint8_t* text) {
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

}  // namespace script
