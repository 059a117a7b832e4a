#pragma once
// The save screen (F6): writes the output font file FO, keeping the previous file under
// its backup name, through a save section of the script or as a character text file.
#include <cstdint>

struct Program;

namespace transfer {

// The F6 driver, called by the main loop; returns to it.
void RunSaveScreen(Program& p);
// Saves with item k. False when the save screen is to be left.
bool SaveWithItem(Program& p, uint8_t k);

}  // namespace transfer
