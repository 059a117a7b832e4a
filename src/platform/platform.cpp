#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void WaitForInput(Platform& p) {
  p.shownConsole = p.console;
  p.shownGraphics = p.graphics.graphicsMode;
  if (p.frontend != nullptr) {
    p.frontend->WaitForInput(p);
    return;
  }
  std::fputs("key script ended while waiting for input\n", stderr);
  std::exit(3);
}

void ShowScreen(Platform& p) {
  p.shownConsole = p.console;
  p.shownGraphics = p.graphics.graphicsMode;
  if (p.frontend != nullptr) p.frontend->ShowScreen(p);
}

}  // namespace platform
