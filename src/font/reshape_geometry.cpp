// The target size and offsets of each reshape operation.
#include <cstdint>
#include <optional>

#include "font/dot_layout.h"
#include "font/dots.h"
#include "font/reshape_steps.h"
#include "program.h"

namespace font {

namespace {

// Offsets are 16-bit signed and keep the low 16 bits of what is computed.
int16_t Offset(int64_t value) { return static_cast<int16_t>(value); }

// value x numerator div denominator, truncated toward zero; a denominator of 0 counts as 1.
int16_t ScaledOffset(int16_t value, uint32_t numerator, uint32_t denominator) {
  // The product is formed in 64 bits, so the sign survives and nothing overflows before the
  // division: -7 x 3 / 2 is -21 / 2, which gives -10, not -11.
  return Offset(int64_t{value} * numerator / int64_t{AtLeastOne(denominator)});
}

// Rounds down, so a small character can come out as 0, and a large ratio can exceed 16 bits. Both
// are passed on as they are, because PrepareReshape raises 0 to 1 and refuses what is too large.
uint32_t ScaledSize(uint16_t value, uint32_t numerator, uint32_t denominator) {
  return static_cast<uint32_t>(uint64_t{value} * numerator / AtLeastOne(denominator));
}

// Both ends are inclusive, so the size of a range is last - first + 1.
struct InkedRange {
  uint32_t first = 0, last = 0;
};

// The first and last column (or row) that hold a set dot; none when the character is blank.
std::optional<InkedRange> FindInkedRange(const Program& p, bool columns) {
  const CurrentCharacter& c = p.font.current;
  if (!CurrentDotsReadable(p)) return std::nullopt;
  std::optional<InkedRange> range;
  for (uint32_t y = 0; y < c.CH; ++y)
    for (uint32_t x = 0; x < c.CW; ++x) {
      if (!GetDot(p, static_cast<uint16_t>(x), static_cast<uint16_t>(y))) continue;
      const uint32_t at = columns ? x : y;
      if (!range) range = InkedRange{at, at};
      if (at < range->first) range->first = at;
      if (at > range->last) range->last = at;
    }
  return range;
}

}  // namespace

uint32_t EffectiveArgument(ReshapeOp op, uint8_t argument) {
  switch (op) {
    case ReshapeOp::ShrinkWidth:
    case ReshapeOp::ShrinkHeight:
      // A shrink by 1 would drop each line and leave a size of 0, so 2 is the strongest shrink: it
      // halves the size.
      return argument < 2 ? 2 : argument;
    case ReshapeOp::StretchWidth:
    case ReshapeOp::StretchHeight:
      return AtLeastOne(argument);
    default:
      return argument;
  }
}

bool CurrentDotsReadable(const Program& p) {
  const CurrentCharacter& c = p.font.current;
  const LayoutFigures f = ComputeLayoutFigures(c.DF, c.CW, c.CH, c.PW, c.YD);
  // The uncut length is compared, so a size whose length wraps in 16 bits cannot pass as one that
  // fits the record.
  return c.DotData != nullptr && f.defined && f.fullLength <= c.DotCapacity;
}

void ComputeOperationTarget(Program& p, ReshapeOp op, uint8_t argument, uint32_t& width,
                            uint32_t& height) {
  CurrentCharacter& c = p.font.current;
  TargetGeometry& t = p.font.target;
  const FontCell& cell = p.font.cell;
  // Signed, so that a negative EP is divided as a negative number in the shrinks and stretches.
  const int32_t n = static_cast<int32_t>(EffectiveArgument(op, argument));
  // Operations that do not set a size keep the one PrepareReshape copied from the current
  // character or the caller preset.
  width = t.CW;
  height = t.CH;
  switch (op) {
    case ReshapeOp::ShrinkWidth:
      // With CW 10 and n 3 the new width is 10 - 3 = 7, which matches the bitmap step leaving out
      // columns 3, 6 and 9. The two formulas must change together, or the copy no longer fills the
      // new box exactly.
      width = c.CW - c.CW / n;
      // EP follows the width when OR is 0 and the height when OR is 1; a change along the other
      // axis leaves it alone.
      if (c.OR == 0) t.EP = Offset(c.EP - c.EP / n);
      break;
    case ReshapeOp::ShrinkHeight:
      height = c.CH - c.CH / n;
      if (c.OR == 1) t.EP = Offset(c.EP - c.EP / n);
      break;
    case ReshapeOp::Rotate:
      width = c.CH;
      height = c.CW;
      break;
    case ReshapeOp::StretchWidth:
      width = c.CW + c.CW / n;
      if (c.OR == 0) t.EP = Offset(c.EP + c.EP / n);
      break;
    case ReshapeOp::StretchHeight:
      height = c.CH + c.CH / n;
      if (c.OR == 1) t.EP = Offset(c.EP + c.EP / n);
      break;
    case ReshapeOp::TrimWidth:
      if (const auto inked = FindInkedRange(p, true)) {
        // Moving LO by the blank columns cut off keeps the dots in place: with ink in columns 3 to
        // 7, LO grows by 3, the width is 5, and the relocating copy shifts each dot by -3.
        t.LO = Offset(int64_t{c.LO} + inked->first);
        width = inked->last - inked->first + 1;
      } else {
        t.LO = 0;
        width = 1;
      }
      break;
    case ReshapeOp::TrimHeight:
      if (const auto inked = FindInkedRange(p, false)) {
        // TO moves the opposite way from LO, since the relocating copy takes its vertical shift as
        // new TO minus old TO.
        t.TO = Offset(int64_t{c.TO} - inked->first);
        height = inked->last - inked->first + 1;
      } else {
        t.TO = Offset(cell.BL);
        height = 1;
      }
      break;
    case ReshapeOp::FitFontCell:
      width = cell.FW;
      height = cell.FH;
      if (c.OR == 0) {
        t.LO = 0;
        t.TO = Offset(cell.BL);
      } else if (c.OR == 1) {
        t.LO = Offset(-int64_t{cell.BL});
        t.TO = Offset(cell.FH);
      }
      break;
    case ReshapeOp::ChangeOrientation:
      if (c.OR == 0 && t.OR == 1) {
        // With LO 2, LastColumn 9 and TO 12, the new TO is 11 and the new LO is -12.
        t.TO = Offset(int64_t{c.LO} + c.LastColumn);
        t.LO = Offset(-int64_t{c.TO});
      } else if (c.OR == 1 && t.OR == 0) {
        t.LO = Offset(int64_t{c.TO} - c.LastRow);
        t.TO = Offset(-int64_t{c.LO});
      }
      // Set only after the tests above, which compare the old OR with the new one.
      c.OR = t.OR;
      break;
    case ReshapeOp::ScaleToA:
    case ReshapeOp::ScaleToB: {
      // Scaling to A multiplies by A and divides by B; scaling to B the other way round.
      const bool toA = op == ReshapeOp::ScaleToA;
      const uint16_t toWidth = toA ? cell.AW : cell.BW, fromWidth = toA ? cell.BW : cell.AW;
      const uint16_t toHeight = toA ? cell.AH : cell.BH, fromHeight = toA ? cell.BH : cell.AH;
      width = ScaledSize(c.CW, toWidth, fromWidth);
      height = ScaledSize(c.CH, toHeight, fromHeight);
      t.LO = ScaledOffset(c.LO, toWidth, fromWidth);
      t.EP = ScaledOffset(c.EP, toWidth, fromWidth);
      t.TO = ScaledOffset(c.TO, toHeight, fromHeight);
      break;
    }
    case ReshapeOp::ResizeToA:
    case ReshapeOp::ResizeToB: {
      const bool toA = op == ReshapeOp::ResizeToA;
      const uint16_t newWidth = toA ? cell.AW : cell.BW;
      const uint16_t newHeight = toA ? cell.AH : cell.BH;
      width = newWidth;
      height = newHeight;
      // The ratio is new size to current size: LO 4 in a character 8 wide becomes 6 at width 12.
      t.LO = ScaledOffset(c.LO, newWidth, c.CW);
      t.EP = ScaledOffset(c.EP, newWidth, c.CW);
      t.TO = ScaledOffset(c.TO, newHeight, c.CH);
      break;
    }
    default:
      break;
  }
}

}  // namespace font
