// One design storm analysed through the engine library's entry in a process
// of its own, as a user runs it: the example case's sea (second-order
// JONSWAP Hs 4 m, Tp 10 s, gamma 3.3, cos-2s spreading n = 8 across the
// pipe, 30 m of water), wake model 1, sand, analysis step 0.05 s, signal
// step 0.1 s, no results files and no returned series.
//
//   korva_storm_analysis <hours> <seeds> [analyses]
//
// Runs the analysis `analyses` times (default 1) in this process and writes
// one line per analysis on standard error:
//   hours <h> seeds <s> analysis <k> seconds <t> cpu_seconds <c> peak_mb <m>
// with t the wall time of the entry call, c the processor time the process
// spent in it (user and system; on a loaded machine the steadier figure)
// and m the process's peak resident memory after it (VmHWM of the process's
// own memory; ru_maxrss where that cannot be read, which on Linux carries
// the peak of the process that started this one across its exec).  The analysis's own console lines
// go to /dev/null, its run log to a scratch folder.  Status 0, or 2 for bad
// arguments.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/interface_call.h"

namespace {

struct Storm : korva_bench::InterfaceCall {
  Storm(double hours, std::int32_t seeds) : nseeds(seeds) {
    ramp_up = 100.0;
    const double duration = 3600.0 * hours;
    steps = static_cast<std::int32_t>(duration / kStep + 0.5) + 1;
    rows = static_cast<std::int32_t>(duration / kSignalStep + 0.5) + 1;
    samples = rows;
    pipe = {0.5, 0.5, 2000.0, 1500.0, 2800.0, 550.0, 0.0, 0.0, 1.0, 1.0e8, 1.0e5, 0.0};
    hydro = {1025.0, 0.0, 0.0, 0.3, 0.0, 0.0, 0.0, 30.0, duration, 0.25,
             4.0,    10.0, 3.3, 90.0, 8.0, 0.0, 1.0};
    // Wake model 1, flow type 2, roughness 1, irregular waves, smooth wake,
    // second order, JONSWAP.
    hydro_options = {1, 2, 1, 2, 1, 2, 1, seeds, 2, 2};
    soil = {5.0e5, 0.6, 8500.0, 0.0, 5.14, 5000.0, 0.01, 1.0, 0.0, 0.25, 0.0,
            1.0,   0.8, 0.0,    0.0, 0.0,  0.0,    18500.0, 5000.0, 0.0, 0.0, 0.0};
    soil_options = {2, 2, 2, 1, 2, 2, 2, 2, 2};
    time = {0.0, kStep, kSignalStep, 0.1};
    solver_options = {20, 1};
    const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(seeds);
    series_time.assign(static_cast<std::size_t>(rows), 0.0);
    flow_velocity.assign(cells, 0.0);
    flow_acceleration = horizontal_load = vertical_load = flow_velocity;
    for (std::int32_t s = 0; s < seeds; ++s) {
      phase.push_back(1017 + 17 * s);
      crest.push_back(5031 + 31 * s);
    }
    statistics.assign(12, 0.0);
    maxima.assign(10 * static_cast<std::size_t>(seeds), 0.0);
    minima = abs_maxima = maxima;
    counters.assign(5 * static_cast<std::size_t>(seeds), 0);
  }

  static constexpr double kStep = 0.05;        // s, analysis step
  static constexpr double kSignalStep = 0.1;   // s, generated series
  std::int32_t nseeds;
};

rusage usage_now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; }

double processor_seconds(const rusage& u) { return seconds_of(u.ru_utime) + seconds_of(u.ru_stime); }

// Peak resident memory in MB.
double peak_megabytes(const rusage& u) {
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    }
    std::fclose(f);
    if (kib >= 0) return static_cast<double>(kib) / 1024.0;
  }
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // KiB
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <hours> <seeds> [analyses]\n", argv[0]);
    return 2;
  }
  const double hours = std::atof(argv[1]);
  const int seeds = std::atoi(argv[2]);
  const int analyses = argc > 3 ? std::atoi(argv[3]) : 1;
  if (!(hours > 0.0) || seeds < 1 || analyses < 1) {
    std::fprintf(stderr, "%s: hours, seeds and analyses must be positive\n", argv[0]);
    return 2;
  }
  char folder[] = "/tmp/korva-storm-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 2;
  unsetenv("AppData");
  std::fflush(stdout);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  Storm storm(hours, seeds);
  for (int k = 1; k <= analyses; ++k) {
    const rusage before = usage_now();
    const auto start = std::chrono::steady_clock::now();
    storm.run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const rusage after = usage_now();
    std::fflush(stdout);
    std::fprintf(stderr,
                 "hours %g seeds %d analysis %d seconds %.4f cpu_seconds %.4f peak_mb %.1f\n",
                 hours, seeds, k, took.count(), processor_seconds(after) - processor_seconds(before),
                 peak_megabytes(after));
  }
  unlink("KORVA_log.txt");
  if (chdir("/") == 0) rmdir(folder);
  return 0;
}
