#pragma once
// The function-key main menu and the main loop, the program's only dispatcher: each
// screen returns here, or leaves the code of the next screen's key in PendingKey.
#include <cstdint>

struct Program;

namespace shell {

// Function-key codes as the main loop compares them: the second byte of F1..F10.
namespace menu {
inline constexpr uint8_t Design = 59, Codes = 60, CharacterParameters = 61, Load = 62,
                         FontParameters = 63, Save = 64, ConfigurationParameters = 65,
                         Print = 66, Quit = 67, CommandShell = 68;
}  // namespace menu

// Draws the framed function-key menu on rows 19 to 25.
void ShowMainMenu(Program& p);
// Runs the menu until the user quits with F9 and "Y".
void RunMainLoop(Program& p);

}  // namespace shell
