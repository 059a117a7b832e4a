#include "frontend/screen_dumps.h"

#include <cstdio>

#include "platform/screen_text.h"

namespace frontend {

bool WriteScreenDumps(const ScreenDumps& dumps, const platform::Platform& p) {
  if (dumps.screenFile.empty()) return true;
  if (platform::WriteScreenText(p.shownConsole, dumps.screenFile)) return true;
  std::fprintf(stderr, "quillet: cannot write the screen dump %s\n", dumps.screenFile.c_str());
  return false;
}

}  // namespace frontend
