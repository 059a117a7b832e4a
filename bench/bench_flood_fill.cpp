// The flood fill of a whole 255 x 255 character: with the design screen closed (as in a
// design macro) and open, drawing every dot as it is set.
#include <benchmark/benchmark.h>

#include <memory>

#include "design/design_screen.h"
#include "design/dot_grid.h"
#include "design/dot_operations.h"
#include "font/character_store.h"
#include "font/dots.h"
#include "font/reshape.h"
#include "program.h"

namespace {

constexpr uint16_t kSide = 255;

// A blank kSide x kSide character at code 0, with the pen at its centre.
void MakeBlank(Program& p) {
  font::CurrentCharacter& c = p.font.current;
  c.DF = 1;
  c.CW = kSide;
  c.CH = kSide;
  font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0);
  font::CreateBlankCharacter(p);
}

void PlacePenAtCentre(Program& p) {
  design::DotGeometry& g = p.design.geometry;
  g.CursorX = static_cast<int16_t>(kSide / 2 - g.ViewOriginX);
  g.CursorY = static_cast<int16_t>(kSide / 2 - g.ViewOriginY);
}

void ClearCharacter(Program& p) {
  for (uint16_t y = 0; y < kSide; ++y)
    for (uint16_t x = 0; x < kSide; ++x) font::SetDot(p, x, y, false);
}

void RunFill(benchmark::State& state, bool screenOpen) {
  auto p = std::make_unique<Program>();
  MakeBlank(*p);
  if (screenOpen) {
    p->display.DesignScreenActive = true;
    design::OpenDesignScreen(*p);
  }
  PlacePenAtCentre(*p);
  for (auto _ : state) {
    state.PauseTiming();
    ClearCharacter(*p);
    if (screenOpen) design::DrawCharacterGrid(*p);
    state.ResumeTiming();
    design::RunDotOperation(*p, design::DotOperation::FloodFill);
  }
  state.counters["dots"] = benchmark::Counter(double{kSide} * kSide);
}

void BM_FloodFillScreenClosed(benchmark::State& state) { RunFill(state, false); }
void BM_FloodFillScreenOpen(benchmark::State& state) { RunFill(state, true); }

BENCHMARK(BM_FloodFillScreenClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillScreenOpen)->Unit(benchmark::kMillisecond);

}  // namespace
