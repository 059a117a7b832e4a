#pragma once
// The window's mouse without SDL: pointer motion in window pixels turned into the
// mickeys of the old mouse driver. Motion is measured in pixels of the graphics screen
// (the window shows it scaled into the 4:3 box), at the ratio the old program gave its
// driver: 36 mickeys per 8 pixels across and 48 per 8 down. What falls short of a whole
// mickey is kept for the next motion.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace frontend::sdl {

inline constexpr double kMickeysPerPixelAcross = 36.0 / 8, kMickeysPerPixelDown = 48.0 / 8;

struct MickeyCount {
  double x = 0, y = 0;  // mickeys counted and not yet delivered (less than one)
};

// Adds the motion (window pixels; the box and the screen in pixels) and takes out the
// whole mickeys it makes.
inline void CountMickeys(MickeyCount& count, int windowDx, int windowDy, int boxWidth,
                         int boxHeight, int screenWidth, int screenHeight, int16_t& dx,
                         int16_t& dy) {
  dx = dy = 0;
  if (boxWidth <= 0 || boxHeight <= 0) return;
  count.x += windowDx * (static_cast<double>(screenWidth) / boxWidth) * kMickeysPerPixelAcross;
  count.y += windowDy * (static_cast<double>(screenHeight) / boxHeight) * kMickeysPerPixelDown;
  const double wholeX = std::clamp(std::trunc(count.x), -32768.0, 32767.0);
  const double wholeY = std::clamp(std::trunc(count.y), -32768.0, 32767.0);
  count.x -= wholeX;
  count.y -= wholeY;
  dx = static_cast<int16_t>(wholeX);
  dy = static_cast<int16_t>(wholeY);
}

}  // namespace frontend::sdl
