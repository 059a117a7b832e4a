#pragma once
// The commands that run without a screen: "quillet convert ..." and "quillet preview ...".
#include <optional>

namespace batch {

// The exit status of the command named by the first argument, or nothing when the
// arguments name no command (the program then starts as usual).
std::optional<int> RunCommand(int argc, char** argv);

}  // namespace batch
