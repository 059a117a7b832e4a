#pragma once
// The graphics adapter: one pixel surface of the mode's size, each pixel a colour number
// shown through the mode's palette, drawn in the model of the old graphics kernels:
// a clipping viewport, a drawing colour, pixels, solid lines, bars cleared to the
// background, saved rectangles put back with copy, XOR or OR, and text in a small
// stroked font. The surface also keeps the list of texts still visible, which the
// graphics text form of snapshots and the terminal front-end use.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How colour numbers become colours on the screen.
enum class ColourModel : uint8_t {
  TwoColour,    // 0 black, anything else white
  Cga,          // entry 0 the background colour, 1 to 3 the CGA palette's colours
  Sixteen,      // 0 to 15 through the 16-entry palette to the 16 PC colours
  TwoFiftySix,  // the standard 256-colour table
};

enum class PutMode : uint8_t { Copy, Xor, Or };

// A rectangle of pixels taken from the screen.
struct SavedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row by row
};

// A text drawn on the screen that nothing has covered since. Its corner pixel is the
// top-left pixel of its ink, (x, y + 1): the ink starts one row below the anchor.
struct ShownText {
  int x = 0, y = 0;  // full-screen pixel of its anchor, as given to OutTextXY
  uint8_t colour = 0;
  std::string text;
};

struct GraphicsSurface {
  bool graphicsMode = false;  // false: the text console is the screen
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // colour numbers, row by row
  std::string adapterName;      // as the adapter prompt spells it, for the text form
  ColourModel model = ColourModel::Sixteen;
  uint8_t cgaPalette = 0;  // 0 to 3, ColourModel::Cga only
  // Palette entries of the 16-colour modes: colour number -> PC colour 0 to 15. Entry 0
  // of the CGA modes is the background's PC colour.
  std::array<uint8_t, 16> palette{};
  // Viewport in full-screen pixels (inclusive); drawing coordinates are relative to
  // its top-left corner and are clipped to it when clip is set.
  int viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
  bool clip = true;
  uint8_t colour = 15;   // drawing colour
  int textSize = 4;      // stroked font size
  std::vector<ShownText> texts;  // sorted by y, then x
};

// Enters graphics mode: the surface gets the size and colour model, every pixel 0, the
// standard palette, the whole screen as viewport with clipping, colour the highest,
// no texts.
void EnterGraphicsMode(GraphicsSurface& g, int width, int height, ColourModel model,
                       uint8_t cgaPalette, std::string_view adapterName);
// Back to the text console; the pixels stay as the last picture shown.
void LeaveGraphicsMode(GraphicsSurface& g);

void SetViewport(GraphicsSurface& g, int left, int top, int right, int bottom, bool clip);
void SetColour(GraphicsSurface& g, uint8_t colour);
// Palette entry 0 to 15 := PC colour (16-colour modes; entry 0 on CGA).
void SetPaletteEntry(GraphicsSurface& g, int entry, uint8_t pcColour);

// Drawing is viewport-relative, clipped to the viewport when clip is set and always to
// the screen.
void PutPixel(GraphicsSurface& g, int x, int y, uint8_t colour);
uint8_t GetPixel(const GraphicsSurface& g, int x, int y);  // 0 outside the screen
// A solid line in the drawing colour, both ends included.
void Line(GraphicsSurface& g, int x1, int y1, int x2, int y2);
// A bar in the empty fill style: the rectangle (corners included, in either order)
// cleared to 0.
void Bar(GraphicsSurface& g, int left, int top, int right, int bottom);
void ClearViewport(GraphicsSurface& g);  // the whole viewport, clipping or not

// A place on the screen, viewport-relative.
struct Point {
  int x = 0, y = 0;
};

// PutPixel at (x + i * stepX, y + j * stepY) for i below columns and j below rows, the
// clipping worked out once.
void PutPixelLattice(GraphicsSurface& g, Point first, Point step, int columns, int rows, uint8_t colour);

// Bars, pictures and texts drawn over a shown text's corner pixel take it off the list
// of shown texts; pixels and lines do not.

// Saves the rectangle (corners included, viewport-relative, clipped to the screen).
SavedPicture GetPicture(const GraphicsSurface& g, int left, int top, int right, int bottom);
// Puts a saved picture with its top-left corner at (x, y), viewport-relative.
void PutPicture(GraphicsSurface& g, int x, int y, const SavedPicture& picture, PutMode mode);
// Many pictures at once: for each corner in turn, PutPicture there, then PutPixel of
// the colour at mark from the corner; the clipping and the shown texts are looked at once.
void PutMarkedPictures(GraphicsSurface& g, const std::vector<Point>& corners,
                       const SavedPicture& picture, PutMode mode, Point mark, uint8_t colour);

// Text in the stroked font at the current size, top-left aligned at the anchor (x, y),
// viewport-relative, in the drawing colour. Its ink lies in the TextWidth x TextHeight
// box whose top-left corner is (x, y + 1), the text's corner pixel; nothing is drawn
// outside it. The text is listed as shown when its corner pixel is on the screen and
// inside the clipping area; it covers the shown texts whose corner pixels lie in its box.
void SetTextSize(GraphicsSurface& g, int size);
void OutTextXY(GraphicsSurface& g, int x, int y, std::string_view text);
int TextWidth(const GraphicsSurface& g, std::string_view text);
int TextHeight(const GraphicsSurface& g, std::string_view text);

// The 24-bit colour (0xRRGGBB) a pixel value shows as.
uint32_t ShownColour(const GraphicsSurface& g, uint8_t value);

// The graphics text form: "graphics WIDTHxHEIGHT ADAPTER", then "X Y COLOUR TEXT" per
// shown text in list order, each line ended by a line feed; characters the font has no
// glyph for are written as blanks, as they are shown.
std::string GraphicsTextForm(const GraphicsSurface& g);

}  // namespace platform
