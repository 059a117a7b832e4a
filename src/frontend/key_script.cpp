/*
 * Turns the text of a key script into the list of steps that waits for input consume.
 * ParseKeyScript walks the bytes once: an item in angle brackets goes to Parser::Item, and other
 * bytes pass through the UTF-8 decoder and become CP437 key codes. Both paths end in AddKeys or
 * AddMouse, which decide whether the input forms a step of its own or joins an open typed-ahead
 * group. A fault empties the script and reports the line reached.
 */
#include "frontend/key_script.h"

#include <array>
#include <charconv>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/utf8_decoder.h"

namespace frontend {

namespace {

namespace key = platform::key;

// One row of the table of key names, compared with an item after it has been lower-cased, so a
// name with a capital would never match.
struct NamedKey {
  std::string_view name;  // lower case
  bool extended;          // delivered as 0 and the code
  uint8_t code;
};

constexpr std::array<NamedKey, 24> kNamedKeys{{
    {"esc", false, key::Esc},  {"enter", false, key::Enter}, {"tab", false, key::Tab},
    {"bksp", false, key::Backspace},
    {"f1", true, 59},          {"f2", true, 60},             {"f3", true, 61},
    {"f4", true, 62},          {"f5", true, 63},             {"f6", true, 64},
    {"f7", true, 65},          {"f8", true, 66},             {"f9", true, 67},
    {"f10", true, 68},         {"up", true, key::Up},        {"down", true, key::Down},
    {"left", true, key::Left}, {"right", true, key::Right},  {"home", true, key::Home},
    {"end", true, key::End},   {"pgup", true, key::PgUp},    {"pgdn", true, key::PgDn},
    {"ins", true, key::Ins},   {"del", true, key::Del},
}};

// Changes ASCII letters only, whatever the locale; other bytes pass unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return lower;
}

// Takes lower-case digits only, since Item lower-cases the name first; -1 means not a hex digit.
int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Reads one whole number of the range from the front of the text, skipping blanks.
bool TakeNumber(std::string_view& text, int lowest, int highest, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [rest, fault] = std::from_chars(text.data(), end, value);
  // A number that overflows int is refused through fault, one merely outside the range by the
  // comparisons. std::from_chars takes a leading minus but no plus, so "+5" is refused.
  if (fault != std::errc() || rest == text.data() || value < lowest || value > highest)
    return false;
  text.remove_prefix(static_cast<size_t>(rest - text.data()));
  return true;
}

// "mouse DX DY B" (lower-cased) into an event.
bool ParseMouse(std::string_view text, platform::MouseEvent& event) {
  // Drops the word "mouse", which Item has already matched.
  text.remove_prefix(5);
  int dx = 0, dy = 0, buttons = 0;
  if (text.empty() || text.front() != ' ' || !TakeNumber(text, -32768, 32767, dx) ||
      !TakeNumber(text, -32768, 32767, dy) || !TakeNumber(text, 0, 3, buttons))
    return false;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Anything left after the third number makes the whole event invalid.
  if (!text.empty()) return false;
  event = {static_cast<int16_t>(dx), static_cast<int16_t>(dy), static_cast<uint8_t>(buttons)};
  return true;
}

// Collects steps while the text is read. Between <ahead> and </ahead> input gathers in ahead, and
// the script grows only when the group closes.
struct Parser {
  KeyScript& script;
  bool inAhead = false;
  KeyScriptStep ahead;

  void AddKeys(std::initializer_list<uint8_t> keys) {
    // Outside a group each call starts a new step, so "ab" takes two waits; inside one, both bytes
    // land in the same step.
    KeyScriptStep& step = inAhead ? ahead : script.emplace_back();
    step.keys.insert(step.keys.end(), keys);
  }
  void AddMouse(const platform::MouseEvent& event) {
    KeyScriptStep& step = inAhead ? ahead : script.emplace_back();
    step.mouseEvents.push_back(event);
  }
  // One <...> item; an empty result means it was understood.
  std::string Item(std::string_view body) {
    const std::string name = Lower(body);
    if (name == "lt") {
      AddKeys({'<'});
    } else if (name.size() == 3 && name[0] == 'x' && HexValue(name[1]) >= 0 &&
               HexValue(name[2]) >= 0) {
      // For <x41> this gives 4 * 16 + 1 = 65, sent as a single byte.
      AddKeys({static_cast<uint8_t>(HexValue(name[1]) * 16 + HexValue(name[2]))});
    } else if (name == "ahead") {
      if (inAhead) return "<ahead> inside <ahead>";
      inAhead = true;
      ahead = {};
    } else if (name == "/ahead") {
      if (!inAhead) return "</ahead> without <ahead>";
      inAhead = false;
      // An empty group adds no step, so it does not use up a wait.
      if (!ahead.keys.empty() || !ahead.mouseEvents.empty()) script.push_back(ahead);
    } else if (name.rfind("mouse", 0) == 0) {
      platform::MouseEvent event;
      if (!ParseMouse(name, event)) return "mouse event is not <mouse DX DY B>";
      AddMouse(event);
    } else {
      for (const NamedKey& named : kNamedKeys) {
        if (named.name != name) continue;
        if (named.extended)
          AddKeys({0, named.code});
        else
          AddKeys({named.code});
        return {};
      }
      return "unknown key <" + std::string(body) + "> (write <lt> for \"<\")";
    }
    return {};
  }
};

}  // namespace

bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
  script.clear();
  Parser parser{script, false, {}};
  platform::Utf8Decoder decoder;
  int line = 1;
  // Clears the steps parsed so far, so a caller never gets part of a script along with an error.
  auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(line) + ": " + message;
    script.clear();
    return false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    // A UTF-8 character cut short would otherwise vanish and take the meaning of the
    // byte after it (a "<" typed as a key instead of starting a named key).
    if (decoder.remaining != 0 && (byte & 0xC0) != 0x80)
      return fail("UTF-8 character cut short (write <xHH> for a byte)");
    if (byte == '<') {
      // The search stops at a line feed as well, so an unclosed "<" is reported on its own line
      // instead of swallowing text up to a later ">".
      const size_t close = text.find_first_of(">\n", i + 1);
      if (close == std::string_view::npos || text[close] != '>')
        return fail("\"<\" without \">\" (write <lt> for \"<\")");
      const std::string message = parser.Item(text.substr(i + 1, close - i - 1));
      if (!message.empty()) return fail(message);
      // Leaves i on the ">", which the loop's increment then steps over.
      i = close;
      continue;
    }
    char32_t character = 0;
    // False while a character is still incomplete; the next byte continues it.
    if (!platform::DecodeUtf8(decoder, byte, character)) continue;
    // A line ends at LF, CR LF or CR alone; each line end is one Enter.
    if (character == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (character == '\n' || character == '\r') {
      parser.AddKeys({key::Enter});
      ++line;
      continue;
    }
    // ASCII, control codes included, types itself; other characters their CP437 byte.
    const int code =
        character < 128 ? static_cast<int>(character) : platform::UnicodeToCp437(character);
    if (code < 0)
      return fail("character not in code page 437 (write <xHH> for a byte)");
    parser.AddKeys({static_cast<uint8_t>(code)});
  }
  if (decoder.remaining != 0) return fail("text ends inside a UTF-8 character");
  // The steps of an unclosed group are still in ahead and would otherwise be lost without a
  // message.
  if (parser.inAhead) return fail("<ahead> without </ahead>");
  return true;
}

}  // namespace frontend
