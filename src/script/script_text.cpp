#include "script/script_text.h"

#include <algorithm>

#include "program.h"

namespace script {

namespace {

constexpr uint8_t kEmptyText[1] = {0};
constexpr uint16_t kLongestText = 255;

}  // namespace

uint16_t FinalPosition(const ScriptState& s) {
  return s.ScriptSize == 0 ? 0 : static_cast<uint16_t>(s.ScriptSize - 1);
}

bool AtScriptEnd(const ScriptState& s) { return s.ScriptCursor >= FinalPosition(s); }

uint8_t ScriptChar(const ScriptState& s, uint32_t position) {
  return position >= FinalPosition(s) ? '.' : s.ScriptBuffer[position];
}

uint8_t CursorChar(const ScriptState& s) { return ScriptChar(s, s.ScriptCursor); }

void MoveCursor(ScriptState& s, uint32_t count) {
  const uint32_t position = uint32_t{s.ScriptCursor} + count;
  s.ScriptCursor = static_cast<uint16_t>(std::min<uint32_t>(position, FinalPosition(s)));
}

void MoveCursorTo(ScriptState& s, std::string_view characters) {
  while (!AtScriptEnd(s) && characters.find(static_cast<char>(CursorChar(s))) == std::string_view::npos)
    ++s.ScriptCursor;
  if (AtScriptEnd(s)) s.ScriptCursor = FinalPosition(s);
}

const uint8_t* ReadQuotedText(Program& p) {
  ScriptState& s = p.script;
  if (AtScriptEnd(s)) {
    s.ScriptCursor = FinalPosition(s);
    return kEmptyText;
  }
  const uint16_t opening = s.ScriptCursor;
  ++s.ScriptCursor;
  MoveCursorTo(s, "\"");
  const uint16_t length = std::min<uint16_t>(static_cast<uint16_t>(s.ScriptCursor - opening - 1), kLongestText);
  s.ScriptBuffer[opening] = static_cast<uint8_t>(length);
  if (!AtScriptEnd(s)) ++s.ScriptCursor;  // past the closing quote
  return s.ScriptBuffer + opening;
}

std::string_view TextCharacters(const uint8_t* text) {
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

}  // namespace script
