#include "frontend/sdl/window_keys.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/utf8_decoder.h"

namespace frontend::sdl {

namespace {

// Keys that give one PC code.
struct PlainKey {
  SDL_Keycode key;
  uint8_t code;
};
constexpr PlainKey kPlainKeys[] = {
    {SDLK_RETURN, platform::key::Enter}, {SDLK_KP_ENTER, platform::key::Enter},
    {SDLK_ESCAPE, platform::key::Esc},   {SDLK_BACKSPACE, platform::key::Backspace},
    {SDLK_TAB, platform::key::Tab},
};

// Keys that give 0 and the second code of the PC's extended key. Shift-Tab comes
// before Tab's plain entry is looked at.
constexpr PlainKey kExtendedKeys[] = {
    {SDLK_F1, 59},       {SDLK_F2, 60},        {SDLK_F3, 61},     {SDLK_F4, 62},
    {SDLK_F5, 63},       {SDLK_F6, 64},        {SDLK_F7, 65},     {SDLK_F8, 66},
    {SDLK_F9, 67},       {SDLK_F10, 68},       {SDLK_F11, 133},   {SDLK_F12, 134},
    {SDLK_HOME, 71},     {SDLK_UP, 72},        {SDLK_PAGEUP, 73}, {SDLK_LEFT, 75},
    {SDLK_RIGHT, 77},    {SDLK_END, 79},       {SDLK_DOWN, 80},   {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82},   {SDLK_DELETE, 83},
};

// The keypad's keys while Num Lock is off (with it on they type their digits).
constexpr PlainKey kKeypadKeys[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73}, {SDLK_KP_4, 75},      {SDLK_KP_6, 77},
    {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82},      {SDLK_KP_PERIOD, 83},
};

// Alt with "=" gives the extended code 13, which the design screen reads.
constexpr uint8_t kAltEqualsCode = 13;
constexpr uint8_t kShiftTabCode = 15;

bool Find(const PlainKey* first, const PlainKey* last, SDL_Keycode key, uint8_t& code) {
  for (const PlainKey* entry = first; entry != last; ++entry) {
    if (entry->key != key) continue;
    code = entry->code;
    return true;
  }
  return false;
}

void QueueExtended(std::deque<uint8_t>& buffer, uint8_t code) {
  buffer.push_back(0);
  buffer.push_back(code);
}

}  // namespace

bool QueueKeyCodes(SDL_Keycode key, uint16_t modifiers, std::deque<uint8_t>& buffer) {
  uint8_t code = 0;
  if (Find(std::begin(kExtendedKeys), std::end(kExtendedKeys), key, code) ||
      (!(modifiers & KMOD_NUM) && Find(std::begin(kKeypadKeys), std::end(kKeypadKeys), key, code))) {
    QueueExtended(buffer, code);
    return true;
  }
  if (key == SDLK_TAB && (modifiers & KMOD_SHIFT)) {
    QueueExtended(buffer, kShiftTabCode);
    return true;
  }
  if (Find(std::begin(kPlainKeys), std::end(kPlainKeys), key, code)) {
    buffer.push_back(code);
    return true;
  }
  if (modifiers & KMOD_LALT) {
    if (key != SDLK_EQUALS) return false;
    QueueExtended(buffer, kAltEqualsCode);
    return true;
  }
  if ((modifiers & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) {
    buffer.push_back(static_cast<uint8_t>(key - SDLK_a + 1));
    return true;
  }
  return false;
}

bool SwallowsText(uint16_t modifiers) {
  return (modifiers & (KMOD_LALT | KMOD_CTRL)) != 0;
}

void QueueText(std::string_view text, std::deque<uint8_t>& buffer) {
  platform::Utf8Decoder decoder;
  for (char byte : text) {
    char32_t character = 0;
    if (!platform::DecodeUtf8(decoder, static_cast<uint8_t>(byte), character)) continue;
    const int code = platform::UnicodeToCp437(character);
    if (code > 0) buffer.push_back(static_cast<uint8_t>(code));
  }
}

}  // namespace frontend::sdl
