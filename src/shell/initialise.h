#pragma once
// Start-up initialisation: every subsystem brought into its known start state.
struct Program;

namespace shell {

void InitialiseProgram(Program& p);

}  // namespace shell
