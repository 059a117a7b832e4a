#pragma once
// A front-end for runs of arbitrary scripts: it types the queued keys first and then
// answers every wait with Return; after a given number of looks at the keyboard (the
// runner looks once before each statement) it delivers Esc, which stops a running
// section. So every run ends, whatever the script does.
#include <deque>

#include "platform/platform.h"

namespace testing_support {

struct BoundedKeys : platform::Frontend {
  int statementsPerRun;
  std::deque<uint8_t> keys;
  int polls = 0;
  explicit BoundedKeys(int statements) : statementsPerRun(statements) {}
  void WaitForInput(platform::Platform& p) override {
    if (keys.empty()) {
      p.keyboard.buffer.push_back(13);
      return;
    }
    p.keyboard.buffer.push_back(keys.front());
    keys.pop_front();
  }
  void PollInput(platform::Platform& p) override {
    if (++polls > statementsPerRun) p.keyboard.buffer.push_back(27);
  }
  // A fresh count and no keys waiting, for the next run.
  void Restart(platform::Platform& p) {
    polls = 0;
    keys.clear();
    p.keyboard.buffer.clear();
  }
};

}  // namespace testing_support
