// Evaluating the expressions a section runs once per character: names already resolved
// (the usual case), a first evaluation that still has to search the table, and names and
// numbers joined by operators, which a run keeps decoded after their first reading.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "program.h"
#include "script/expression.h"
#include "script/parameter_table.h"

namespace {

struct Bench {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  std::vector<uint8_t> original, script;

  explicit Bench(std::string_view text) : original(text.begin(), text.end()), script(original) {
    script::ResetParameterTable(*program);
    script::CaptureParameters(*program);
    script::SetNumericParameter(*program, script::ToParameterName('K', 'K'), 3);
    program->script.ScriptBuffer = script.data();
    program->script.ScriptSize = static_cast<uint16_t>(script.size());
  }
  int32_t Evaluate() {
    program->script.ScriptCursor = 0;
    return script::EvaluateExpression(*program);
  }
};

constexpr std::string_view kExpression = "CW*(CH+7/8)+KK*$0102-?DF;";

void ResolvedNames(benchmark::State& state) {
  Bench b(kExpression);
  b.Evaluate();
  for (auto _ : state) benchmark::DoNotOptimize(b.Evaluate());
}
BENCHMARK(ResolvedNames);

void FirstEvaluation(benchmark::State& state) {
  Bench b(kExpression);
  for (auto _ : state) {
    std::memcpy(b.script.data(), b.original.data(), b.original.size());
    benchmark::DoNotOptimize(b.Evaluate());
  }
}
BENCHMARK(FirstEvaluation);

void NamesAndNumbers(benchmark::State& state) {
  Bench b("CW+7/8*KK;");
  b.Evaluate();
  b.Evaluate();
  for (auto _ : state) benchmark::DoNotOptimize(b.Evaluate());
}
BENCHMARK(NamesAndNumbers);

}  // namespace
