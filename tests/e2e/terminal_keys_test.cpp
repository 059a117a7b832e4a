// The terminal front-end in a real terminal: Ctrl-Z reaches the design screen as its
// undo key instead of suspending the program, and Alt+= gives the extended key 13. The
// edits are seen in the font file saved at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/sample_run.h"
#include "e2e/terminal_run.h"

namespace {

using e2e::HaveTmux;
using e2e::Psf1;
using e2e::ReadFile;
using e2e::TerminalRun;

TEST(TerminalKeys, CtrlZUndoesOnTheDesignScreenAndAltEqualsEndsWriteMode) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TerminalRun run("terminal-keys", "quillet.prn");
  std::filesystem::copy_file(std::filesystem::path(QUILLET_SOURCE_DIR) / "configs/psf1.cfg",
                             run.work / "psf1.cfg");
  // On code 0's blank 8 x 16 glyph, the pen at the top left: dots 0 and 1 written, Alt+=
  // ends Write mode (a lone Esc would leave the screen), two steps right and + writes dot
  // 3, then a stroke from dot 3 writes dot 4, which Ctrl-Z takes back.
  run.Keys("F7 c f p s f 1 . c f g Enter F1 0 C X R + 9 9 Y IC Right M-= Right Right + IC "
           "Right C-z Escape F6 f o o u t . p s f Enter 1 Escape F9 y");
  ASSERT_EQ(run.Status(), 0);
  std::string glyphs(256 * 16, '\0');
  glyphs[0] = static_cast<char>(0xD0);
  EXPECT_EQ(ReadFile(run.work / "out.psf"), Psf1(0, 16, glyphs));
}

}  // namespace
