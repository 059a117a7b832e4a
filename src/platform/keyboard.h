#pragma once
// The keyboard buffer in the PC's codes: a character, or 0 followed by a scan code for
// an extended key. Waiting for a key hands the screen to the front-end first.
#include <cstdint>
#include <deque>
#include <string>

namespace platform {

struct Platform;

namespace key {
inline constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
// Second codes of extended keys.
inline constexpr uint8_t F1 = 59, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75,
                         Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
}  // namespace key

struct Keyboard {
  std::deque<uint8_t> buffer;
};

// Waits for a key and returns its byte (0 for the prefix of an extended key).
uint8_t ReadKey(Platform& p);
// KeyPressed, which tells whether a key is waiting, is in platform.h.
// Reads and throws away every waiting key.
void DiscardWaitingKeys(Platform& p);
// Reads a line with echo at the cursor: printable keys are appended up to maxLength,
// backspace erases the last one, Enter ends the line (and the console line); extended
// keys are ignored.
std::string ReadLine(Platform& p, size_t maxLength);

}  // namespace platform
