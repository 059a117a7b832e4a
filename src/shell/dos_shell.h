#pragma once
// F10: commands run through the user's shell without leaving the program; the font and
// every setting stay in memory meanwhile.
struct Program;

namespace shell {

// Shows the free memory, then runs one command line after another until an empty one.
void DosShell(Program& p);

}  // namespace shell
