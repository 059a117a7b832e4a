#include "console/console_helpers.h"

#include <array>

#include "program.h"

namespace console {

namespace {

struct ScreenArea {
  char letter;
  int left, top, right, bottom;
};

constexpr std::array<ScreenArea, 17> kScreenAreas{{
    {'1', 1, 1, 80, 1},   {'2', 1, 1, 80, 2},   {'A', 1, 1, 40, 18},  {'B', 41, 1, 80, 18},
    {'C', 2, 20, 40, 24}, {'D', 41, 20, 79, 24}, {'F', 8, 1, 80, 18},  {'L', 1, 25, 80, 25},
    {'M', 1, 19, 80, 25}, {'N', 1, 24, 80, 25},  {'P', 2, 20, 79, 24}, {'S', 2, 20, 79, 23},
    {'T', 1, 1, 80, 18},  {'U', 1, 3, 40, 18},   {'V', 41, 3, 80, 18}, {'X', 1, 2, 40, 18},
    {'Y', 41, 2, 80, 18},
}};

constexpr uint8_t kFrameTopLeft = 201, kFrameHorizontal = 205, kFrameTopRight = 187,
                  kFrameVertical = 186, kFrameBottomLeft = 200, kFrameBottomRight = 188;

bool IsLetter(uint8_t k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }
bool IsDigit(uint8_t k) { return k >= '0' && k <= '9'; }
bool IsHexDigit(uint8_t k) { return IsDigit(k) || (k >= 'A' && k <= 'F'); }
uint8_t Upper(uint8_t k) { return (k >= 'a' && k <= 'z') ? static_cast<uint8_t>(k - 32) : k; }
bool IsFunctionKey(uint8_t code) { return code >= platform::key::F1 && code <= platform::key::F10; }

char HexDigit(uint32_t nibble) {
  return static_cast<char>(48 + nibble + (nibble > 9 ? 7 : 0));
}

std::string HexText(uint32_t value, int digits) {
  std::string text;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += HexDigit((value >> shift) & 0xF);
  return text;
}

// Erases the character left of the cursor on its row: back, blank, back.
void EraseLastEcho(Program& p) {
  auto& c = p.platform.console;
  if (c.cursorColumn <= c.windowLeft) return;
  --c.cursorColumn;
  platform::WriteChar(c, ' ');
  --c.cursorColumn;
}

// Converts one code text of ReadCodeRange; false when it is not a code.
bool CodeValue(const std::string& text, bool hexadecimal, uint8_t& value) {
  if (text.empty()) return false;
  uint32_t number = 0;
  if (hexadecimal) {
    const std::string digits = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    for (char ch : digits) {
      const auto k = static_cast<uint8_t>(ch);
      if (!IsHexDigit(k)) return false;
      number = number * 16 + static_cast<uint32_t>(IsDigit(k) ? k - '0' : k - 'A' + 10);
    }
  } else {
    for (char ch : text) {
      const auto k = static_cast<uint8_t>(ch);
      if (!IsDigit(k)) return false;
      number = number * 10 + static_cast<uint32_t>(k - '0');
      if (number > 255) return false;
    }
  }
  if (number > 255) return false;
  value = static_cast<uint8_t>(number);
  return true;
}

}  // namespace

void Write(Program& p, std::string_view text) { platform::WriteText(p.platform.console, text); }
void WriteLine(Program& p, std::string_view text) { platform::WriteLine(p.platform.console, text); }
void LineEnd(Program& p) { platform::LineEnd(p.platform.console); }

void WaitForReturn(Program& p) {
  Write(p, " Hit Return to continue.");
  platform::ReadLine(p.platform, 79);
}

void WaitForReturnWithReason(Program& p, std::string_view reason) {
  Write(p, " Hit Return to continue.");
  LineEnd(p);
  Write(p, reason);
  platform::ReadLine(p.platform, 79);
}

std::string HexByteText(uint32_t value) { return HexText(value & 0xFF, 2); }
std::string HexWordText(uint32_t value) { return HexText(value & 0xFFFF, 4); }

std::string UnicodeText(char32_t character) {
  const uint32_t value = character & 0xFFFFFF;
  return "U+" + HexText(value, value > 0xFFFFF ? 6 : value > 0xFFFF ? 5 : 4);
}

std::string TrimBlanks(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  size_t end = text.size();
  while (end > start && text[end - 1] == ' ') --end;
  return std::string(text.substr(start, std::min<size_t>(end - start, 79)));
}

void SelectWindow(Program& p, char letter) {
  auto& c = p.platform.console;
  for (const ScreenArea& area : kScreenAreas) {
    if (area.letter == letter) {
      platform::SetWindow(c, area.left, area.top, area.right, area.bottom);
      break;
    }
  }
  platform::SetTextBackground(c, p.display.Q5);
  platform::SetTextColour(c, p.display.Q6);
}

void DrawMessageBox(Program& p, char kind) {
  auto& c = p.platform.console;
  SelectWindow(p, 'M');
  platform::ClearWindow(c);
  const std::string horizontal(78, static_cast<char>(kFrameHorizontal));
  const std::string side = static_cast<char>(kFrameVertical) + std::string(78, ' ') +
                           static_cast<char>(kFrameVertical);
  Write(p, static_cast<char>(kFrameTopLeft) + horizontal + static_cast<char>(kFrameTopRight));
  const int sideLines = kind == 'M' ? 5 : 4;
  for (int line = 0; line < sideLines; ++line) Write(p, side);
  if (kind == 'P') {
    Write(p, static_cast<char>(kFrameBottomLeft) + horizontal +
                 static_cast<char>(kFrameBottomRight));
  } else if (kind == 'M') {
    // The bottom-right cell of the screen is written in place: writing it normally
    // would scroll the whole screen.
    Write(p, static_cast<char>(kFrameBottomLeft) + horizontal);
    WriteCharacterInPlace(p, kFrameBottomRight);
  }
}

void WriteCharacterInPlace(Program& p, uint8_t character) {
  platform::WriteCharacterAt(p.platform.console, character);
}

uint16_t ReadMenuCode(Program& p) {
  auto& pf = p.platform;
  // The echoed letter is erased at this position, even when its echo wrapped the line.
  const int echoColumn = platform::WhereX(pf.console), echoRow = platform::WhereY(pf.console);
  uint16_t result = 0;
  for (;;) {
    const uint8_t first = platform::ReadKey(pf);
    if (first == platform::key::Esc || first == '+' || first == '-' || IsDigit(first)) {
      result = first;
      break;
    }
    if (first == 0) {
      const uint8_t code = platform::ReadKey(pf);
      if (IsFunctionKey(code)) {
        p.shell.PendingKey = code;
        result = 0;
        break;
      }
      continue;
    }
    if (!IsLetter(first)) continue;
    platform::WriteChar(pf.console, first);

    uint8_t second = 0;
    bool functionKey = false;
    for (;;) {
      second = platform::ReadKey(pf);
      if (second == 0) {
        second = platform::ReadKey(pf);
        if (IsFunctionKey(second)) {
          p.shell.PendingKey = second;
          functionKey = true;
          break;
        }
      }
      if (IsLetter(second) || IsDigit(second) || second == '+' || second == '-' ||
          second == platform::key::Esc || second == platform::key::Backspace)
        break;
    }
    if (functionKey) {
      result = 0;
      break;
    }
    if (second == platform::key::Backspace) {
      platform::GotoXY(pf.console, echoColumn, echoRow);
      platform::WriteChar(pf.console, ' ');
      platform::GotoXY(pf.console, echoColumn, echoRow);
      continue;
    }
    if (second == platform::key::Esc) {
      result = platform::key::Esc;
      break;
    }
    platform::WriteChar(pf.console, second);
    result = static_cast<uint16_t>(Upper(first) * 256 + Upper(second));
    break;
  }
  LineEnd(p);
  return result;
}

void PromptFileName(Program& p, bool retry, std::string_view word, std::string& name) {
  platform::DiscardWaitingKeys(p.platform);
  if (retry) {
    Write(p, word.substr(0, 40));
    Write(p, "file not found.");
    word = {};
  }
  Write(p, " Enter ");
  Write(p, word);
  WriteLine(p, "filename or null to quit:");
  name = TrimBlanks(platform::ReadLine(p.platform, 79));
}

std::string CodeText(const Program& p, uint8_t code) {
  return p.shell.HD == 1 ? HexByteText(code) : std::to_string(code);
}

CodeRange ReadCodeRange(Program& p, bool allowRange) {
  auto& pf = p.platform;
  const bool hexadecimal = p.shell.HD == 1;
  const size_t ownLength = hexadecimal ? 2 : 3;
  CodeRange range;
  std::string text;
  uint8_t key = 0;
  for (;;) {
    key = Upper(platform::ReadKey(pf));
    if (key == platform::key::Backspace) {
      if (!text.empty()) {
        text.pop_back();
        EraseLastEcho(p);
      }
      continue;
    }
    const bool allowed = (hexadecimal ? IsHexDigit(key) : IsDigit(key)) || (allowRange && key == '-');
    if (allowed && text.size() < 8) {
      platform::WriteChar(pf.console, key);
      text += static_cast<char>(key);
      if (!allowRange && text.size() == ownLength) break;
      continue;
    }
    if (key == platform::key::Enter || key == platform::key::Esc || key == 0) break;
  }
  if (key == platform::key::Esc) return range;
  if (key == 0) {
    const uint8_t code = platform::ReadKey(pf);
    range.key = IsFunctionKey(code) ? code : platform::key::Esc;
    return range;
  }
  const size_t dash = text.find('-');
  const std::string firstText = dash == std::string::npos ? text : text.substr(0, dash);
  const std::string lastText = dash == std::string::npos ? text : text.substr(dash + 1);
  if (!CodeValue(firstText, hexadecimal, range.first) ||
      !CodeValue(lastText, hexadecimal, range.last)) {
    range.first = range.last = 0;
    range.key = platform::key::Esc;
    return range;
  }
  range.key = platform::key::Enter;
  return range;
}

}  // namespace console
