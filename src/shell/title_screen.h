#pragma once
// The title screen on the upper 18 rows; the main menu is drawn below it at once.
struct Program;

namespace shell {

void ShowTitleScreen(Program& p);

}  // namespace shell
