#pragma once
// Environment variables, and running one command through the user's shell.
#include <string>
#include <string_view>

namespace platform {

struct Platform;

// The variable's value, or empty when it is not set.
std::string EnvironmentVariable(const std::string& name);

// Runs the command through $SHELL -c (or /bin/sh -c when SHELL is empty) and writes
// what it prints to the console as the old machine's command interpreter did. A
// front-end with a terminal to lend runs it there, where it can read what the user
// types; elsewhere it has no input. Returns the command's exit status, 128 + the signal
// number when a signal ended it, or -1 (with errorNumber set) when the shell could not
// be started.
int RunCommand(Platform& p, std::string_view command, int& errorNumber);

}  // namespace platform
