#pragma once
// The headless front-end: no display. Input comes from a key script, one step at each
// wait for input; with a snapshot directory the screen is written at every wait
// (0001.txt, 0002.txt, ...; the graphics screen as 0003.png beside its text form).
// When the program waits and the script has no steps left, the dumps are written and
// the run ends with status 3.
#include <string>

#include "frontend/key_script.h"
#include "frontend/screen_dumps.h"
#include "platform/platform.h"

namespace frontend {

inline constexpr int kKeysRanOutStatus = 3;

struct HeadlessFrontend : platform::Frontend {
  KeyScript script;
  size_t nextStep = 0;
  std::string snapshotDirectory;  // empty: no snapshots
  unsigned snapshotCount = 0;
  ScreenDumps dumps;

  void WaitForInput(platform::Platform& p) override;
  void PollInput(platform::Platform&) override {}
  void EndRun(platform::Platform& p, const std::string& message, int status) override;
};

// Steps of the script not yet delivered.
size_t StepsLeft(const HeadlessFrontend& f);

}  // namespace frontend
