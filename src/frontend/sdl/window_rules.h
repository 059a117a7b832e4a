#pragma once
// The window's two rules that need no SDL: where the picture goes in the window, and
// what a click on the close button does.
#include <cstdint>

namespace frontend::sdl {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// The largest 4:3 box that fits the window, centred: the shape of the old monitors,
// whatever the picture's own size.
inline Box LetterboxFourByThree(int windowWidth, int windowHeight) {
  Box box;
  box.width = windowWidth;
  box.height = windowWidth * 3 / 4;
  if (box.height > windowHeight) {
    box.height = windowHeight;
    box.width = windowHeight * 4 / 3;
  }
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

enum class CloseAction {
  PressQuitKey,  // on the main menu: F9, which asks before it quits
  AskForQuitKey,  // elsewhere: the title bar says how to quit
  EndProgram,     // a second close soon after the first: the program ends as on a hang-up
};

// Two closes within this time end the program.
inline constexpr uint64_t kSecondCloseMilliseconds = 3000;

struct CloseRequests {
  bool any = false;
  uint64_t lastAt = 0;  // milliseconds
};

inline CloseAction OnCloseRequest(CloseRequests& requests, bool atMainMenu, uint64_t now) {
  const bool second = requests.any && now - requests.lastAt <= kSecondCloseMilliseconds;
  requests.any = true;
  requests.lastAt = now;
  if (second) return CloseAction::EndProgram;
  return atMainMenu ? CloseAction::PressQuitKey : CloseAction::AskForQuitKey;
}

}  // namespace frontend::sdl
