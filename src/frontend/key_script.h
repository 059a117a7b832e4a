#pragma once
// Key scripts: a text whose characters are key presses, for scripted runs and tests.
//   a line feed is Enter; a carriage return is ignored (CR LF files type the same keys);
//   <Name> is a named key: Esc Enter Tab Bksp F1..F10 Up Down Left Right Home End PgUp
//     PgDn Ins Del (any case); <lt> is "<"; <xHH> is the byte HH;
//   <mouse DX DY B> is mouse motion in mickeys and the buttons then held (0..3);
//   <ahead> ... </ahead> groups keys typed ahead: they reach the keyboard buffer together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace frontend {

// What one wait for input receives: one key press (one byte, or 0 and a scan code), one
// mouse event, or a whole typed-ahead group.
struct KeyScriptStep {
  std::vector<uint8_t> keys;
  std::vector<platform::MouseEvent> mouseEvents;
};

using KeyScript = std::vector<KeyScriptStep>;

// Parses the text; false with a message naming the line and the fault when it is not a
// valid key script.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error);

}  // namespace frontend
