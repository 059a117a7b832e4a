#pragma once
// A front-end for unit tests that types one key each time the program waits, as a
// person would; a look at the keyboard during work sees nothing.
#include <deque>
#include <memory>
#include <string>

#include "program.h"

namespace testing_support {

struct TypedKeys : platform::Frontend {
  std::deque<uint8_t> keys;
  void WaitForInput(platform::Platform& p) override {
    if (keys.empty()) {
      p.frontend = nullptr;  // no input left: the platform ends the run with status 3
      platform::WaitForInput(p);
      return;
    }
    p.keyboard.buffer.push_back(keys.front());
    keys.pop_front();
  }
  void PollInput(platform::Platform&) override {}
};

// A fresh program whose keyboard types `keys`, one per wait.
struct TypedProgram {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  TypedKeys typed;
  explicit TypedProgram(const std::string& keys) {
    for (char k : keys) typed.keys.push_back(static_cast<uint8_t>(k));
    program->platform.frontend = &typed;
  }
  Program& operator*() { return *program; }
  Program* operator->() { return program.get(); }
};

}  // namespace testing_support
