/*
 * Checks how window key presses and typed text become the bytes a PC program reads. Keys that
 * produce characters queue nothing as key presses, because their characters arrive separately as
 * text; movement, function and control keys queue their codes directly. SwallowsText covers the
 * overlap, dropping text that comes with left Alt or Ctrl.
 */
#include "frontend/sdl/window_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Codes(SDL_Keycode key, uint16_t modifiers) {
  std::deque<uint8_t> buffer;
  frontend::sdl::QueueKeyCodes(key, modifiers, buffer);
  return {buffer.begin(), buffer.end()};
}

TEST(WindowKeys, KeysGiveThePcCodes) {
  using Bytes = std::vector<uint8_t>;
  // An empty list means the press queues nothing. Two bytes starting with 0 form an extended code,
  // and Shift changes Tab to one but leaves F1 as it is.
  const struct {
    SDL_Keycode key;
    uint16_t modifiers;
    Bytes codes;
  } cases[] = {
      {SDLK_RETURN, KMOD_NONE, {13}},     {SDLK_KP_ENTER, KMOD_NUM, {13}},
      {SDLK_ESCAPE, KMOD_NONE, {27}},     {SDLK_BACKSPACE, KMOD_NONE, {8}},
      {SDLK_TAB, KMOD_NONE, {9}},         {SDLK_TAB, KMOD_LSHIFT, {0, 15}},
      {SDLK_F1, KMOD_NONE, {0, 59}},      {SDLK_F9, KMOD_NONE, {0, 67}},
      {SDLK_F10, KMOD_NONE, {0, 68}},     {SDLK_F1, KMOD_LSHIFT, {0, 59}},
      {SDLK_UP, KMOD_NONE, {0, 72}},      {SDLK_DOWN, KMOD_NONE, {0, 80}},
      {SDLK_LEFT, KMOD_NONE, {0, 75}},    {SDLK_RIGHT, KMOD_NONE, {0, 77}},
      {SDLK_HOME, KMOD_NONE, {0, 71}},    {SDLK_END, KMOD_NONE, {0, 79}},
      {SDLK_PAGEUP, KMOD_NONE, {0, 73}},  {SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
      {SDLK_INSERT, KMOD_NONE, {0, 82}},  {SDLK_DELETE, KMOD_NONE, {0, 83}},
      // The keypad moves without Num Lock and types digits (as text) with it.
      {SDLK_KP_8, KMOD_NONE, {0, 72}},    {SDLK_KP_0, KMOD_NONE, {0, 82}},
      {SDLK_KP_8, KMOD_NUM, {}},
      // Ctrl with a letter: 1 to 26; Alt with "=": the extended code 13.
      {SDLK_a, KMOD_LCTRL, {1}},          {SDLK_y, KMOD_RCTRL, {25}},
      {SDLK_z, KMOD_LCTRL, {26}},         {SDLK_EQUALS, KMOD_LALT, {0, 13}},
      {SDLK_a, KMOD_LALT, {}},
      // Printable keys come as text; AltGr (right Alt) types its characters as text too.
      {SDLK_a, KMOD_NONE, {}},            {SDLK_EQUALS, KMOD_NONE, {}},
      {SDLK_EQUALS, KMOD_RALT, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_Keycode(c.key));
    SCOPED_TRACE(c.modifiers);
    EXPECT_EQ(Codes(c.key, c.modifiers), c.codes);
  }
}

TEST(WindowKeys, TextBecomesCp437AndAltOrCtrlTextIsNoKey) {
  std::deque<uint8_t> buffer;
  // The last character has no place in code page 437 and is left out, so five characters give four
  // bytes.
  frontend::sdl::QueueText("a=\xC3\xA9\xE2\x96\x91\xE2\x82\xAC", buffer);  // a = é ░ €
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end()), (std::vector<uint8_t>{'a', '=', 0x82, 0xB0}));
  EXPECT_TRUE(frontend::sdl::SwallowsText(KMOD_LALT));
  EXPECT_TRUE(frontend::sdl::SwallowsText(KMOD_LCTRL));
  // Right Alt must let text through, since it is used to type characters.
  EXPECT_FALSE(frontend::sdl::SwallowsText(KMOD_RALT | KMOD_LSHIFT));
}

}  // namespace
