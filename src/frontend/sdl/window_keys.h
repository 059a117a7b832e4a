#pragma once
// The window's keys in the PC's codes: one table for the keys SDL names, the typed text
// for printable characters. The codes are those of the terminal front-end.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string_view>

namespace frontend::sdl {

// Queues the PC codes of a key press that gives no text of its own (Enter, Esc, the
// function and cursor keys, Ctrl with a letter, Alt with "="); false when it has none.
bool QueueKeyCodes(SDL_Keycode key, uint16_t modifiers, std::deque<uint8_t>& buffer);
// Whether the text SDL sends after this key press is no key of its own: the Alt
// combinations and Ctrl with a letter give their codes (or nothing) instead.
bool SwallowsText(uint16_t modifiers);
// Queues typed text (UTF-8) as CP437 characters; characters CP437 lacks are dropped.
void QueueText(std::string_view text, std::deque<uint8_t>& buffer);

}  // namespace frontend::sdl
