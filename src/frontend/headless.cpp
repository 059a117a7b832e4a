/*
 * Drives the program from a parsed key script instead of a display. Each wait for input first
 * records the screen, then moves one script step into the keyboard and mouse queues. Running out
 * of steps, or an explicit end of the run, writes the dumps and exits the process.
 */
#include "frontend/headless.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/png_writer.h"
#include "platform/screen_text.h"

namespace frontend {

namespace {

// The screen at this wait: a text screen as NNNN.txt; the graphics screen as NNNN.png
// and its graphics text form as NNNN.txt, under the same number.
void WriteSnapshot(HeadlessFrontend& f, const platform::Platform& p) {
  if (f.snapshotDirectory.empty()) return;
  char number[16];
  std::snprintf(number, sizeof number, "%04u", ++f.snapshotCount);
  const std::string path = f.snapshotDirectory + "/" + number;
  if (p.shownGraphics) {
    ScreenPicture picture;
    PictureOfGraphics(p.graphics, picture);
    if (!WritePng(picture, path + ".png"))
      std::fprintf(stderr, "quillet: cannot write the snapshot %s.png\n", path.c_str());
  }
  if (!platform::WriteTextFile(ShownScreenText(p), path + ".txt"))
    std::fprintf(stderr, "quillet: cannot write the snapshot %s.txt\n", path.c_str());
}

}  // namespace

void HeadlessFrontend::WaitForInput(platform::Platform& p) {
  WriteSnapshot(*this, p);
  // Checked after the snapshot, so the screen that found no more input is recorded too.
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
  // The dumps come first because std::exit does not return.
  WriteScreenDumps(dumps, p);
  std::fputs(message.c_str(), stderr);
  std::exit(status);
}

// Cannot wrap below 0 while nextStep advances only through WaitForInput, which stops at the end of
// the script.
size_t StepsLeft(const HeadlessFrontend& f) { return f.script.size() - f.nextStep; }

}  // namespace frontend
