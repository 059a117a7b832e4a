#pragma once
// Starting one command through the user's shell ($SHELL -c, else /bin/sh -c).
#include <sys/types.h>

#include <string>

namespace platform {

// Starts the command with its input from inputFd (-1: /dev/null) and its output and
// errors into outputFd (-1: the program's own). Signals the program blocks or ignores
// are given back their ordinary behaviour in the child. With ownGroup the command runs in
// a process group of its own (numbered as the child). Returns 0, or the error number.
int SpawnShellCommand(const std::string& command, int inputFd, int outputFd, pid_t& child,
                      bool ownGroup = false);
// Waits for the child; its exit status, 128 + the signal that ended it, or -1.
int WaitForChild(pid_t child);

}  // namespace platform
