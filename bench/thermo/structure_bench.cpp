// The structure engine's costs on a multiplex panel: 300 random 20- to
// 25-mers, every pair i < j of them (44,850) in the three dimer modes, as
// `tarsevo-cli dimer --all` will compute them; one pair at a time, one mode
// at a time, hairpins, self-dimers, the whole panel on one and two threads,
// and ntthal on the same pairs (`ntthal -i`, one run per mode) for
// comparison; and a 20-mer against templates of 1,000 and 10,000 nt, here
// and in ntthal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "thermo/structure/dimer.h"
#include "thermo/structure/hairpin.h"

namespace {

using namespace tarsevo::thermo;

constexpr int kPanelSize = 300;

const std::vector<std::string>& PanelSequences() {
  static const std::vector<std::string> panel = [] {
    std::mt19937_64 random(300);
    std::vector<std::string> out;
    for (int i = 0; i < kPanelSize; ++i) {
      std::string s;
      for (std::size_t n = 20 + random() % 6; n > 0; --n) s += "ACGT"[random() % 4];
      out.push_back(s);
    }
    return out;
  }();
  return panel;
}

const std::vector<Strand>& Panel() {
  static const std::vector<Strand> strands = [] {
    std::vector<Strand> out;
    for (const std::string& s : PanelSequences()) out.push_back(ParseStrand(s).value());
    return out;
  }();
  return strands;
}

// Pair after pair of the panel, i < j, starting again after the last.
class PairCursor {
 public:
  std::pair<int, int> Next() {
    if (++j_ == kPanelSize) {
      if (++i_ == kPanelSize - 1) i_ = 0;
      j_ = i_ + 1;
    }
    return {i_, j_};
  }

 private:
  int i_ = 0;
  int j_ = 0;
};

void DimersOfAPair(benchmark::State& state) {
  const auto& panel = Panel();
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  PairCursor cursor;
  for (auto _ : state) {
    const auto [i, j] = cursor.Next();
    const DimerStructures d =
        FindDimers(panel[static_cast<std::size_t>(i)], panel[static_cast<std::size_t>(j)], setting, workspace);
    benchmark::DoNotOptimize(d.any.dG + d.end1.dG + d.end2.dG);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DimersOfAPair);

void DimerOneMode(benchmark::State& state) {
  const auto& panel = Panel();
  const auto mode = static_cast<DimerMode>(state.range(0));
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  PairCursor cursor;
  for (auto _ : state) {
    const auto [i, j] = cursor.Next();
    benchmark::DoNotOptimize(
        FindDimer(panel[static_cast<std::size_t>(i)], panel[static_cast<std::size_t>(j)], mode, setting, workspace).dG);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DimerOneMode)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2);

void HairpinOfAStrand(benchmark::State& state) {
  const auto& panel = Panel();
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindHairpin(panel[i++ % panel.size()], setting, workspace).dG);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HairpinOfAStrand);

// A strand with itself, as `tarsevo-cli structure` needs it for every row:
// the three modes of the pair (two searches) against the self-dimers (one).
void DimersOfAStrandWithItself(benchmark::State& state) {
  const auto& panel = Panel();
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  std::size_t i = 0;
  for (auto _ : state) {
    const Strand& strand = panel[i++ % panel.size()];
    const DimerStructures d = FindDimers(strand, strand, setting, workspace);
    benchmark::DoNotOptimize(d.any.dG + d.end1.dG);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DimersOfAStrandWithItself);

void SelfDimersOfAStrand(benchmark::State& state) {
  const auto& panel = Panel();
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  std::size_t i = 0;
  for (auto _ : state) {
    const DimerStructures d = FindSelfDimers(panel[i++ % panel.size()], setting, workspace);
    benchmark::DoNotOptimize(d.any.dG + d.end1.dG);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SelfDimersOfAStrand);

// A primer and its template: a 20-mer against a random template of
// state.range(0) nucleotides holding the 20-mer's complement, the three modes
// (two searches of 20 x length cells), as `tarsevo-cli dimer` computes a
// primer against its amplicon or a probe against its target. The
// workspace's memory is counted as workspace_bytes.
std::pair<std::string, std::string> PrimerAndTemplate(int length) {
  std::mt19937_64 random(20);
  std::string primer, target;
  for (int i = 0; i < 20; ++i) primer += "ACGT"[random() % 4];
  for (int i = 0; i < length; ++i) target += "ACGT"[random() % 4];
  std::string site(primer.rbegin(), primer.rend());
  for (char& c : site) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
  target.replace(static_cast<std::size_t>(length) / 3, site.size(), site);
  return {primer, target};
}

void PrimerAgainstTemplate(benchmark::State& state) {
  const auto [primer, target] = PrimerAndTemplate(static_cast<int>(state.range(0)));
  const Strand a = ParseStrand(primer).value(), b = ParseStrand(target, kMaxTargetLength).value();
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  for (auto _ : state) {
    const DimerStructures d = FindDimers(a, b, setting, workspace);
    benchmark::DoNotOptimize(d.any.dG + d.end1.dG + d.end2.dG);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["workspace_bytes"] = static_cast<double>(workspace.Bytes());
}
BENCHMARK(PrimerAgainstTemplate)->ArgName("nt")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole panel, its pairs dealt out to `threads` workers, each with its
// own workspace.
void WholePanel(benchmark::State& state) {
  const auto& panel = Panel();
  const int threads = static_cast<int>(state.range(0));
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  for (auto _ : state) {
    std::vector<std::thread> workers;
    std::vector<double> sinks(static_cast<std::size_t>(threads));
    for (int w = 0; w < threads; ++w) {
      workers.emplace_back([&, w] {
        StructureWorkspace workspace;
        double sink = 0;
        int pair = 0;
        for (int i = 0; i < kPanelSize; ++i) {
          for (int j = i + 1; j < kPanelSize; ++j) {
            if (pair++ % threads != w) continue;
            const DimerStructures d =
                FindDimers(panel[static_cast<std::size_t>(i)], panel[static_cast<std::size_t>(j)], setting, workspace);
            sink += d.any.dG + d.end1.dG + d.end2.dG;
          }
        }
        sinks[static_cast<std::size_t>(w)] = sink;
      });
    }
    for (std::thread& t : workers) t.join();
    benchmark::DoNotOptimize(sinks.data());
  }
  state.SetItemsProcessed(state.iterations() * kPanelSize * (kPanelSize - 1) / 2);
}
BENCHMARK(WholePanel)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef TARSEVO_NTTHAL_PROGRAM
// ntthal on the first pairs of the same panel: one `ntthal -i -r` run per
// mode, the pairs on its standard input, "s1,s2" per line. Pairs per second
// count the three modes of a pair as one pair, as above.
void NtthalPairs(benchmark::State& state) {
  const auto& panel = PanelSequences();
  const int pairs = static_cast<int>(state.range(0));
  std::string input;
  PairCursor cursor;
  for (int p = 0; p < pairs; ++p) {
    const auto [i, j] = cursor.Next();
    input += panel[static_cast<std::size_t>(i)] + "," + panel[static_cast<std::size_t>(j)] + "\n";
  }
  const std::string path = "/tmp/tarsevo_structure_bench_pairs.txt";
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const char* mode : {"ANY", "END1", "END2"}) {
      const std::string command =
          std::string(TARSEVO_NTTHAL_PROGRAM) + " -i -r -a " + mode + " < " + path + " > /dev/null";
      if (std::system(command.c_str()) != 0) state.SkipWithError("ntthal failed");
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * pairs);
}
BENCHMARK(NtthalPairs)->ArgName("pairs")->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ntthal on the same primer and template: one run per mode.
void NtthalPrimerAgainstTemplate(benchmark::State& state) {
  const auto [primer, target] = PrimerAndTemplate(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const char* mode : {"ANY", "END1", "END2"}) {
      const std::string command =
          std::string(TARSEVO_NTTHAL_PROGRAM) + " -r -a " + mode + " -s1 " + primer + " -s2 " + target + " > /dev/null";
      if (std::system(command.c_str()) != 0) state.SkipWithError("ntthal failed");
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NtthalPrimerAgainstTemplate)
    ->ArgName("nt")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
