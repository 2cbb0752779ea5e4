// The batch program's costs per oligo (random 20-mers): the analysis alone,
// a row's figures, a formatted batch, reading a list, and whole runs into a
// sink that discards the bytes, on one and on two worker threads; the same
// for the thermo rows; whole runs of the structure rows and of the dimer
// rows of a multiplex panel (every pair of 300 random 20- to 25-mers).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/list_reader.h"
#include "batch/row_batch.h"
#include "cli/rows/window_rows.h"
#include "cli/structure/dimer_rows.h"
#include "cli/structure/structure_rows.h"
#include "cli/thermo/thermo_rows.h"
#include "core/calc_state.h"
#include "core/oligo_row.h"

namespace {

using namespace tarsevo;
using namespace tarsevo::cli;
using namespace tarsevo::batch;

constexpr int kOligoLength = 20;

std::vector<std::string> RandomOligos(int count) {
  std::mt19937_64 random(20);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string s;
    for (int k = 0; k < kOligoLength; ++k) s += "ACGT"[random() % 4];
    out.push_back(s);
  }
  return out;
}

std::string RandomList(int count) {
  std::string list;
  for (const std::string& s : RandomOligos(count)) list += s + "\n";
  return list;
}

class NullSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  void Flush() override {}
};

void Analysis(benchmark::State& state) {
  const auto oligos = RandomOligos(4096);
  CalcState calc;
  std::size_t i = 0;
  for (auto _ : state) {
    AnalyzeSequence(calc, oligos[i++ % oligos.size()]);
    benchmark::DoNotOptimize(calc.MolWeight);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Analysis);

void RowFiguresOfOneOligo(benchmark::State& state) {
  const auto oligos = RandomOligos(4096);
  RowCalculator calculator(MakeRowSettings(RowsOptions()));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(calculator.Compute(oligos[i++ % oligos.size()], false, true));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RowFiguresOfOneOligo);

void FormattedBatch(benchmark::State& state) {
  const auto oligos = RandomOligos(4096);
  const auto format = static_cast<OutputFormat>(state.range(0));
  RowsOptions options;
  options.table.format = format;
  const WindowRowKind kind(MakeRowSettings(options), options);
  const std::unique_ptr<RowWorker> worker = kind.MakeWorker();
  for (auto _ : state) {
    RowBatch batch;
    for (const std::string& s : oligos) {
      const InputOligo oligo{"name", s, false, true};
      batch.Add({&oligo, 1});
    }
    batch.Compute(*worker, RowSeparator(format), kind.OutputBytesPerRow(), kind.OutputBytesPerInputByte());
    benchmark::DoNotOptimize(batch.Output().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(oligos.size()));
}
BENCHMARK(FormattedBatch)->Arg(static_cast<int>(OutputFormat::kTsv))->Arg(static_cast<int>(OutputFormat::kJson));

void ReadingAList(benchmark::State& state) {
  const std::string list = RandomList(100000);
  for (auto _ : state) {
    StringByteSource source(list);
    ListReader reader(source);
    ListOligo oligo;
    while (reader.Next(oligo)) benchmark::DoNotOptimize(oligo.sequence.data());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(ReadingAList);

void WholeRun(benchmark::State& state) {
  constexpr int kCount = 200000;
  const std::string list = RandomList(kCount);
  RowsOptions options;
  const RowSettings settings = MakeRowSettings(options);
  for (auto _ : state) {
    StringByteSource input(list);
    NullSink output;
    NullSink errors;
    RunBatch(options, settings, {input, output, errors}, {.workerThreads = static_cast<unsigned>(state.range(0))});
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(WholeRun)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void ThermoFormattedBatch(benchmark::State& state) {
  const auto oligos = RandomOligos(4096);
  ThermoOptions options;
  options.table.format = static_cast<OutputFormat>(state.range(0));
  const ThermoRowKind kind(CheckedConditions(options), options);
  const std::unique_ptr<RowWorker> worker = kind.MakeWorker();
  RowBatch batch;
  for (auto _ : state) {
    batch.Clear();
    for (const std::string& s : oligos) {
      const InputOligo oligo{"name", s, false, false};
      batch.Add({&oligo, 1});
    }
    batch.Compute(*worker, RowSeparator(options.table.format), kind.OutputBytesPerRow(),
                  kind.OutputBytesPerInputByte());
    benchmark::DoNotOptimize(batch.Output().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(oligos.size()));
}
BENCHMARK(ThermoFormattedBatch)->Arg(static_cast<int>(OutputFormat::kTsv))->Arg(static_cast<int>(OutputFormat::kJson));

void ThermoWholeRun(benchmark::State& state) {
  constexpr int kCount = 200000;
  const std::string list = RandomList(kCount);
  for (auto _ : state) {
    const ThermoOptions options;
    ThermoRowKind kind(CheckedConditions(options), options);
    StringByteSource input(list);
    NullSink output;
    NullSink errors;
    RunRows(kind, {}, {input, output, errors}, {.workerThreads = static_cast<unsigned>(state.range(0))});
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(ThermoWholeRun)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void StructureWholeRun(benchmark::State& state) {
  constexpr int kCount = 20000;
  const std::string list = RandomList(kCount);
  for (auto _ : state) {
    const StructureOptions options;
    StructureRowKind kind(CheckedConditions(options), options);
    StringByteSource input(list);
    NullSink output;
    NullSink errors;
    RunRows(kind, {}, {input, output, errors}, {.workerThreads = static_cast<unsigned>(state.range(0))});
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(StructureWholeRun)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Pairs per second of `tarsevo-cli dimer --all` on a panel of 300 random 20-
// to 25-mers (44,850 pairs, all three modes each).
void DimerPanelWholeRun(benchmark::State& state) {
  constexpr int kPanel = 300;
  std::mt19937_64 random(300);
  std::string list;
  for (int i = 0; i < kPanel; ++i) {
    for (auto n = 20 + random() % 6; n > 0; --n) list += "ACGT"[random() % 4];
    list += '\n';
  }
  StructureOptions options;
  options.all = true;
  for (auto _ : state) {
    DimerRowKind kind(CheckedConditions(options), options);
    StringByteSource input(list);
    NullSink output;
    NullSink errors;
    RunRows(kind, {}, {input, output, errors}, {.workerThreads = static_cast<unsigned>(state.range(0))});
  }
  state.SetItemsProcessed(state.iterations() * kPanel * (kPanel - 1) / 2);
}
BENCHMARK(DimerPanelWholeRun)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
