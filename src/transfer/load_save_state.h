#pragma once
// What a load or a save remembers while it runs.
#include <bitset>
#include <cstdint>

#include "font/font_state.h"

namespace transfer {

struct LoadSaveState {
  // One flag per code of every page (page x 256 + code): this load has begun the code's
  // character.
  std::bitset<font::kMostPages * 256> LoadedThisLoad;
  // The blank placeholder character 0 is to be released after this load.
  bool DiscardPlaceholder = false;
  // A write or seek of the output stream failed during this save.
  bool OutputFailed = false;
  // The script's F statement refused the last load or save run.
  bool Refused = false;
  // Set by runs without a screen that accept no loss: a save whose script said that it
  // left part of the font out (FC) writes nothing, as a refused one.
  bool DiscardIncompleteSave = false;
};

}  // namespace transfer
