// Start-up to the first shown window, of tarsevo and of a minimal Qt window
// program built beside it. Each iteration starts the program afresh; the
// first-show plugin reports the moment its window was exposed and painted and
// ends it. Reported per program: the time to the first window (manual time)
// and the peak resident memory up to that moment (counter peak_rss_kib).
// The platform is Qt's offscreen one unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr long long kNanosecondsPerSecond = 1000000000LL;
constexpr double kSecondsPerNanosecond = 1e-9;

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// This process's environment plus what loads the first-show plugin.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("QT_PLUGIN_PATH=", 0) != 0 && text.rfind("QT_QPA_GENERIC_PLUGINS=", 0) != 0) {
      environment.push_back(text);
    }
  }
  environment.push_back(std::string("QT_PLUGIN_PATH=") + TARSEVO_BENCH_PLUGIN_PATH);
  environment.push_back("QT_QPA_GENERIC_PLUGINS=tarsevofirstshow");
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    environment.push_back("QT_QPA_PLATFORM=offscreen");
  }
  return environment;
}

struct Run {
  double seconds;   // start to first shown window
  long peakRssKib;  // peak resident set size of the child
};

// Starts `program`, waits for its first-show report and its end.
Run StartOnce(const char* program, const std::vector<std::string>& environment) {
  std::vector<char*> envp;
  for (const std::string& entry : environment) {
    envp.push_back(const_cast<char*>(entry.c_str()));
  }
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};

  int out[2];
  if (pipe(out) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);

  const long long start = MonotonicNanoseconds();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error(std::string("cannot start ") + program);
  }

  std::string report;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
    report.append(buffer, static_cast<size_t>(got));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);

  long long shown = 0;
  if (std::sscanf(report.c_str(), "shown %lld", &shown) != 1) {
    throw std::runtime_error(std::string(program) + " reported no shown window: " + report);
  }
  return {static_cast<double>(shown - start) * kSecondsPerNanosecond, usage.ru_maxrss};
}

void StartUp(benchmark::State& state, const char* program) {
  const std::vector<std::string> environment = ChildEnvironment();
  long peak = 0;
  for (auto _ : state) {
    try {
      const Run run = StartOnce(program, environment);
      state.SetIterationTime(run.seconds);
      peak = std::max(peak, run.peakRssKib);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}

void BM_StartUpMinimalWindow(benchmark::State& state) { StartUp(state, TARSEVO_BENCH_MINIMAL_WINDOW); }
void BM_StartUpTarsevo(benchmark::State& state) { StartUp(state, TARSEVO_BENCH_TARSEVO); }

}  // namespace

BENCHMARK(BM_StartUpMinimalWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_StartUpTarsevo)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

BENCHMARK_MAIN();
