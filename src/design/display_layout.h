#pragma once
// The graphics adapters, their modes and the division of the design screen.
#include <cstdint>
#include <optional>
#include <string_view>

#include "design/display_settings.h"

namespace design {

// Sets every display setting from GraphicsDriver. A driver outside 1 to 10 clears
// GraphicsAvailable and keeps the screen extents; the grid limits are set in every case.
void ComputeGraphicsLayout(DisplaySettings& d);

// The palette choice of the CGA adapter: 0 to 3 the four-colour 320 x 200 mode with that
// palette, 4 the two-colour 640 x 200 mode. Refused (false, nothing changed) unless the
// adapter offers palettes (HighestPalette not 0) and the number is 0 to 4.
bool ChooseCgaPalette(DisplaySettings& d, uint8_t palette);

// The driver number of an adapter named on the adapter prompt, which takes a name only
// as written, in lower case or in upper case ("EGAMono", "egamono", "EGAMONO"; "CGA",
// "cga"; "NONE", "none" for no adapter); none for any other text, such as "Cga".
std::optional<int16_t> AdapterFromPromptText(std::string_view text);

}  // namespace design
