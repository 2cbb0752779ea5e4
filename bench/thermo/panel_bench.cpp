// The panel search (thermo/structure/panel.h) on one thread: 2,000 random
// 18- to 25-mers (1,999,000 pairs) at a minimum Tm of 40 degC, with the
// bound that spares most searches, and without it (every pair searched and
// then filtered: what the same rows cost by the full search, on the first
// 300 oligos); the bound alone per pair. Counters: pairs per second and the
// fraction of pairs the bound spares.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "thermo/structure/dimer.h"
#include "thermo/structure/dimer_bound.h"
#include "thermo/structure/panel.h"

namespace {

using namespace tarsevo::thermo;

constexpr double kMinTm = 40.0;

Panel RandomPanel(int size) {
  std::mt19937_64 random(2000);
  Panel panel;
  for (int i = 0; i < size; ++i) {
    std::string s;
    for (std::size_t n = 18 + random() % 8; n > 0; --n) s += "ACGT"[random() % 4];
    panel.Add("o" + std::to_string(i), s);
  }
  return panel;
}

const StructureSetting& Setting() {
  static const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  return setting;
}

// The hot pairs of the panel; `bounded` false searches every pair and
// filters it as the search under the limit would.
void HotPairs(benchmark::State& state, int size, bool bounded) {
  const Panel panel = RandomPanel(size);
  PanelWorkspace workspace;
  PanelCounts counts;
  std::uint64_t hot = 0;
  for (auto _ : state) {
    const PanelSearch search(panel, Setting(), bounded ? std::optional<double>(kMinTm) : std::nullopt);
    counts = search.ForEach(panel.Shard(1, 1), workspace, [&](const PanelPair& pair) {
      if (bounded) {
        ++hot;
        return;
      }
      const Structure* highest = HighestTm(pair.dimers->dimers);
      if (highest != nullptr && highest->tmC && *highest->tmC >= kMinTm) ++hot;
    });
  }
  benchmark::DoNotOptimize(hot);
  state.counters["pairs_per_s"] =
      benchmark::Counter(static_cast<double>(counts.pairs), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["skipped"] = static_cast<double>(counts.bounded) / static_cast<double>(counts.pairs);
}

void WithTheBound(benchmark::State& state) { HotPairs(state, 2000, true); }
BENCHMARK(WithTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);

void WithoutTheBound(benchmark::State& state) { HotPairs(state, 300, false); }
BENCHMARK(WithoutTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bound alone, one pair at a time over the 2,000 oligos' first pairs.
void BoundOfAPair(benchmark::State& state) {
  const Panel panel = RandomPanel(2000);
  const DimerBound bound(Setting(), kMinTm);
  std::vector<DimerBound::Terms> terms;
  for (std::size_t i = 0; i < panel.size(); ++i) terms.push_back(bound.TermsOf(panel.Oligo(i)));
  std::vector<double> scratch;
  std::size_t i = 0, j = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bound.MayReach(terms[i], terms[j], scratch));
    if (++j == terms.size()) j = ++i + 1;
  }
}
BENCHMARK(BoundOfAPair);

}  // namespace

BENCHMARK_MAIN();
