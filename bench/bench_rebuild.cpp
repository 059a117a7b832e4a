// Rebuilds of a large character (255 x 255 dots): every change of data format (with
// wire counts and passes) and each of the four scalings to sizes A and B.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "font/character_store.h"
#include "font/dot_layout.h"
#include "font/dots.h"
#include "font/reshape.h"
#include "program.h"

namespace {

using font::ReshapeOp;

constexpr uint16_t kSide = 255;

struct Layout {
  uint8_t DF, PW, YD;
};

struct Rebuild {
  ReshapeOp op;
  Layout source, target;  // the target for ApplyPreset
  uint16_t AW, AH, BW, BH;
};

// A fresh character of kSide x kSide random dots at code 0.
void MakeSource(Program& p, Layout layout, const std::vector<uint8_t>& dots) {
  font::CurrentCharacter& c = p.font.current;
  c.DF = layout.DF;
  c.PW = layout.PW;
  c.YD = layout.YD;
  c.CW = kSide;
  c.CH = kSide;
  c.LO = 0;
  c.TO = 200;
  c.EP = kSide;
  font::PrepareReshape(p, ReshapeOp::ReshapeNone, 0);
  font::CreateBlankCharacter(p);
  std::memcpy(c.DotData, dots.data(), c.DL);
}

void RunRebuild(benchmark::State& state, Rebuild r) {
  auto p = std::make_unique<Program>();
  p->display.DesignScreenActive = true;  // no console messages in the loop
  p->font.cell.AW = r.AW;
  p->font.cell.AH = r.AH;
  p->font.cell.BW = r.BW;
  p->font.cell.BH = r.BH;
  std::mt19937 random(7);
  std::vector<uint8_t> dots(font::kMaxDotBytes);
  for (uint8_t& b : dots) b = static_cast<uint8_t>(random());
  for (auto _ : state) {
    state.PauseTiming();
    MakeSource(*p, r.source, dots);
    font::TargetGeometry& t = p->font.target;
    const font::CurrentCharacter& c = p->font.current;
    t.DF = r.target.DF, t.PW = r.target.PW, t.YD = r.target.YD;
    t.CW = c.CW, t.CH = c.CH, t.LO = c.LO, t.TO = c.TO, t.EP = c.EP;
    state.ResumeTiming();
    if (!font::PrepareReshape(*p, r.op, 0)) state.SkipWithError("rebuild refused");
    font::ReshapeCurrentCharacter(*p, r.op, 0);
    benchmark::DoNotOptimize(p->font.current.DotData);
  }
  state.counters["target DL"] = p->font.current.DL;
}

}  // namespace

constexpr Layout kRows{1, 8, 1}, kColumns{2, 8, 1}, kPasses8x1{3, 8, 1};
constexpr Layout kPasses24x2{3, 24, 2}, kPasses9x3{3, 9, 3}, kPasses17x1{3, 17, 1};
constexpr Layout kPasses8x2{3, 8, 2}, kPasses9x1{3, 9, 1}, kPasses17x3{3, 17, 3}, kPasses24x3{3, 24, 3};
constexpr ReshapeOp kPreset = ReshapeOp::ApplyPreset;

BENCHMARK_CAPTURE(RunRebuild, FormatOneToOne, Rebuild{kPreset, kRows, kRows, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatOneToTwo, Rebuild{kPreset, kRows, kColumns, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatTwoToOne, Rebuild{kPreset, kColumns, kRows, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatOneToThree8x1, Rebuild{kPreset, kRows, kPasses8x1, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatOneToThree9x3, Rebuild{kPreset, kRows, kPasses9x3, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatThree24x2ToOne, Rebuild{kPreset, kPasses24x2, kRows, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatTwoToThree24x2, Rebuild{kPreset, kColumns, kPasses24x2, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatThree24x2ToTwo, Rebuild{kPreset, kPasses24x2, kColumns, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatThree9x3ToTwo, Rebuild{kPreset, kPasses9x3, kColumns, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatThree17x1To24x2, Rebuild{kPreset, kPasses17x1, kPasses24x2, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatThree17x3To8x2, Rebuild{kPreset, kPasses17x3, kPasses8x2, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatThree9x1To24x3, Rebuild{kPreset, kPasses9x1, kPasses24x3, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ScaleToADouble, Rebuild{ReshapeOp::ScaleToA, kRows, kRows, 2, 2, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ScaleToBHalf, Rebuild{ReshapeOp::ScaleToB, kRows, kRows, 2, 2, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ResizeToA400, Rebuild{ReshapeOp::ResizeToA, kRows, kRows, 400, 400, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ResizeToB100, Rebuild{ReshapeOp::ResizeToB, kRows, kRows, 1, 1, 100, 100});
