// The terminal front-end in a real terminal (a detached tmux session): Ctrl-Z reaches
// the design screen as its undo key instead of suspending the program, and Alt+= gives
// the extended key 13. The edits are seen in the font file saved at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/sample_run.h"

namespace {

using e2e::Psf1;
using e2e::Quoted;
using e2e::SampleRun;

struct TmuxSession {
  std::string server = "quillet-terminal-keys-" + std::to_string(::getpid());

  int Tmux(const std::string& arguments) const {
    return std::system(("tmux -L " + server + " " + arguments + " >/dev/null 2>&1").c_str());
  }
  // Each key alone, with time for the program to take it: prompts discard keys typed
  // ahead, and an Esc must not run into the next key. Keys are tmux's names; a text in
  // quotes is typed character by character.
  void Send(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
      if (key.front() != '"') {
        Press(key);
        continue;
      }
      for (char ch : key.substr(1, key.size() - 2)) Press("-l " + Quoted(std::string(1, ch)));
    }
  }
  void Press(const std::string& key) const {
    Tmux("send-keys -t quillet " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  bool EndedWithin(std::chrono::seconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Tmux("has-session -t quillet") != 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  ~TmuxSession() { Tmux("kill-server"); }
};

TEST(TerminalKeys, CtrlZUndoesOnTheDesignScreenAndAltEqualsEndsWriteMode) {
  SampleRun run("terminal-keys");
  TmuxSession tmux;
  ASSERT_EQ(tmux.Tmux("new-session -d -s quillet -x 100 -y 30 -c " + Quoted(run.work.string()) +
                      " " + Quoted(std::string(QUILLET_BINARY) + " --ui terminal")),
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // On code 0's blank 8 x 16 glyph, the pen at the top left: dots 0 and 1 written, Alt+=
  // ends Write mode (a lone Esc would leave the screen), two steps right and + writes dot
  // 3, then a stroke from dot 3 writes dot 4, which Ctrl-Z takes back.
  tmux.Send({"F7", "\"cfpsf1.cfg\"", "Enter", "F1", "\"0CXR+99Y\"", "IC", "Right", "M-=",
             "Right", "Right", "+", "IC", "Right", "C-z", "Escape", "F6", "\"foout.psf\"",
             "Enter", "1", "Escape", "F9", "y"});
  ASSERT_TRUE(tmux.EndedWithin(std::chrono::seconds(10)));
  std::string glyphs(256 * 16, '\0');
  glyphs[0] = static_cast<char>(0xD0);
  EXPECT_EQ(run.Read("out.psf"), Psf1(0, 16, glyphs));
}

}  // namespace
