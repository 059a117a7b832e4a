#pragma once
// Start-up initialisation: every subsystem brought into its known start state.
struct Program;

namespace shell {

// LastUsed restores the configuration of the last run from quillet.qlc; Default keeps
// the built-in default script (the commands that work without the screens).
enum class StartConfiguration { LastUsed, Default };

void InitialiseProgram(Program& p, StartConfiguration start = StartConfiguration::LastUsed);

}  // namespace shell
