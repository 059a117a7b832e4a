#include "frontend/headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/screen_text.h"

namespace frontend {

namespace {

void WriteSnapshot(HeadlessFrontend& f, const platform::Platform& p) {
  if (f.snapshotDirectory.empty()) return;
  char name[16];
  std::snprintf(name, sizeof name, "%04u.txt", ++f.snapshotCount);
  const std::string path = f.snapshotDirectory + "/" + name;
  if (!platform::WriteScreenText(p.console, path))
    std::fprintf(stderr, "quillet: cannot write the snapshot %s\n", path.c_str());
}

}  // namespace

void HeadlessFrontend::WaitForInput(platform::Platform& p) {
  WriteSnapshot(*this, p);
  if (nextStep >= script.size()) {
    WriteScreenDumps(dumps, p);
    std::fputs("key script ended while waiting for input\n", stderr);
    std::exit(kKeysRanOutStatus);
  }
  const KeyScriptStep& step = script[nextStep++];
  p.keyboard.buffer.insert(p.keyboard.buffer.end(), step.keys.begin(), step.keys.end());
  p.mouse.events.insert(p.mouse.events.end(), step.mouseEvents.begin(), step.mouseEvents.end());
}

void HeadlessFrontend::EndRun(platform::Platform& p, const std::string& message, int status) {
  WriteScreenDumps(dumps, p);
  std::fputs(message.c_str(), stderr);
  std::exit(status);
}

size_t StepsLeft(const HeadlessFrontend& f) { return f.script.size() - f.nextStep; }

}  // namespace frontend
