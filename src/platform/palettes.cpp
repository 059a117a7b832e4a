#include "platform/palettes.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<uint32_t, 16> kPcColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// PC colour numbers of pixel values 1 to 3 in each CGA palette.
constexpr uint8_t kCgaPalettes[4][3] = {
    {10, 12, 14},  // light green, light red, yellow
    {11, 13, 15},  // light cyan, light magenta, white
    {2, 4, 6},     // green, red, brown
    {3, 5, 7},     // cyan, magenta, light grey
};

// The VGA's DAC holds 6-bit components; shown as 8-bit ones, rounded.
constexpr uint32_t FromDac(uint32_t r, uint32_t g, uint32_t b) {
  auto widen = [](uint32_t v) { return (v * 255 + 31) / 63; };
  return widen(r) << 16 | widen(g) << 8 | widen(b);
}

// The VGA's default table: the 16 PC colours, 16 greys, then nine rings of 24 hues
// (three intensities, each in three saturations) and eight blacks.
constexpr std::array<uint32_t, 256> MakeVga256() {
  std::array<uint32_t, 256> table{};
  for (int i = 0; i < 16; ++i) table[i] = kPcColours[i];
  constexpr uint32_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) table[16 + i] = FromDac(greys[i], greys[i], greys[i]);
  // Component levels of each ring, from its lowest to its highest.
  constexpr uint32_t rings[9][5] = {
      {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  int next = 32;
  for (const auto& level : rings) {
    // Around the hue circle from blue: red rises, blue falls, green rises, red falls,
    // blue rises, green falls; each side takes four steps.
    for (int step = 0; step < 24; ++step) {
      const int side = step / 4, k = step % 4;
      uint32_t r = 0, g = 0, b = 0;
      switch (side) {
        case 0: r = level[k], g = level[0], b = level[4]; break;
        case 1: r = level[4], g = level[0], b = level[4 - k]; break;
        case 2: r = level[4], g = level[k], b = level[0]; break;
        case 3: r = level[4 - k], g = level[4], b = level[0]; break;
        case 4: r = level[0], g = level[4], b = level[k]; break;
        default: r = level[0], g = level[4 - k], b = level[4]; break;
      }
      table[next++] = FromDac(r, g, b);
    }
  }
  return table;  // 248 to 255 stay black
}

constexpr std::array<uint32_t, 256> kVga256 = MakeVga256();

}  // namespace

uint32_t PcColour(uint8_t number) { return kPcColours[number & 15]; }

uint32_t CgaColour(uint8_t palette, uint8_t background, uint8_t value) {
  value &= 3;
  if (value == 0) return PcColour(background);
  return PcColour(kCgaPalettes[palette & 3][value - 1]);
}

uint32_t Vga256Colour(uint8_t number) { return kVga256[number]; }

}  // namespace platform
