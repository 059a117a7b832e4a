#include "platform/console.h"

#include <algorithm>
#include <string>

namespace platform {

Cell& CellAt(TextConsole& c, int column, int row) {
  return c.cells[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

const Cell& CellAt(const TextConsole& c, int column, int row) {
  return c.cells[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

uint8_t CurrentAttribute(const TextConsole& c) {
  return static_cast<uint8_t>(((c.textBackground & 0x0F) << 4) | (c.textColour & 0x0F));
}

void SetWindow(TextConsole& c, int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom)
    return;
  c.windowLeft = left;
  c.windowTop = top;
  c.windowRight = right;
  c.windowBottom = bottom;
  c.cursorColumn = left;
  c.cursorRow = top;
}

void ClearWindow(TextConsole& c) {
  const Cell blank{' ', CurrentAttribute(c)};
  const int width = c.windowRight - c.windowLeft + 1;
  for (int row = c.windowTop; row <= c.windowBottom && width > 0; ++row)
    std::fill_n(&CellAt(c, c.windowLeft, row), width, blank);
  c.cursorColumn = c.windowLeft;
  c.cursorRow = c.windowTop;
}

void ClearToLineEnd(TextConsole& c) {
  const uint8_t attribute = CurrentAttribute(c);
  for (int column = c.cursorColumn; column <= c.windowRight; ++column)
    CellAt(c, column, c.cursorRow) = Cell{' ', attribute};
}

void GotoXY(TextConsole& c, int column, int row) {
  const int x = c.windowLeft + column - 1;
  const int y = c.windowTop + row - 1;
  if (column < 1 || row < 1 || x > c.windowRight || y > c.windowBottom) return;
  c.cursorColumn = x;
  c.cursorRow = y;
}

int WhereX(const TextConsole& c) { return c.cursorColumn - c.windowLeft + 1; }
int WhereY(const TextConsole& c) { return c.cursorRow - c.windowTop + 1; }

void SetTextColour(TextConsole& c, uint8_t colour) { c.textColour = colour & 0x0F; }
void SetTextBackground(TextConsole& c, uint8_t colour) { c.textBackground = colour & 0x07; }
void SetBorderColour(TextConsole& c, uint8_t colour) { c.borderColour = colour; }

void SetTextMode(TextConsole& c, uint16_t mode) {
  c.textMode = mode;
  c.textColour = 7;
  c.textBackground = 0;
  SetWindow(c, 1, 1, kScreenColumns, kScreenRows);
  ClearWindow(c);
}

void ScrollWindowUp(TextConsole& c) {
  const int width = c.windowRight - c.windowLeft + 1;
  for (int row = c.windowTop; row < c.windowBottom; ++row)
    std::copy_n(&CellAt(c, c.windowLeft, row + 1), width, &CellAt(c, c.windowLeft, row));
  const uint8_t attribute = CurrentAttribute(c);
  for (int column = c.windowLeft; column <= c.windowRight; ++column)
    CellAt(c, column, c.windowBottom) = Cell{' ', attribute};
}

static void NextRow(TextConsole& c) {
  if (c.cursorRow < c.windowBottom)
    ++c.cursorRow;
  else
    ScrollWindowUp(c);
}

// WriteChar without the transcript, in the attribute given.
[[gnu::always_inline]] static inline void PutChar(TextConsole& c, uint8_t character, uint8_t attribute) {
  switch (character) {
    case 7:
      return;
    case 8:
      if (c.cursorColumn > c.windowLeft) --c.cursorColumn;
      return;
    case 10:
      NextRow(c);
      return;
    case 13:
      c.cursorColumn = c.windowLeft;
      return;
    default:
      break;
  }
  CellAt(c, c.cursorColumn, c.cursorRow) = Cell{character, attribute};
  if (c.cursorColumn < c.windowRight) {
    ++c.cursorColumn;
  } else {
    c.cursorColumn = c.windowLeft;
    NextRow(c);
  }
}

void WriteChar(TextConsole& c, uint8_t character) {
  if (c.keepTranscript) c.transcript += static_cast<char>(character);
  PutChar(c, character, CurrentAttribute(c));
}

void WriteText(TextConsole& c, std::string_view text) {
  if (c.keepTranscript) c.transcript += text;
  const uint8_t attribute = CurrentAttribute(c);
  for (char ch : text) PutChar(c, static_cast<uint8_t>(ch), attribute);
}

void LineEnd(TextConsole& c) {
  WriteChar(c, 13);
  WriteChar(c, 10);
}

void WriteLine(TextConsole& c, std::string_view text) {
  WriteText(c, text);
  LineEnd(c);
}

void WriteCharacterAt(TextConsole& c, uint8_t character) {
  CellAt(c, c.cursorColumn, c.cursorRow).character = character;
}

std::string RowText(const TextConsole& c, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column)
    text += static_cast<char>(CellAt(c, column, row).character);
  return text;
}

}  // namespace platform
