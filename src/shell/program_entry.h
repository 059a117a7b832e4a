#pragma once
// The program's run from start-up to quit, on whatever front-end the platform has.
struct Program;

namespace shell {

// Runs the program; returns its exit code (0 after the user quits).
int RunProgram(Program& p);

}  // namespace shell
