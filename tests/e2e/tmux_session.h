#pragma once
// The real binary in the terminal front-end inside a tmux session of its own (a private
// server socket, no user configuration), for tests of what a terminal user sees.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/quillet_run.h"

namespace e2e {

inline bool TmuxAvailable() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

struct TmuxSession {
  std::filesystem::path work;
  std::string socket;

  // Starts the program with the arguments in a 100 x 30 pane, in a fresh directory.
  TmuxSession(const std::string& name, const std::string& arguments)
      : work(FreshDirectory(name)), socket((work / "tmux.socket").string()) {
    // The program's process number goes to the file pid (the shell's, which it takes over).
    const std::string program =
        "echo $$ >pid; exec " + std::string(QUILLET_BINARY) + " --ui terminal " + arguments;
    Tmux("-f /dev/null new-session -d -x 100 -y 30 " +
         Quoted("cd " + Quoted(work.string()) + " && TERM=xterm-256color sh -c " + Quoted(program) +
                "; echo exited $? >status; sleep 60"));
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  int Tmux(const std::string& arguments) const {
    return std::system(
        ("tmux -S " + Quoted(socket) + " " + arguments + " >/dev/null 2>&1").c_str());
  }
  // Keys in tmux's names (F10, Enter, C-d) or, with literal, text as it is.
  void Keys(const std::string& keys, bool literal = false) const {
    Tmux(std::string("send-keys -t 0 ") + (literal ? "-l " : "") + keys);
  }
  // Output of a tmux command that prints.
  std::string Output(const std::string& arguments) const {
    const std::string command = "tmux -S " + Quoted(socket) + " " + arguments + " 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
      ::pclose(pipe);
    }
    return text;
  }
  std::string Pane() const { return Output("capture-pane -p -t 0"); }
  // Waits up to ten seconds for the pane to show the text (or, with shown false, to
  // stop showing it); false when it never does.
  bool WaitFor(const std::string& text, bool shown = true) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if ((Pane().find(text) != std::string::npos) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The program's process number, or 0 before it has started.
  pid_t ProgramId() const { return static_cast<pid_t>(std::atoi(ReadFile(work / "pid").c_str())); }
  // The program's exit status once it has ended, or -1 after ten seconds.
  int ExitStatus() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      const std::string status = ReadFile(work / "status");
      if (status.rfind("exited ", 0) == 0) return std::atoi(status.c_str() + 7);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }
};

}  // namespace e2e
