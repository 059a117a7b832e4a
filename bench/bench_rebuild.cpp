// Rebuilds of a large character (255 x 255 dots): a change of data format and each of
// the four scalings to sizes A and B.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "font/character_store.h"
#include "font/dots.h"
#include "font/reshape.h"
#include "program.h"

namespace {

using font::ReshapeOp;

constexpr uint16_t kSide = 255;

struct Rebuild {
  ReshapeOp op;
  uint8_t targetDF;  // for ChangeFormat
  uint16_t AW, AH, BW, BH;
};

// A fresh format 1 character of kSide x kSide random dots at code 0.
void MakeSource(Program& p, const std::vector<uint8_t>& dots) {
  font::CurrentCharacter& c = p.font.current;
  c.DF = 1;
  c.CW = kSide;
  c.CH = kSide;
  c.LO = 0;
  c.TO = 200;
  c.EP = kSide;
  font::PrepareReshape(p, ReshapeOp::ReshapeNone, 0);
  font::CreateBlankCharacter(p);
  std::memcpy(c.DotData, dots.data(), dots.size());
}

void RunRebuild(benchmark::State& state, Rebuild r) {
  auto p = std::make_unique<Program>();
  p->display.DesignScreenActive = true;  // no console messages in the loop
  p->font.cell.AW = r.AW;
  p->font.cell.AH = r.AH;
  p->font.cell.BW = r.BW;
  p->font.cell.BH = r.BH;
  std::mt19937 random(7);
  std::vector<uint8_t> dots(32u * kSide);
  for (uint8_t& b : dots) b = static_cast<uint8_t>(random());
  for (auto _ : state) {
    state.PauseTiming();
    MakeSource(*p, dots);
    p->font.target.DF = r.targetDF;
    state.ResumeTiming();
    if (!font::PrepareReshape(*p, r.op, 0)) state.SkipWithError("rebuild refused");
    font::ReshapeCurrentCharacter(*p, r.op, 0);
    benchmark::DoNotOptimize(p->font.current.DotData);
  }
  state.counters["target DL"] = p->font.current.DL;
}

}  // namespace

BENCHMARK_CAPTURE(RunRebuild, FormatOneToTwo, Rebuild{ReshapeOp::ChangeFormat, 2, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, FormatOneToThree, Rebuild{ReshapeOp::ChangeFormat, 3, 1, 1, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ScaleToADouble, Rebuild{ReshapeOp::ScaleToA, 1, 2, 2, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ScaleToBHalf, Rebuild{ReshapeOp::ScaleToB, 1, 2, 2, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ResizeToA400, Rebuild{ReshapeOp::ResizeToA, 1, 400, 400, 1, 1});
BENCHMARK_CAPTURE(RunRebuild, ResizeToB100, Rebuild{ReshapeOp::ResizeToB, 1, 1, 1, 100, 100});
