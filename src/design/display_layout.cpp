#include "design/display_layout.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/adapters.h"

namespace design {

namespace {

struct AdapterRow {
  int16_t mode;
  uint16_t maxX, maxY;
  uint8_t highestColour;
  bool monochrome;
  uint16_t textMode;
};

// Drivers 1 to 10 in order. Outside CGA the grid area leaves a 144-pixel panel on the
// right and a 17-pixel line at the bottom; CGA has its own fixed division.
constexpr std::array<AdapterRow, 10> kAdapters = {{
    {3, 319, 199, 3, false, 3},  // CGA
    {5, 639, 479, 0, true, 3},  // MCGA
    {1, 639, 349, 15, false, 3},  // EGA
    {1, 639, 349, 3, false, 3},  // EGA64
    {3, 639, 349, 0, true, 7},  // EGAMono
    {0, 639, 479, 255, false, 3},  // IBM8514
    {0, 719, 347, 0, true, 7},  // HercMono
    {5, 639, 399, 0, true, 3},  // ATT400
    {2, 639, 479, 15, false, 3},  // VGA
    {0, 719, 349, 0, true, 3},  // PC3270
}};

constexpr int16_t kAdapterCga = 1;
constexpr uint16_t kPanelWidth = 144;
constexpr uint16_t kBottomLineHeight = 17;
constexpr uint16_t kCgaGridWidth = 248, kCgaGridHeight = 189;
constexpr uint16_t kCgaWideGridWidth = 568;
constexpr uint8_t kCgaHighestPalette = 3;
constexpr uint8_t kCgaTwoColourMode = 4;
constexpr uint16_t kCgaTextSize = 4, kTextSize = 6;

bool IsKnownDriver(int16_t driver) { return driver >= 1 && driver <= 10; }

void SetGridLimits(DisplaySettings& d) {
  d.GridAreaRight = static_cast<uint16_t>(d.GridAreaWidth - 1);
  d.GridAreaBottom = static_cast<uint16_t>(d.GridAreaHeight - 1);
}

// The CGA modes: palettes 0 to 3 at 320 x 200 in four colours, or the two-colour
// 640 x 200 mode 4 with a wider grid area.
void SetCgaMode(DisplaySettings& d, uint8_t mode) {
  bool twoColour = mode == kCgaTwoColourMode;
  d.GraphicsMode = mode;
  d.ScreenMaxX = twoColour ? 639 : 319;
  d.ScreenMaxY = 199;
  d.HighestColour = twoColour ? 0 : 3;
  d.MonochromeDisplay = twoColour;
  d.TextScreenMode = 3;
  d.GridAreaWidth = twoColour ? kCgaWideGridWidth : kCgaGridWidth;
  d.GridAreaHeight = kCgaGridHeight;
  d.HighestPalette = kCgaHighestPalette;
  d.StatusTextSize = kCgaTextSize;
}

}  // namespace

void ComputeGraphicsLayout(DisplaySettings& d) {
  if (!IsKnownDriver(d.GraphicsDriver)) {
    d.GraphicsAvailable = false;
  } else if (d.GraphicsDriver == kAdapterCga) {
    SetCgaMode(d, static_cast<uint8_t>(kAdapters[0].mode));
  } else {
    const AdapterRow& row = kAdapters[d.GraphicsDriver - 1];
    d.GraphicsMode = row.mode;
    d.ScreenMaxX = row.maxX;
    d.ScreenMaxY = row.maxY;
    d.HighestColour = row.highestColour;
    d.MonochromeDisplay = row.monochrome;
    d.TextScreenMode = row.textMode;
    d.GridAreaWidth = static_cast<uint16_t>(row.maxX - (kPanelWidth - 1));
    d.GridAreaHeight = static_cast<uint16_t>(row.maxY - (kBottomLineHeight - 1));
    d.HighestPalette = 0;
    d.StatusTextSize = kTextSize;
  }
  SetGridLimits(d);
}

bool ChooseCgaPalette(DisplaySettings& d, uint8_t palette) {
  if (d.HighestPalette == 0 || palette > kCgaTwoColourMode) return false;
  SetCgaMode(d, palette);
  SetGridLimits(d);
  return true;
}

std::optional<int16_t> AdapterFromPromptText(std::string_view text) {
  int16_t adapter = 0;
  if (!platform::AdapterFromName(text, adapter)) return std::nullopt;
  std::string_view name = platform::AdapterName(adapter);
  std::string lower(name), upper(name);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (text != name && text != lower && text != upper) return std::nullopt;
  return adapter;
}

}  // namespace design
