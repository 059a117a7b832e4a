#pragma once
// The colour tables of the PC's adapters, as 24-bit colours (0xRRGGBB): the 16 PC
// colours of the text screen and the 16-colour modes, the CGA palettes and the standard
// 256-colour table.
#include <cstdint>

namespace platform {

// PC colour 0 to 15 (black, blue, green, cyan, red, magenta, brown, light grey, and
// their bright forms); the number is taken modulo 16.
uint32_t PcColour(uint8_t number);

// A pixel value 0 to 3 of a CGA four-colour mode: 0 the background (a PC colour),
// 1 to 3 the colours of CGA palette 0 to 3 (both taken modulo 4).
uint32_t CgaColour(uint8_t palette, uint8_t background, uint8_t value);

// The standard 256-colour table as the VGA sets it up for its 256-colour mode.
uint32_t Vga256Colour(uint8_t number);

}  // namespace platform
