// The new bitmap of each reshape operation, drawn from the current character: the
// relocating copy (dot_copy.h), the quarter turn, lines dropped or doubled, sampled scaling.
#include <cstdint>
#include <vector>

#include "font/dot_layout.h"
#include "font/dot_access.h"
#include "font/dot_copy.h"
#include "font/reshape_steps.h"
#include "program.h"

namespace font {

namespace {

uint16_t Coordinate(uint64_t value) { return static_cast<uint16_t>(value); }

// The character keeps its place relative to the font cell while its box changes: a dot
// at (x, y) goes to (x + dx, y + dy), and dots that fall outside the new box are dropped.
void RelocatingCopy(Program& p) {
  const CurrentCharacter& c = p.font.current;
  TargetGeometry& t = p.font.target;
  CopyDots(c, t, int32_t{c.LO} - t.LO, int32_t{t.TO} - c.TO);
}

// A quarter turn counter-clockwise: dot (x, y) becomes (y, LastColumn - x).
void RotateQuarterTurn(Program& p) {
  const CurrentCharacter& c = p.font.current;
  TargetGeometry& t = p.font.target;
  for (uint32_t y = 0; y < c.CH; ++y)
    for (uint32_t x = 0; x < c.CW; ++x)
      WriteTargetDot(t, Coordinate(y), Coordinate(c.CW - 1 - x),
                     CharacterDot(c, Coordinate(x), Coordinate(y)));
}

// Copies the source columns (or rows) in order to consecutive target columns (rows);
// every n-th one, counted from 1, is written nthCopies times (0 leaves it out, 2 doubles it).
void CopyLinesDroppingOrDoubling(Program& p, bool columns, uint32_t n, uint32_t nthCopies) {
  const CurrentCharacter& c = p.font.current;
  TargetGeometry& t = p.font.target;
  const uint32_t lines = columns ? c.CW : c.CH;
  const uint32_t across = columns ? c.CH : c.CW;
  uint32_t target = 0;
  for (uint32_t line = 0; line < lines; ++line) {
    const uint32_t copies = (line + 1) % n == 0 ? nthCopies : 1;
    for (uint32_t copy = 0; copy < copies; ++copy, ++target)
      for (uint32_t a = 0; a < across; ++a) {
        const uint16_t x = Coordinate(columns ? line : a), y = Coordinate(columns ? a : line);
        WriteTargetDot(t, Coordinate(columns ? target : a), Coordinate(columns ? a : target),
                       CharacterDot(c, x, y));
      }
  }
}

// Every target dot (x, y) copies source dot (x * nx div dx, y * ny div dy), rounded down.
void SampleScaled(Program& p, uint32_t nx, uint32_t dx, uint32_t ny, uint32_t dy) {
  const CurrentCharacter& c = p.font.current;
  TargetGeometry& t = p.font.target;
  dx = AtLeastOne(dx);
  dy = AtLeastOne(dy);
  std::vector<uint16_t> sourceColumn(t.CW);
  for (uint32_t x = 0; x < t.CW; ++x) sourceColumn[x] = Coordinate(uint64_t{x} * nx / dx);
  for (uint32_t y = 0; y < t.CH; ++y) {
    const uint16_t sy = Coordinate(uint64_t{y} * ny / dy);
    for (uint32_t x = 0; x < t.CW; ++x)
      WriteTargetDot(t, Coordinate(x), Coordinate(y), CharacterDot(c, sourceColumn[x], sy));
  }
}

}  // namespace

void FillTargetBitmap(Program& p, ReshapeOp op, uint8_t argument) {
  // A blank source or a target without a layout leaves the bitmap clear; this also keeps
  // a size that a script changed without a rebuild from running over its record.
  if (!CurrentDotsReadable(p)) return;
  if (!ComputeLayoutFigures(p.font.target.DF, 1, 1, 1, 1).defined) return;
  const FontCell& cell = p.font.cell;
  const CurrentCharacter& c = p.font.current;
  const uint32_t n = EffectiveArgument(op, argument);
  switch (op) {
    case ReshapeOp::Rotate:
      return RotateQuarterTurn(p);
    case ReshapeOp::ShrinkWidth:
      return CopyLinesDroppingOrDoubling(p, true, n, 0);
    case ReshapeOp::ShrinkHeight:
      return CopyLinesDroppingOrDoubling(p, false, n, 0);
    case ReshapeOp::StretchWidth:
      return CopyLinesDroppingOrDoubling(p, true, n, 2);
    case ReshapeOp::StretchHeight:
      return CopyLinesDroppingOrDoubling(p, false, n, 2);
    case ReshapeOp::ScaleToA:
      return SampleScaled(p, cell.BW, cell.AW, cell.BH, cell.AH);
    case ReshapeOp::ScaleToB:
      return SampleScaled(p, cell.AW, cell.BW, cell.AH, cell.BH);
    case ReshapeOp::ResizeToA:
      return SampleScaled(p, c.CW, cell.AW, c.CH, cell.AH);
    case ReshapeOp::ResizeToB:
      return SampleScaled(p, c.CW, cell.BW, c.CH, cell.BH);
    default:
      return RelocatingCopy(p);
  }
}

}  // namespace font
