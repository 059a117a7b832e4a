#pragma once
// The printer screen (F8): downloads the font through the script's print section, prints
// a typed line or a string given in hexadecimal, sends a form feed, and switches the
// script trace on and off.
struct Program;

namespace transfer {

// The F8 driver, called by the main loop; returns to it.
void RunPrinterScreen(Program& p);

}  // namespace transfer
