#pragma once
// The machine the program runs on: every service the old PC gave it, in memory and
// deterministic. A front-end shows it and feeds it input.
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/printer.h"

namespace platform {

struct Platform;

// The one virtual interface of the program: a front-end shows the active screen and
// delivers keyboard bytes (and, later, mouse events) into the platform's queues.
struct Frontend {
  virtual ~Frontend() = default;
  // Shows the current screen and blocks until at least one input event is queued.
  // A front-end that has no input left ends the program itself.
  virtual void WaitForInput(Platform& p) = 0;
  // Moves input that is already available into the queues; never blocks.
  virtual void PollInput(Platform& p) = 0;
};

struct Platform {
  Memory memory;
  TextConsole console;
  Keyboard keyboard;
  Frontend* frontend = nullptr;  // not owned
  std::string printerTarget = "quillet.prn";
  Printer printer;  // the open printer target
  bool mouseDriverPresent = false;
};

// Hands the screen to the front-end and waits for input. Without a front-end there is no
// input at all: the program ends with status 3.
void WaitForInput(Platform& p);

}  // namespace platform
