#include "frontend/terminal_graphics.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/cp437.h"
#include "platform/palettes.h"

namespace frontend {

namespace {

using ColourCounts = std::array<uint32_t, 16>;

// The nearest of the PC colours 0 to count - 1 to a 24-bit colour.
uint8_t NearestPcColour(uint32_t rgb, int count) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int colour = 0; colour < count; ++colour) {
    const uint32_t pc = platform::PcColour(static_cast<uint8_t>(colour));
    int distance = 0;
    for (int shift : {16, 8, 0}) {
      const int difference =
          static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((pc >> shift) & 0xFF);
      distance += difference * difference;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = colour;
    }
  }
  return static_cast<uint8_t>(best);
}

// The pixels [first, last) that sample `index` of `count` covers along `size` pixels;
// never empty, so a terminal larger than the screen repeats pixels.
void SampleSpan(int index, int count, int size, int& first, int& last) {
  first = static_cast<int>(static_cast<int64_t>(index) * size / count);
  last = static_cast<int>(static_cast<int64_t>(index + 1) * size / count);
  if (last <= first) last = first + 1;
}

// One sample for each half cell: how many of its pixels show in each terminal colour,
// and how many of those stand alone (no other colour than the background around them).
struct Samples {
  int columns = 0, rows = 0;  // rows: two per terminal row
  std::vector<ColourCounts> counts, alone;
  std::vector<uint8_t> plurality;  // the colour most of its pixels have
};

// What a half cell shows: a colour, and whether its pixels there all stand alone (pins).
struct HalfCell {
  uint8_t colour = 0;
  bool alone = false;
};

// The surface's colours as terminal colours, with the pixels under shown texts wiped
// to the background: those texts are written as characters instead.
std::vector<uint8_t> TerminalPixels(const platform::GraphicsSurface& g, int colourCount) {
  std::array<uint8_t, 256> nearest{};
  for (size_t value = 0; value < nearest.size(); ++value)
    nearest[value] =
        NearestPcColour(platform::ShownColour(g, static_cast<uint8_t>(value)), colourCount);
  std::vector<uint8_t> pixels(g.pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = nearest[g.pixels[i]];
  for (const platform::ShownText& text : g.texts) {
    const int right = std::min(g.width, text.x + platform::TextWidth(g, text.text));
    const int top = text.y + 1;  // the ink starts one row below the anchor
    const int bottom = std::min(g.height, top + platform::TextHeight(g, text.text));
    for (int y = std::max(0, top); y < bottom; ++y)
      for (int x = std::max(0, text.x); x < right; ++x)
        pixels[static_cast<size_t>(y) * g.width + x] = nearest[0];
  }
  return pixels;
}

// Whether the pixel has only background around it.
bool StandsAlone(const std::vector<uint8_t>& pixels, int width, int height, int x, int y,
                 uint8_t background) {
  for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
      if ((nx != x || ny != y) && pixels[static_cast<size_t>(ny) * width + nx] != background)
        return false;
  return true;
}

// Counts the pixels of every half cell's rectangle.
Samples CountSamples(const std::vector<uint8_t>& pixels, int width, int height, int columns,
                     int sampleRows, uint8_t background) {
  Samples s;
  s.columns = columns;
  s.rows = sampleRows;
  s.counts.assign(static_cast<size_t>(columns) * sampleRows, ColourCounts{});
  s.alone = s.counts;
  s.plurality.assign(s.counts.size(), background);
  for (int row = 0; row < sampleRows; ++row) {
    int top = 0, bottom = 0;
    SampleSpan(row, sampleRows, height, top, bottom);
    for (int column = 0; column < columns; ++column) {
      int left = 0, right = 0;
      SampleSpan(column, columns, width, left, right);
      const size_t index = static_cast<size_t>(row) * columns + column;
      ColourCounts& counts = s.counts[index];
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
          const uint8_t colour = pixels[static_cast<size_t>(y) * width + x];
          ++counts[colour];
          if (colour != background && StandsAlone(pixels, width, height, x, y, background))
            ++s.alone[index][colour];
        }
      }
      for (uint8_t colour = 0; colour < counts.size(); ++colour)
        if (counts[colour] > counts[s.plurality[index]]) s.plurality[index] = colour;
    }
  }
  return s;
}

// What a half cell shows. Where a colour covers most of the sample (a dot's disc) that
// colour; where the background does, the most frequent other colour (a pin, a line),
// except colours that a neighbouring sample already shows as its own: those are the
// edges of a neighbour's disc, and showing them would join discs that the screen shows
// apart.
HalfCell SampleHalf(const Samples& s, int column, int row, uint8_t background) {
  const size_t index = static_cast<size_t>(row) * s.columns + column;
  if (s.plurality[index] != background) return {s.plurality[index], false};
  const auto neighbourShows = [&](uint8_t colour) {
    const auto shows = [&](int c, int r) {
      return c >= 0 && c < s.columns && r >= 0 && r < s.rows &&
             s.plurality[static_cast<size_t>(r) * s.columns + c] == colour;
    };
    return shows(column - 1, row) || shows(column + 1, row) || shows(column, row - 1) ||
           shows(column, row + 1);
  };
  HalfCell shown{background, true};
  uint32_t shownCount = 0;
  const ColourCounts& counts = s.counts[index];
  for (uint8_t colour = 0; colour < counts.size(); ++colour) {
    if (colour == background || counts[colour] <= shownCount || neighbourShows(colour)) continue;
    shown = {colour, s.alone[index][colour] == counts[colour]};
    shownCount = counts[colour];
  }
  return shown;
}

// The cell of two half cells: half blocks, except that where the cell holds nothing
// but pins, a middle dot shows them as the small points they are.
TerminalCell PictureCell(const HalfCell& upper, const HalfCell& lower, uint8_t background) {
  const bool upperPin = upper.colour != background && upper.alone;
  const bool lowerPin = lower.colour != background && lower.alone;
  if ((upperPin || lowerPin) && (upperPin || upper.colour == background) &&
      (lowerPin || lower.colour == background))
    return {kMiddleDot, upperPin ? upper.colour : lower.colour, background};
  return {kUpperHalfBlock, upper.colour, lower.colour};
}

// A text on the terminal: its row, its first column and the column after its last.
struct PlacedText {
  int row = 0, first = 0, end = 0;
  const platform::ShownText* text = nullptr;
};

// Where the texts go: each at the cell of its left edge and its vertical middle. A text
// that continues an earlier one on the same pixel line (a value after its label) starts
// after it. A text that would run into a later text of the same row is cut before it;
// one that starts within a later text's columns gives way to it.
std::vector<PlacedText> PlaceTexts(const platform::GraphicsSurface& g, int columns, int rows) {
  std::vector<PlacedText> placed;
  for (const platform::ShownText& text : g.texts) {
    PlacedText t;
    t.text = &text;
    const int middle = text.y + 1 + platform::TextHeight(g, text.text) / 2;
    t.row = static_cast<int>(static_cast<int64_t>(middle) * rows / g.height);
    t.first = static_cast<int>(static_cast<int64_t>(text.x) * columns / g.width);
    if (t.row < 0 || t.row >= rows || t.first < 0) continue;
    for (const PlacedText& u : placed)
      if (u.row == t.row && u.text->y == text.y &&
          text.x >= u.text->x + platform::TextWidth(g, u.text->text))
        t.first = std::max(t.first, u.end);
    t.end = std::min(columns, t.first + static_cast<int>(text.text.size()));
    if (t.first >= columns) continue;
    std::erase_if(placed, [&](const PlacedText& u) {
      return u.row == t.row && u.first >= t.first && u.first < t.end;
    });
    for (PlacedText& u : placed)
      if (u.row == t.row && u.first < t.first && u.end > t.first) u.end = t.first;
    placed.push_back(t);
  }
  return placed;
}

}  // namespace

void PictureForTerminal(const platform::GraphicsSurface& g, int columns, int rows,
                        int colourCount, TerminalPicture& out) {
  colourCount = std::clamp(colourCount, 1, 16);
  out.columns = std::max(0, columns);
  out.rows = std::max(0, rows);
  out.cells.assign(static_cast<size_t>(out.columns) * out.rows, TerminalCell{});
  if (out.cells.empty() || g.width <= 0 || g.height <= 0 ||
      g.pixels.size() != static_cast<size_t>(g.width) * g.height)
    return;
  const uint8_t background = NearestPcColour(platform::ShownColour(g, 0), colourCount);
  const Samples samples = CountSamples(TerminalPixels(g, colourCount), g.width, g.height,
                                       out.columns, 2 * out.rows, background);
  for (int row = 0; row < out.rows; ++row)
    for (int column = 0; column < out.columns; ++column)
      out.cells[static_cast<size_t>(row) * out.columns + column] =
          PictureCell(SampleHalf(samples, column, 2 * row, background),
                      SampleHalf(samples, column, 2 * row + 1, background), background);
  for (const PlacedText& t : PlaceTexts(g, out.columns, out.rows)) {
    const uint8_t colour = NearestPcColour(platform::ShownColour(g, t.text->colour), colourCount);
    for (int column = t.first; column < t.end; ++column) {
      TerminalCell& cell = out.cells[static_cast<size_t>(t.row) * out.columns + column];
      const auto character = static_cast<uint8_t>(t.text->text[column - t.first]);
      cell = {platform::Cp437ToUnicode(character), colour, background};
    }
  }
}

}  // namespace frontend
