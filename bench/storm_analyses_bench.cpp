// Whole design storms through the library's entry as a user runs them: each
// iteration starts korva_storm_analysis (bench/storms), which analyses the
// example case's sea (second-order, short-crested, wake model 1, sand,
// analysis step 0.05 s, signal step 0.1 s) twice in a fresh process.  The
// iteration time is the first (cold) analysis; the counters give both
// analyses' times and the process's peak memory.
//
// The one-hour storm always runs (CI runs it briefly).  The design storms
// of 3, 6 and 12 hours with 10 seeds and 3 hours with 50 seeds take seconds
// to minutes each and run only when the environment holds
// KORVA_LONG_STORMS=1, e.g.
//   KORVA_LONG_STORMS=1 korva_bench --benchmark_filter=Storm
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One analysis as the tool reports it.
struct StormFigures {
  double seconds = 0.0;
  double cpu_seconds = 0.0;
  double peak_mb = 0.0;
};

// Runs the tool for `hours` and `seeds`, two analyses in one process;
// empty on failure.
std::vector<StormFigures> run_storm(double hours, int seeds) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string h = std::to_string(hours), s = std::to_string(seeds);
  std::string program = KORVA_STORM_ANALYSIS;
  std::vector<char*> argv{program.data(), const_cast<char*>(h.c_str()),
                          const_cast<char*>(s.c_str()), const_cast<char*>("2"), nullptr};
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[512];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return {};
  }
  std::vector<StormFigures> figures;
  const char* p = text.c_str();
  while ((p = std::strstr(p, "seconds ")) != nullptr) {
    StormFigures f;
    if (std::sscanf(p, "seconds %lf cpu_seconds %lf peak_mb %lf", &f.seconds, &f.cpu_seconds,
                    &f.peak_mb) != 3) {
      break;
    }
    figures.push_back(f);
    p = std::strchr(p, '\n');
    if (p == nullptr) break;
  }
  return figures;
}

void BM_StormAnalysisFreshProcess(benchmark::State& state, double hours, int seeds) {
  std::vector<StormFigures> last;
  for (auto _ : state) {
    last = run_storm(hours, seeds);
    if (last.size() != 2) {
      state.SkipWithError("korva_storm_analysis failed");
      return;
    }
    state.SetIterationTime(last[0].seconds);
  }
  state.counters["cold_s"] = last[0].seconds;
  state.counters["cold_cpu_s"] = last[0].cpu_seconds;
  state.counters["repeat_s"] = last[1].seconds;
  state.counters["peak_MB"] = last[1].peak_mb;
  state.counters["peak_after_first_MB"] = last[0].peak_mb;
}

struct StormCase {
  double hours;
  int seeds;
  bool long_storm;
};

const bool registered = [] {
  const char* flag = std::getenv("KORVA_LONG_STORMS");
  const bool long_storms = flag != nullptr && std::strcmp(flag, "1") == 0;
  for (const StormCase c : {StormCase{1.0, 10, false}, StormCase{3.0, 10, true},
                            StormCase{6.0, 10, true}, StormCase{12.0, 10, true},
                            StormCase{3.0, 50, true}}) {
    if (c.long_storm && !long_storms) continue;
    const std::string name = "BM_StormAnalysisFreshProcess/hours:" +
                             std::to_string(static_cast<int>(c.hours)) +
                             "/seeds:" + std::to_string(c.seeds);
    benchmark::RegisterBenchmark(name.c_str(), BM_StormAnalysisFreshProcess, c.hours, c.seeds)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
