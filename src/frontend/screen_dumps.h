#pragma once
// The screen files a run leaves behind when it ends: --dump-screen writes the last text
// screen shown (at the last wait for input). Written both at a normal end and when a
// key script runs out.
#include <string>

#include "platform/platform.h"

namespace frontend {

struct ScreenDumps {
  std::string screenFile;  // empty: none
};

// Writes the dumps asked for; false (with a line on standard error) when one fails.
bool WriteScreenDumps(const ScreenDumps& dumps, const platform::Platform& p);

}  // namespace frontend
