#pragma once
// Display settings: the graphics adapter and mode of the design screen, the text mode of
// the text screens, the screen division, and the colour settings.
#include <cstdint>

namespace design {

struct DisplaySettings {
  int16_t GraphicsDriver = 0;  // GA
  int16_t GraphicsMode = 0;    // QP
  uint16_t TextScreenMode = 3;
  bool MonochromeDisplay = false;
  uint8_t HighestPalette = 0;
  uint8_t HighestColour = 15;
  uint16_t ScreenMaxX = 639, ScreenMaxY = 479;
  uint16_t GridAreaWidth = 496, GridAreaHeight = 463;
  uint16_t GridAreaRight = 495, GridAreaBottom = 462;
  uint16_t StatusTextSize = 6;
  bool GraphicsAvailable = true;
  bool DesignScreenActive = false;
  // Colours: Q0..Q3 of the graphics mode, Q4 border, Q5 background, Q6 text.
  uint16_t Q0 = 0, Q1 = 3, Q2 = 5, Q3 = 15;
  uint8_t Q4 = 11, Q5 = 1, Q6 = 14;
  int16_t YS = 0;  // dot height in pixels, 0 automatic
};

}  // namespace design
