#pragma once
// A fresh program on the headless front-end whose input is a key script, written as in
// a key script file: "<F9>y", "cf\n", "<ahead>ab<Esc></ahead>". When the program waits
// and the script is used up, the test process ends with status 3, so give a test all
// the keys it needs (or expect that end with EXPECT_EXIT).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "frontend/headless.h"
#include "platform/screen_text.h"
#include "program.h"

namespace testing_support {

struct ScriptedProgram {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  frontend::HeadlessFrontend headless;

  explicit ScriptedProgram(std::string_view keys) {
    std::string error;
    if (!frontend::ParseKeyScript(keys, headless.script, error))
      ADD_FAILURE() << "bad key script: " << error;
    program->platform.frontend = &headless;
  }
  ScriptedProgram(const ScriptedProgram&) = delete;
  ScriptedProgram& operator=(const ScriptedProgram&) = delete;

  Program& operator*() { return *program; }
  Program* operator->() { return program.get(); }
  // The screen now, in the form of a screen dump (25 UTF-8 rows, trailing blanks cut).
  std::string Screen() const { return platform::ScreenText(program->platform.console); }
  // A row of the screen now, as Screen() shows it, without its line feed.
  std::string Row(int row) const {
    const std::string screen = Screen();
    size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
  }
  // Key-script steps not yet typed.
  size_t StepsLeft() const { return frontend::StepsLeft(headless); }
};

}  // namespace testing_support
