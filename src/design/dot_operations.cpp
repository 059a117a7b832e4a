#include "design/dot_operations.h"

#include <algorithm>
#include <array>

#include "design/dot_grid.h"
#include "design/flood_fill.h"
#include "font/dots.h"
#include "program.h"

namespace design {

namespace {

// What every operation works with: the count (at least 1), the pen's character column
// and row, and the last column and row of the character.
struct Scope {
  Program& p;
  int32_t n, c, r;
  int32_t lastColumn, lastRow;
};

// One row (dots along x) or one column (dots along y) of the character.
struct Lane {
  bool isRow;
  int32_t index;
};

Lane Row(int32_t y) { return {true, y}; }
Lane Column(int32_t x) { return {false, x}; }

int32_t LastOf(const Scope& s, Lane lane) { return lane.isRow ? s.lastColumn : s.lastRow; }

bool Get(const Scope& s, Lane lane, int32_t k) {
  const auto i = static_cast<uint16_t>(lane.index), at = static_cast<uint16_t>(k);
  return lane.isRow ? font::GetDot(s.p, at, i) : font::GetDot(s.p, i, at);
}

void Put(Scope& s, Lane lane, int32_t k, bool value) {
  const auto i = static_cast<uint16_t>(lane.index), at = static_cast<uint16_t>(k);
  if (lane.isRow)
    SetDot(s.p, at, i, value);
  else
    SetDot(s.p, i, at, value);
}

void ClearSpan(Scope& s, Lane lane, int32_t from, int32_t to) {
  for (int32_t k = from; k <= to; ++k) Put(s, lane, k, false);
}

// Dots from..to of the lane move n places toward from; the n places left at the far end
// are cleared (all of them when n covers the span).
void ShiftTowardStart(Scope& s, Lane lane, int32_t from, int32_t to, int32_t n) {
  for (int32_t k = from; k <= to - n; ++k) Put(s, lane, k, Get(s, lane, k + n));
  ClearSpan(s, lane, std::max(from, to - n + 1), to);
}

// Dots from..to of the lane move n places toward to, working from the far end; the n
// places at from are cleared.
void ShiftTowardEnd(Scope& s, Lane lane, int32_t from, int32_t to, int32_t n) {
  for (int32_t k = to; k >= from + n; --k) Put(s, lane, k, Get(s, lane, k - n));
  ClearSpan(s, lane, from, std::min(to, from + n - 1));
}

void SwapDots(Scope& s, Lane a, int32_t i, Lane b, int32_t j) {
  const bool atA = Get(s, a, i), atB = Get(s, b, j);
  Put(s, a, i, atB);
  Put(s, b, j, atA);
}

void SwapLanes(Scope& s, Lane a, Lane b) {
  for (int32_t k = 0; k <= LastOf(s, a); ++k) SwapDots(s, a, k, b, k);
}

// The run of clear dots through place k0, bounded by set dots or the lane's ends, becomes
// set. The dot at k0 is cleared first, so a set dot there joins the runs on both sides.
void FillThrough(Scope& s, Lane lane, int32_t k0) {
  Put(s, lane, k0, false);
  int32_t k = k0;
  while (k > 0) {
    --k;
    if (Get(s, lane, k)) break;
  }
  if (Get(s, lane, k) && k != k0) ++k;
  for (; k <= LastOf(s, lane) && !Get(s, lane, k); ++k) Put(s, lane, k, true);
}

// Runs step on every row (or every column) of the character.
template <class Step>
void ForEachLane(Scope& s, bool rows, Step step) {
  const int32_t last = rows ? s.lastRow : s.lastColumn;
  for (int32_t i = 0; i <= last; ++i) step(rows ? Row(i) : Column(i));
}

void ClearAll(Scope& s) {
  ForEachLane(s, true, [&](Lane l) { ClearSpan(s, l, 0, s.lastColumn); });
}
void InvertAll(Scope& s) {
  ForEachLane(s, true, [&](Lane l) {
    for (int32_t x = 0; x <= s.lastColumn; ++x) Put(s, l, x, !Get(s, l, x));
  });
}
void Flip(Scope& s, bool rows) {
  ForEachLane(s, rows, [&](Lane l) {
    const int32_t last = LastOf(s, l);
    for (int32_t k = 0; k <= last / 2; ++k) SwapDots(s, l, k, l, last - k);
  });
}
void FlipLeftRight(Scope& s) { Flip(s, true); }
void FlipTopBottom(Scope& s) { Flip(s, false); }

void ShiftAllLeft(Scope& s) {
  ForEachLane(s, true, [&](Lane l) { ShiftTowardStart(s, l, 0, s.lastColumn, s.n); });
}
void ShiftAllRight(Scope& s) {
  ForEachLane(s, true, [&](Lane l) { ShiftTowardEnd(s, l, 0, s.lastColumn, s.n); });
}
void ShiftAllUp(Scope& s) {
  ForEachLane(s, false, [&](Lane l) { ShiftTowardStart(s, l, 0, s.lastRow, s.n); });
}
void ShiftAllDown(Scope& s) {
  ForEachLane(s, false, [&](Lane l) { ShiftTowardEnd(s, l, 0, s.lastRow, s.n); });
}

// Rows (rows = true) or columns from the pen's line to the end shift away from the pen
// (insert) or toward it (delete); the count is limited to the lines after the pen's.
void InsertOrDelete(Scope& s, bool rows, bool insert) {
  const int32_t from = rows ? s.r : s.c, last = rows ? s.lastRow : s.lastColumn;
  const int32_t n = std::min(s.n, last - from);
  if (n <= 0) return;
  ForEachLane(s, !rows, [&](Lane l) {
    if (insert)
      ShiftTowardEnd(s, l, from, last, n);
    else
      ShiftTowardStart(s, l, from, last, n);
  });
}
void InsertRows(Scope& s) { InsertOrDelete(s, true, true); }
void InsertColumns(Scope& s) { InsertOrDelete(s, false, true); }
void DeleteRows(Scope& s) { InsertOrDelete(s, true, false); }
void DeleteColumns(Scope& s) { InsertOrDelete(s, false, false); }

void ClearRow(Scope& s) { ClearSpan(s, Row(s.r), 0, s.lastColumn); }
void ClearColumn(Scope& s) { ClearSpan(s, Column(s.c), 0, s.lastRow); }
void ShiftRowLeft(Scope& s) { ShiftTowardStart(s, Row(s.r), 0, s.lastColumn, s.n); }
void ShiftRowRight(Scope& s) { ShiftTowardEnd(s, Row(s.r), 0, s.lastColumn, s.n); }
void ShiftColumnUp(Scope& s) { ShiftTowardStart(s, Column(s.c), 0, s.lastRow, s.n); }
void ShiftColumnDown(Scope& s) { ShiftTowardEnd(s, Column(s.c), 0, s.lastRow, s.n); }
void FillRow(Scope& s) { FillThrough(s, Row(s.r), s.c); }
void FillColumn(Scope& s) { FillThrough(s, Column(s.c), s.r); }

// The pen's row or column changes places with the one n away, when that one exists.
void SwapRowUp(Scope& s) {
  if (s.r <= s.lastRow && s.r >= s.n) SwapLanes(s, Row(s.r), Row(s.r - s.n));
}
void SwapColumnLeft(Scope& s) {
  if (s.c <= s.lastColumn && s.c >= s.n) SwapLanes(s, Column(s.c), Column(s.c - s.n));
}
void SwapRowDown(Scope& s) {
  if (s.r + s.n <= s.lastRow) SwapLanes(s, Row(s.r), Row(s.r + s.n));
}
void SwapColumnRight(Scope& s) {
  if (s.c + s.n <= s.lastColumn) SwapLanes(s, Column(s.c), Column(s.c + s.n));
}

void Fill(Scope& s) {
  FloodFill(s.p, static_cast<uint16_t>(s.c), static_cast<uint16_t>(s.r));
}

// The operations by code, in the order of DotOperation.
constexpr std::array<void (*)(Scope&), 25> kOperations = {
    ClearAll,      InvertAll,     FlipLeftRight,  FlipTopBottom,   ShiftAllLeft,
    ShiftAllRight, ShiftAllUp,    ShiftAllDown,   InsertRows,      InsertColumns,
    DeleteRows,    DeleteColumns, ClearRow,       ClearColumn,     ShiftRowLeft,
    ShiftRowRight, ShiftColumnUp, ShiftColumnDown, FillRow,        FillColumn,
    SwapRowUp,     SwapColumnLeft, SwapRowDown,   SwapColumnRight, Fill,
};
static_assert(kOperations.size() == static_cast<size_t>(DotOperation::FloodFill) + 1);

// Codes from ClearRow on touch few dots and are drawn dot by dot as they change.
bool DrawnDotByDot(DotOperation op) { return op >= DotOperation::ClearRow; }

}  // namespace

void RunDotOperation(Program& p, DotOperation op) {
  const auto code = static_cast<size_t>(op);
  if (code >= kOperations.size()) return;
  DotGeometry& g = p.design.geometry;
  CommandLine& command = p.design.command;
  g.ImmediateDotDrawing = false;
  if (p.display.DesignScreenActive) SelectGridViewport(p);
  if (command.CommandCount == 0) command.CommandCount = 1;
  p.design.penMode = PenMode::Neutral;
  const bool dotByDot = DrawnDotByDot(op);
  if (dotByDot) {
    g.ImmediateDotDrawing = true;
    TogglePen(p);
  }
  const font::CurrentCharacter& c = p.font.current;
  Scope scope{p,
              command.CommandCount,
              g.CursorX + g.ViewOriginX,
              g.CursorY + g.ViewOriginY,
              int32_t{c.CW} - 1,
              int32_t{c.CH} - 1};
  kOperations[code](scope);
  command.CommandCount = 0;
  command.CountText.clear();
  if (dotByDot)
    TogglePen(p);
  else
    DrawCharacterGrid(p);
  g.ImmediateDotDrawing = false;
}

}  // namespace design
