#pragma once
// The text console: 80 x 25 cells of a CP437 character and an attribute byte, one
// current window (1-based, inclusive), a cursor, colours, border colour and text mode.
// Writing wraps and scrolls inside the window, as the PC's console did.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

struct TextConsole {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int windowLeft = 1, windowTop = 1, windowRight = kScreenColumns, windowBottom = kScreenRows;
  int cursorColumn = 1, cursorRow = 1;  // absolute screen position, 1-based
  uint8_t textColour = 7;               // 0..15
  uint8_t textBackground = 0;           // 0..7 (the high bit is blink on a PC)
  uint8_t borderColour = 0;
  uint16_t textMode = 3;                // 3 colour, 7 monochrome
  // While keepTranscript is set, every byte written is also appended to transcript, for
  // the commands that run without a screen and pass the console's text on.
  bool keepTranscript = false;
  std::string transcript;
};

Cell& CellAt(TextConsole& c, int column, int row);  // absolute, 1-based
const Cell& CellAt(const TextConsole& c, int column, int row);
uint8_t CurrentAttribute(const TextConsole& c);

// Sets the window; coordinates outside the screen or crossed leave it unchanged.
void SetWindow(TextConsole& c, int left, int top, int right, int bottom);
void ClearWindow(TextConsole& c);               // blanks in the current colours, cursor home
void ClearToLineEnd(TextConsole& c);
void GotoXY(TextConsole& c, int column, int row);  // relative to the window, 1-based
int WhereX(const TextConsole& c);                // relative to the window
int WhereY(const TextConsole& c);
void SetTextColour(TextConsole& c, uint8_t colour);
void SetTextBackground(TextConsole& c, uint8_t colour);
void SetBorderColour(TextConsole& c, uint8_t colour);
// Sets the text mode: resets the window to the whole screen, clears it, default colours.
void SetTextMode(TextConsole& c, uint16_t mode);

// Writes characters at the cursor with wrap and scroll inside the window. Byte 13 moves
// to the window's left column, 10 to the next row (scrolling at the bottom), 8 one column
// back, 7 is ignored; every other byte is written as a CP437 character.
void WriteText(TextConsole& c, std::string_view text);
void WriteChar(TextConsole& c, uint8_t character);
void LineEnd(TextConsole& c);  // carriage return and line feed
void WriteLine(TextConsole& c, std::string_view text);  // text and line end
// Writes one character at the cursor without moving the cursor and without scrolling,
// keeping the cell's attribute.
void WriteCharacterAt(TextConsole& c, uint8_t character);
// Scrolls the window up by one line.
void ScrollWindowUp(TextConsole& c);

// The screen row as text (CP437 bytes, 80 characters), for tests and snapshots.
std::string RowText(const TextConsole& c, int row);

}  // namespace platform
