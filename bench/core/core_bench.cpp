// The calculation's costs: the full calculation of a 20-mer and of a 120-mer
// (analysis, properties and every displayed text), the text-to-real
// conversion and the general format, and the logarithm.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/calc_session.h"
#include "core/number_text.h"
#include "core/properties.h"

namespace {

using namespace tarsevo;

std::vector<std::string> RandomOligos(int length, int count) {
  std::mt19937_64 rng(20);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string s;
    for (int k = 0; k < length; ++k) s += "ACGT"[rng() % 4];
    out.push_back(s);
  }
  return out;
}

void FullCalculation(benchmark::State& state) {
  const auto oligos = RandomOligos(static_cast<int>(state.range(0)), 1024);
  CalcSession session('.');
  std::array<std::string, kShownFieldCount> texts;
  const ShowText keep = [&texts](ShownField f, const std::string& text) { texts[static_cast<size_t>(f)] = text; };
  size_t i = 0;
  for (auto _ : state) {
    session.Calculate(oligos[i++ % oligos.size()], "50", "1", keep);
    benchmark::DoNotOptimize(texts);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FullCalculation)->Arg(20)->Arg(120);

void AnalyzeOnly(benchmark::State& state) {
  const auto oligos = RandomOligos(static_cast<int>(state.range(0)), 1024);
  CalcState calc;
  size_t i = 0;
  for (auto _ : state) {
    AnalyzeSequence(calc, oligos[i++ % oligos.size()]);
    benchmark::DoNotOptimize(calc.MolWeight);
  }
}
BENCHMARK(AnalyzeOnly)->Arg(20)->Arg(120);

void TextToRealBench(benchmark::State& state) {
  const std::vector<std::string> texts = {"50", "1", "4.62963", "28.2361", "0.000123", "1e-5", "123456.789"};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TextToReal(texts[i++ % texts.size()], '.'));
}
BENCHMARK(TextToRealBench);

void FormatGeneralBench(benchmark::State& state) {
  std::vector<Extended> values;
  for (const char* t : {"6179.04", "55.4029", "4.62963", "28.2361", "50", "0.0001234", "123456"}) {
    values.push_back(TStoredReal(TextToReal(t, '.')).Value());
  }
  size_t i = 0;
  const int precision = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FormatGeneral(values[i++ % values.size()], precision, '.'));
}
BENCHMARK(FormatGeneralBench)->Arg(2)->Arg(6);

void Log10Bench(benchmark::State& state) {
  std::vector<Extended> values;
  for (int k = 1; k <= 64; ++k) values.push_back(Extended::FromInt(k * 37) / Extended::FromInt(1000));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Log10(values[i++ % values.size()]));
}
BENCHMARK(Log10Bench);

}  // namespace

BENCHMARK_MAIN();
