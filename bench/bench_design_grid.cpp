// The design screen's grid on the largest view: a 255 x 255 character on VGA with the
// automatic dot size (164 x 153 cells of 3 pixels), redrawn whole, and single dots
// written with immediate drawing, as the pen and the row operations write them.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "design/design_screen.h"
#include "design/dot_grid.h"
#include "font/character_store.h"
#include "font/dots.h"
#include "font/reshape.h"
#include "program.h"
#include "shell/initialise.h"

namespace {

constexpr uint16_t kSide = 255;

// VGA, a kSide x kSide character with every other dot set at random, the screen open.
std::unique_ptr<Program> OpenLargestView(uint8_t xd) {
  auto p = std::make_unique<Program>();
  p->platform.adapterName = "VGA";
  shell::InitialiseProgram(*p);
  font::CurrentCharacter& c = p->font.current;
  c.CW = kSide;
  c.CH = kSide;
  font::PrepareReshape(*p, font::ReshapeOp::ReshapeNone, 0);
  font::CreateBlankCharacter(*p);
  c.XD = xd;
  std::mt19937 random(7);
  for (uint16_t y = 0; y < kSide; ++y)
    for (uint16_t x = 0; x < kSide; ++x) font::SetDot(*p, x, y, random() % 2 == 0);
  p->display.DesignScreenActive = true;
  design::OpenDesignScreen(*p);
  return p;
}

void BM_DrawCharacterGrid(benchmark::State& state) {
  auto p = OpenLargestView(static_cast<uint8_t>(state.range(0)));
  for (auto _ : state) {
    design::DrawCharacterGrid(*p);
    benchmark::DoNotOptimize(p->platform.graphics.pixels.data());
  }
  const design::DotGeometry& g = p->design.geometry;
  state.counters["cells"] = g.ViewColumns * g.ViewRows;
}
BENCHMARK(BM_DrawCharacterGrid)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One dot written and drawn, then erased with its overlapping neighbours redrawn.
void BM_SetDotImmediate(benchmark::State& state) {
  auto p = OpenLargestView(static_cast<uint8_t>(state.range(0)));
  p->design.geometry.ImmediateDotDrawing = true;
  bool value = !font::GetDot(*p, 40, 40);
  for (auto _ : state) {
    design::SetDot(*p, 40, 40, value);
    value = !value;
    benchmark::DoNotOptimize(p->platform.graphics.pixels.data());
  }
}
BENCHMARK(BM_SetDotImmediate)->Arg(1)->Arg(2);

}  // namespace
