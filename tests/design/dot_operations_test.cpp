// The dot operations: what each does to the character around the pen, the limits of its
// count, and how it reaches the open design screen.
#include "design/dot_operations.h"

#include <gtest/gtest.h>

#include <vector>

#include "design/operations_fixture.h"

namespace {

using design::DotOperation;
using operations_testing::OpenScreen;
using operations_testing::PlacePen;
using font_testing::MakeCharacter;
using font_testing::NewProgram;
using font_testing::Picture;
using font_testing::PictureOf;

// Runs dot operations on small characters and compares the whole picture afterwards, with 'X' for
// a set dot and '.' for a clear one. The table tests hand their cases to one helper, which builds
// a fresh program for each, so no case sees what another left behind. Sixteen-line pictures whose
// lines all differ let an expected result be written as an order of line numbers. The last test
// opens the design screen instead and uses one foreign pixel to tell a full redraw from drawing
// dot by dot, then compares the screen with a redrawn one.
struct OperationCase {
  const char* name;
  DotOperation op;
  // Zero stands for no count given: the ShiftAllRight case with 0 moves the picture by one column,
  // as a count of 1 would.
  uint16_t count;
  int x, y;  // the pen's dot
  Picture before, after;
};

void ExpectOperation(const OperationCase& t) {
  auto p = NewProgram();
  // ASSERT_TRUE returns from this helper only, so a character that cannot be made ends its own
  // case and the caller's loop goes on.
  ASSERT_TRUE(MakeCharacter(*p, 'A', {}, t.before)) << t.name;
  PlacePen(*p, t.x, t.y);
  // Count text and pen mode start away from their reset values, as does any count but 0, or the
  // checks below would pass without a reset. The text "9" matches no case's count: ShiftAllLeft by
  // 2 moves two columns, so the number decides and not the text.
  p->design.command.CommandCount = t.count;
  p->design.command.CountText = "9";
  p->design.penMode = design::PenMode::Write;
  design::RunDotOperation(*p, t.op);
  EXPECT_EQ(PictureOf(*p), t.after) << t.name;
  EXPECT_EQ(p->design.command.CommandCount, 0) << t.name;
  EXPECT_EQ(p->design.command.CountText, "") << t.name;
  EXPECT_EQ(p->design.penMode, design::PenMode::Neutral) << t.name;
  EXPECT_FALSE(p->design.geometry.ImmediateDotDrawing) << t.name;
}

// Five columns and four rows that every operation changes in its own way; the pen on (1, 1).
const Picture kSample = {"X.X..", ".XX.X", "...XX", "X...."};

// DeleteRows by 5 has the pen on row 1 of 4 with two rows below it, so the count drops to 2: rows
// 1 and 2 go and row 3 moves up to row 1. FloodFill starts on a set dot and spreads through its
// clear neighbours; (3, 0), (4, 0) and (3, 1) stay clear because the filled dot (2, 2) touches (3,
// 1) only diagonally.
TEST(DotOperations, EachCodeRunsItsOperation) {
  const OperationCase cases[] = {
      {"ClearAll", DotOperation::ClearAll, 1, 1, 1, kSample,
       {".....", ".....", ".....", "....."}},
      {"InvertAll", DotOperation::InvertAll, 1, 1, 1, kSample,
       {".X.XX", "X..X.", "XXX..", ".XXXX"}},
      {"FlipLeftRight", DotOperation::FlipLeftRight, 1, 1, 1, kSample,
       {"..X.X", "X.XX.", "XX...", "....X"}},
      {"FlipTopBottom", DotOperation::FlipTopBottom, 1, 1, 1, kSample,
       {"X....", "...XX", ".XX.X", "X.X.."}},
      {"ShiftAllLeft by 2", DotOperation::ShiftAllLeft, 2, 1, 1, kSample,
       {"X....", "X.X..", ".XX..", "....."}},
      {"ShiftAllRight with no count shifts by 1", DotOperation::ShiftAllRight, 0, 1, 1, kSample,
       {".X.X.", "..XX.", "....X", ".X..."}},
      {"ShiftAllUp", DotOperation::ShiftAllUp, 1, 1, 1, kSample,
       {".XX.X", "...XX", "X....", "....."}},
      {"ShiftAllDown by 3", DotOperation::ShiftAllDown, 3, 1, 1, kSample,
       {".....", ".....", ".....", "X.X.."}},
      {"InsertRows", DotOperation::InsertRows, 1, 1, 1, kSample,
       {"X.X..", ".....", ".XX.X", "...XX"}},
      {"InsertColumns by 2", DotOperation::InsertColumns, 2, 1, 1, kSample,
       {"X...X", "...XX", ".....", "X...."}},
      {"DeleteRows by 5 is limited to 2", DotOperation::DeleteRows, 5, 1, 1, kSample,
       {"X.X..", "X....", ".....", "....."}},
      {"DeleteColumns", DotOperation::DeleteColumns, 1, 1, 1, kSample,
       {"XX...", ".X.X.", "..XX.", "X...."}},
      {"ClearRow", DotOperation::ClearRow, 1, 1, 1, kSample,
       {"X.X..", ".....", "...XX", "X...."}},
      {"ClearColumn", DotOperation::ClearColumn, 1, 1, 1, kSample,
       {"X.X..", "..X.X", "...XX", "X...."}},
      {"ShiftRowLeft", DotOperation::ShiftRowLeft, 1, 1, 1, kSample,
       {"X.X..", "XX.X.", "...XX", "X...."}},
      {"ShiftRowRight by 2", DotOperation::ShiftRowRight, 2, 1, 1, kSample,
       {"X.X..", "...XX", "...XX", "X...."}},
      {"ShiftColumnUp", DotOperation::ShiftColumnUp, 1, 1, 1, kSample,
       {"XXX..", "..X.X", "...XX", "X...."}},
      {"ShiftColumnDown", DotOperation::ShiftColumnDown, 1, 1, 1, kSample,
       {"X.X..", "..X.X", ".X.XX", "X...."}},
      {"FillRow from a set dot", DotOperation::FillRow, 1, 1, 1, kSample,
       {"X.X..", "XXX.X", "...XX", "X...."}},
      {"FillColumn from a set dot", DotOperation::FillColumn, 1, 1, 1, kSample,
       {"XXX..", ".XX.X", ".X.XX", "XX..."}},
      {"SwapRowUp", DotOperation::SwapRowUp, 1, 1, 1, kSample,
       {".XX.X", "X.X..", "...XX", "X...."}},
      {"SwapColumnLeft", DotOperation::SwapColumnLeft, 1, 1, 1, kSample,
       {".XX..", "X.X.X", "...XX", ".X..."}},
      {"SwapRowDown by 2", DotOperation::SwapRowDown, 2, 1, 1, kSample,
       {"X.X..", "X....", "...XX", ".XX.X"}},
      {"SwapColumnRight by 3", DotOperation::SwapColumnRight, 3, 1, 1, kSample,
       {"X.X..", ".XX.X", ".X.X.", "X...."}},
      {"FloodFill from a set dot", DotOperation::FloodFill, 1, 1, 1, kSample,
       {"XXX..", "XXX.X", "XXXXX", "XXXXX"}},
  };
  for (const OperationCase& t : cases) ExpectOperation(t);
}

// Sixteen rows (columns) told apart: line k shows k + 1 in five binary digits.
Picture NumberedRows() {
  Picture rows;
  for (int y = 0; y < 16; ++y) {
    std::string row;
    for (int bit = 4; bit >= 0; --bit) row += ((y + 1) >> bit & 1) ? 'X' : '.';
    rows.push_back(row);
  }
  return rows;
}

Picture Transposed(const Picture& rows) {
  // The size comes from the first row, so the picture needs at least one row and no row may be
  // longer than the first.
  Picture columns(rows[0].size(), std::string(rows.size(), '.'));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) columns[x][y] = rows[y][x];
  return columns;
}

Picture NumberedColumns() { return Transposed(NumberedRows()); }

// The rows of source in the order given; -1 stands for a clear row.
Picture RowsOf(const Picture& source, const std::vector<int>& order) {
  Picture rows;
  // The result has one row per entry of order, whatever the height of source; an index past the
  // last row of source is not caught.
  for (int y : order)
    rows.push_back(y < 0 ? std::string(source[0].size(), '.') : source[static_cast<size_t>(y)]);
  return rows;
}

Picture ColumnsOf(const Picture& source, const std::vector<int>& order) {
  // Columns become rows, are put in order and are turned back, so order counts columns from the
  // left and -1 gives a clear column.
  return Transposed(RowsOf(Transposed(source), order));
}

// DeleteColumns by 20 on column 5 is cut to 16 - 5 - 1 = 10, so columns 5 to 14 go and column 15
// lands on 5. InsertRows on row 15 has no row below it to move, and row 15 keeps its dots.
// SwapRowUp by 4 from row 3 would need row -1 and leaves the picture alone, while 3 reaches row 0.
TEST(DotOperations, CountsOnSixteenLines) {
  const Picture rows = NumberedRows(), columns = NumberedColumns();
  const Picture blank = RowsOf(columns, {-1, -1, -1, -1, -1});
  const OperationCase cases[] = {
      {"ShiftAllLeft by 1 moves column 1 to 0 and clears column 15", DotOperation::ShiftAllLeft,
       1, 0, 0, columns,
       ColumnsOf(columns, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1})},
      {"ShiftAllLeft by 16 clears everything", DotOperation::ShiftAllLeft, 16, 0, 0, columns,
       blank},
      {"InsertRows on row 3 by 2 loses rows 14 and 15", DotOperation::InsertRows, 2, 0, 3, rows,
       RowsOf(rows, {0, 1, 2, -1, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
      {"InsertRows on the last row changes nothing", DotOperation::InsertRows, 2, 0, 15, rows,
       rows},
      {"DeleteColumns on column 5 by 3", DotOperation::DeleteColumns, 3, 5, 0, columns,
       ColumnsOf(columns, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, -1, -1, -1})},
      {"DeleteColumns on column 5 by 20 is limited to 10", DotOperation::DeleteColumns, 20, 5, 0,
       columns, ColumnsOf(columns, {0, 1, 2, 3, 4, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
      {"SwapRowUp with n above the row does nothing", DotOperation::SwapRowUp, 4, 0, 3, rows,
       rows},
      {"SwapRowUp with n at the row swaps with row 0", DotOperation::SwapRowUp, 3, 0, 3, rows,
       RowsOf(rows, {3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
      {"ShiftRowRight by the row's length clears it", DotOperation::ShiftRowRight, 5, 0, 6, rows,
       RowsOf(rows, {0, 1, 2, 3, 4, 5, -1, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
  };
  for (const OperationCase& t : cases) ExpectOperation(t);
}

// The fill runs both ways from the pen to the nearest set dot or the edge, and the pen's own dot
// does not stop it. In "X.....X..." a pen on cell 3 sets cells 1 to 5 and leaves 7 to 9 clear; a
// pen on cell 6 sets both runs.
TEST(DotOperations, FillRowTakesTheRunThroughThePen) {
  const OperationCase cases[] = {
      {"from the fourth cell", DotOperation::FillRow, 1, 3, 0, {"X.....X...", "X........."},
       {"XXXXXXX...", "X........."}},
      {"from the first cell, a set dot", DotOperation::FillRow, 1, 0, 0,
       {"X.....X...", "X........."}, {"XXXXXXX...", "X........."}},
      {"from a set dot joins both runs", DotOperation::FillRow, 1, 6, 0,
       {"X.....X...", "X........."}, {"XXXXXXXXXX", "X........."}},
      {"between two set dots nothing changes", DotOperation::FillRow, 1, 1, 0, {"XXX"},
       {"XXX"}},
      {"FillColumn upward and downward", DotOperation::FillColumn, 1, 0, 2,
       {"X.", "..", "..", "X.", ".."}, {"X.", "X.", "X.", "X.", ".."}},
  };
  for (const OperationCase& t : cases) ExpectOperation(t);
}

// A pixel in the grid area beside the dots: gone after a redraw of the grid.
struct Marker {
  int x, y;
};

Marker PutMarker(Program& p) {
  const Marker m{p.display.GridAreaRight - 1, p.display.GridAreaBottom - 1};
  // PixelAt indexes the pixels of the whole screen, so the marker must be put down in full-screen
  // coordinates too.
  design::SelectFullScreen(p);
  platform::PutPixel(p.platform.graphics, m.x, m.y, 7);
  return m;
}

uint8_t PixelAt(const Program& p, Marker m) {
  return p.platform.graphics.pixels[static_cast<size_t>(m.y * p.platform.graphics.width + m.x)];
}

TEST(DotOperations, WholeCharacterOperationsRedrawRowOperationsDrawDotByDot) {
  const struct {
    DotOperation op;
    bool redraws;
  } cases[] = {
      {DotOperation::InvertAll, true},   {DotOperation::DeleteColumns, true},
      {DotOperation::ClearRow, false},   {DotOperation::ShiftColumnDown, false},
      {DotOperation::FillRow, false},    {DotOperation::SwapColumnRight, false},
      {DotOperation::FloodFill, false},
  };
  for (const auto& t : cases) {
    auto p = NewProgram();
    ASSERT_TRUE(MakeCharacter(*p, 'A', {2, 8, 1}, kSample));
    p->font.current.XD = 2;  // overlapping dots: erasing one redraws its neighbours
    OpenScreen(*p, 1, 1);
    const Marker m = PutMarker(*p);
    design::RunDotOperation(*p, t.op);
    // The marker has to be read here, before it is wiped below; a value of 0 means the grid area
    // was cleared and drawn anew.
    const bool markerGone = PixelAt(*p, m) == 0;
    EXPECT_EQ(markerGone, t.redraws) << static_cast<int>(t.op);
    design::SelectFullScreen(*p);
    // After a dot-by-dot operation the marker is still there and would show up as a difference
    // from the redrawn screen.
    platform::PutPixel(p->platform.graphics, m.x, m.y, 0);
    // The pixels are taken in a statement of their own because C++ does not fix the order in which
    // the arguments of a call are evaluated.
    const std::vector<uint8_t> drawn = operations_testing::Pixels(*p);
    EXPECT_EQ(operations_testing::FirstDifference(*p, drawn, operations_testing::RedrawnPixels(*p)), "")
        << static_cast<int>(t.op);
    EXPECT_FALSE(p->design.geometry.ImmediateDotDrawing);
  }
}

}  // namespace
