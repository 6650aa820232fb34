// Randomised calls of both engine entries, each in its own process, the way
// an outside caller makes them (public header, shared library).  A few valid
// cases are mutated in one to three inputs: vector elements to NaN, +-Inf,
// 0, negative, huge, subnormal; codes out of range; counts to extremes; a
// non-finite value at a random row of a series; texts with a NUL or too
// long for a file name; results folders that do not exist.  Every call must
// end either with status 0, its success line and every returned number
// finite, or with status 1 and an error line; a call that outlives its time
// limit, dies by a signal, ends otherwise or leaves a sanitizer report is a
// failure.  The sequence is fixed by the seed, so a failure is reproduced by
// running the same seed with --first set to the failing call.
//
//   korva_entry_fuzz [--calls N] [--seed S] [--first K] [--time-limit SECONDS]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "KORVA_DLL.h"

namespace {

constexpr int kMaxSeeds = 3;   // arrays are sized for this many seeds
constexpr int kRows = 201;     // rows of every input series (20 s at 0.1 s)
constexpr int kReturnRows = 41;

// One analysis as the arrays of an outside caller.
struct Call {
  std::array<double, 12> pipe{};
  std::array<double, 17> hydro{};
  std::array<int32_t, 10> hydro_options{};
  std::array<int32_t, kMaxSeeds> phase{1, 2, 3};
  std::array<int32_t, kMaxSeeds> crest{4, 5, 6};
  std::array<double, 22> soil{};
  std::array<int32_t, 9> soil_options{};
  std::array<double, 4> time{};
  int32_t nt = kRows, n = kRows, m = kRows, n_ret = kReturnRows, partial = 0;
  double ramp = 0.0, return_step = 0.5;
  std::array<int32_t, 2> solver{20, 2};
  int32_t reserved_flag = 1, results_mode = 2, waves_from_file = 0, reserved = 0;
  korva_logical return_series = -1, acceleration_given = 0;
  std::vector<double> t = std::vector<double>(kRows);
  std::vector<double> u = std::vector<double>(kRows * kMaxSeeds);
  std::vector<double> dudt = u, fh = u, fv = u;
  // Results, zeroed.
  std::array<double, 12> statistics{};
  std::array<double, 10 * kMaxSeeds> maxima{}, minima{}, abs_maxima{};
  std::array<int32_t, 5 * kMaxSeeds> counters{};
  std::vector<double> r_time = std::vector<double>(kReturnRows);
  std::vector<std::vector<double>> r = std::vector<std::vector<double>>(9, std::vector<double>(kReturnRows * kMaxSeeds));
  std::vector<int32_t> r_code = std::vector<int32_t>(kReturnRows * kMaxSeeds);
  // Texts and entry.
  bool spreadsheet = false;
  bool caller_code_present = true;
  int32_t caller_code = SPREADSHEET_CALLER_CODE;
  std::string folder;  // absent when folder_present is false
  bool folder_present = false;
  std::string job = "Fuzz";
  bool job_present = true;

  int seeds() const { return hydro_options[7]; }
};

// --- the valid cases -------------------------------------------------------

void common(Call& c, int seeds) {
  c.pipe = {0.5, 0.5, 1000.0, 1000.0, 1000.0, 400.0, 0.0, 0.0, 1.0, 1e6, 1e5, 0.0};
  c.hydro = {1025.0, 0.8, 10.0, 0.1, 0.0, 400.0, 8.0, 50.0, 20.0, 0.25, 3.0, 10.0, 0.0, 90.0, 2.0, 0.0, 1.0};
  c.hydro_options = {0, 1, 1, 2, 1, 1, 1, seeds, 2, 2};
  c.soil = {1e5, 0.6, 8000.0, 0.0, 9.0, 5000.0, 0.01, 1.0, 0.0, 0.3, 1.0, 1.0, 0.5, 0.5, 0.5,
            2000.0, 2000.0, 18000.0, 5000.0, 0.01, 0.1, 20.0};
  c.soil_options = {1, 2, 2, 1, 2, 2, 2, 1, 2};
  c.time = {0.0, 0.1, 0.1, 0.1};
  for (int i = 0; i < kRows; ++i) c.t[i] = 0.1 * i;
}

// Loads given per seed (hydromodel 0), friction, user penetration.
void loads_given(Call& c) {
  common(c, 2);
  for (int s = 0; s < kMaxSeeds; ++s)
    for (int i = 0; i < kRows; ++i) {
      c.fh[s * kRows + i] = (300.0 + 100.0 * s) * std::sin(2.0 * M_PI * c.t[i] / 8.0);
      c.fv[s * kRows + i] = 100.0;
    }
}

// Regular wave with wake tracking (hydromodel 1) on sand, analysis step
// 0.05 s against a 0.1 s series.
void regular_wake_sand(Call& c) {
  common(c, 1);
  c.hydro_options[0] = 1;
  c.hydro_options[3] = 1;
  c.soil_options = {2, 2, 2, 1, 2, 2, 2, 2, 2};
  c.time = {0.0, 0.05, 0.1, 0.5};
  c.nt = 401;
  c.m = 41;
}

// Given velocity (hydromodel 3, flowtype 1) on clay with the empirical
// penetration, three seeds.
void given_wave_clay(Call& c) {
  common(c, 3);
  c.hydro_options[0] = 3;
  c.waves_from_file = 1;
  c.soil_options = {3, 2, 2, 1, 2, 2, 2, 2, 2};
  for (int s = 0; s < kMaxSeeds; ++s)
    for (int i = 0; i < kRows; ++i) {
      const double w = 2.0 * M_PI / 10.0;
      c.u[s * kRows + i] = (0.7 + 0.1 * s) * std::sin(w * c.t[i]);
      c.dudt[s * kRows + i] = (0.7 + 0.1 * s) * w * std::cos(w * c.t[i]);
    }
  c.acceleration_given = -1;
}

// Sine force (hydromodel 5) on clay with the second break-out form and a
// computed bearing-capacity penetration; ramp on.
void sine_breakout(Call& c) {
  common(c, 1);
  c.hydro_options[0] = 5;
  c.soil_options = {3, 2, 2, 3, 2, 1, 2, 2, 2};
  c.solver = {20, 1};
  c.ramp = 4.0;
  c.results_mode = 3;
  c.folder_present = true;
  c.folder = ".";
}

// --- mutations -------------------------------------------------------------

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : rng_(seed) {}
  std::uint64_t next() { return rng_(); }
  std::size_t below(std::size_t count) { return static_cast<std::size_t>(next() % count); }

  double real_value(double old) {
    const double denorm = std::numeric_limits<double>::denorm_min();
    const double values[] = {std::nan(""), INFINITY, -INFINITY, 0.0, -old, -1.0, 1e300,
                             1e-310, 1e-300, old * 1e6, old * 1e-6, denorm * 7};
    return values[below(std::size(values))];
  }
  int32_t code_value() {
    const int32_t values[] = {0, -1, 1, 2, 3, 4, 5, 6, 7, 99, INT_MIN, INT_MAX};
    return values[below(std::size(values))];
  }
  int32_t count_value(int32_t old) {
    const std::int64_t o = old;
    const std::int64_t values[] = {0, 1, 2, -1, INT_MIN, INT_MAX, o * 10, o - 1, o + 1, o / 2};
    const std::int64_t v = values[below(std::size(values))];
    return static_cast<int32_t>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
  }

  // One mutation of `c`; appends its description to `what`.
  void mutate(Call& c, std::string& what);

 private:
  std::mt19937_64 rng_;
};

template <typename T, std::size_t N>
void mutate_element(std::array<T, N>& v, std::size_t k, T value, const char* name, std::string& what) {
  v[k] = value;
  std::ostringstream s;
  s << name << "[" << k + 1 << "]=" << value << "; ";
  what += s.str();
}

void Mutator::mutate(Call& c, std::string& what) {
  std::ostringstream s;
  switch (below(16)) {
    case 0: { const auto k = below(12); mutate_element(c.pipe, k, real_value(c.pipe[k]), "PipeProperties", what); return; }
    case 1: { const auto k = below(17); mutate_element(c.hydro, k, real_value(c.hydro[k]), "HydroParameters", what); return; }
    case 2: { const auto k = below(22); mutate_element(c.soil, k, real_value(c.soil[k]), "SoilParameters", what); return; }
    case 3: { const auto k = below(4); mutate_element(c.time, k, real_value(c.time[k]), "TimeSettings", what); return; }
    case 4: {
      // Codes and switches; numseeds only within the arrays' seeds.
      auto k = below(10);
      int32_t v = code_value();
      if (k == 7 && v > kMaxSeeds) v = kMaxSeeds;
      mutate_element(c.hydro_options, k, v, "HydroOptions", what);
      return;
    }
    case 5: { const auto k = below(9); mutate_element(c.soil_options, k, code_value(), "SoilOptions", what); return; }
    case 6: { const auto k = below(2); mutate_element(c.solver, k, code_value(), "SolverOptions", what); return; }
    case 7: {
      // Counts: NrOfTimesteps and m freely; n and n_ret only within the arrays.
      switch (below(4)) {
        case 0: c.nt = count_value(c.nt); s << "NrOfTimesteps=" << c.nt; break;
        case 1: c.m = count_value(c.m); s << "m=" << c.m; break;
        case 2: c.n = std::min(count_value(c.n), kRows); s << "n=" << c.n; break;
        default: c.n_ret = std::min(count_value(c.n_ret), kReturnRows); s << "n_ret=" << c.n_ret; break;
      }
      break;
    }
    case 8: {
      c.partial = code_value();
      c.return_step = real_value(c.return_step);
      s << "partial=" << c.partial << " return_step=" << c.return_step;
      break;
    }
    case 9: { c.ramp = real_value(4.0); c.solver[1] = 1; s << "ramp on, RampUpPeriod=" << c.ramp; break; }
    case 10: {
      // A non-finite value at a random row of a random series and seed.
      std::vector<double>* series[] = {&c.t, &c.u, &c.dudt, &c.fh, &c.fv};
      const char* names[] = {"time", "velocity", "acceleration", "horizontal", "vertical"};
      const auto which = below(5);
      const std::size_t size = series[which]->size();
      const auto at = below(size);
      const double bad[] = {std::nan(""), INFINITY, -INFINITY};
      (*series[which])[at] = bad[below(3)];
      s << names[which] << "[" << at << "]=" << (*series[which])[at];
      break;
    }
    case 11: {
      // Texts: a NUL, a name too long for a file, a folder that is missing.
      c.folder_present = true;
      const char* folders[] = {"a\0b", ".", "no/such/folder", ""};
      const auto k = below(4);
      c.folder = k == 0 ? std::string("a\0b", 3) : folders[k];
      const auto j = below(3);
      if (j == 0) c.job = std::string(4096, 'x');
      if (j == 1) c.job = std::string("Jo\0b", 4);
      c.results_mode = static_cast<int32_t>(1 + below(3));
      s << "folder#" << k << " job#" << j << " mode=" << c.results_mode;
      break;
    }
    case 12: { c.results_mode = code_value(); s << "results_mode=" << c.results_mode; break; }
    case 13: {
      const int32_t flags[] = {0, 1, -1, 2, 5};
      c.waves_from_file = flags[below(5)];
      c.return_series = flags[below(5)];
      c.acceleration_given = flags[below(5)];
      s << "waves_from_file=" << c.waves_from_file << " return_series=" << c.return_series
        << " acceleration_given=" << c.acceleration_given;
      break;
    }
    case 14: {
      c.spreadsheet = true;
      const int32_t codes[] = {SPREADSHEET_CALLER_CODE, 0, -1};
      c.caller_code_present = below(4) != 0;
      c.caller_code = codes[below(3)];
      s << "spreadsheet, caller code " << (c.caller_code_present ? std::to_string(c.caller_code) : "absent");
      break;
    }
    default: { c.ramp = real_value(c.ramp); s << "RampUpPeriod=" << c.ramp; break; }
  }
  what += s.str() + "; ";
}

// --- one call in the child -------------------------------------------------

bool all_finite(const double* v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

[[noreturn]] void run_child(Call& c) {
  // The engine writes column 1 of the flow series for a regular wave: they
  // must come back finite unless the mutation made them not finite.
  const bool flow_finite = all_finite(c.u.data(), kRows) && all_finite(c.dudt.data(), kRows);
  double* r[9];
  for (int k = 0; k < 9; ++k) r[k] = c.r[k].data();
  if (c.spreadsheet) {
    std::string folder = c.folder, job = c.job;
    folder.resize(4096, ' ');
    job.resize(4096, ' ');
    KORVAExcelAPI(c.pipe.data(), c.hydro.data(), c.hydro_options.data(), c.phase.data(), c.crest.data(),
                  c.soil.data(), c.soil_options.data(), c.time.data(), nullptr, &c.nt, &c.n, &c.m, &c.ramp,
                  c.solver.data(), c.t.data(), c.u.data(), c.dudt.data(), c.fh.data(), c.fv.data(),
                  &c.n_ret, &c.partial, &c.return_step, &c.reserved_flag, &c.results_mode,
                  &c.waves_from_file, &c.return_series, &c.acceleration_given, &c.reserved, &c.reserved,
                  c.statistics.data(), c.maxima.data(), c.minima.data(), c.abs_maxima.data(),
                  c.r_time.data(), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], c.r_code.data(),
                  c.counters.data(), c.caller_code_present ? &c.caller_code : nullptr,
                  c.folder_present ? folder.data() : nullptr, c.job_present ? job.data() : nullptr);
  } else {
    KORVAInterface(c.pipe.data(), c.hydro.data(), c.hydro_options.data(), c.phase.data(), c.crest.data(),
                   c.soil.data(), c.soil_options.data(), c.time.data(), nullptr, &c.nt, &c.n, &c.m, &c.ramp,
                   c.solver.data(), c.t.data(), c.u.data(), c.dudt.data(), c.fh.data(), c.fv.data(),
                   &c.n_ret, &c.partial, &c.return_step, &c.reserved_flag, &c.results_mode,
                   &c.waves_from_file, &c.return_series, &c.acceleration_given, &c.reserved, &c.reserved,
                   c.statistics.data(), c.maxima.data(), c.minima.data(), c.abs_maxima.data(),
                   c.r_time.data(), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], c.r_code.data(),
                   c.counters.data(), c.folder_present ? c.folder.data() : nullptr,
                   c.job_present ? c.job.data() : nullptr, static_cast<int64_t>(c.folder.size()),
                   static_cast<int64_t>(c.job.size()));
  }
  bool finite = all_finite(c.statistics.data(), c.statistics.size()) &&
                all_finite(c.maxima.data(), c.maxima.size()) && all_finite(c.minima.data(), c.minima.size()) &&
                all_finite(c.abs_maxima.data(), c.abs_maxima.size()) &&
                all_finite(c.r_time.data(), c.r_time.size()) &&
                (!flow_finite || (all_finite(c.u.data(), kRows) && all_finite(c.dudt.data(), kRows)));
  for (int k = 0; k < 9; ++k) finite = finite && all_finite(c.r[k].data(), c.r[k].size());
  std::fflush(nullptr);
  if (!finite) std::printf("FUZZ: a returned number is not finite\n");
  std::fflush(nullptr);
  _exit(finite ? 0 : 3);
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Runs call `index` in a child; returns an empty text when it ended well,
// else what went wrong.
std::string check_call(Call& c, int time_limit) {
  const std::string output = "fuzz_call_output.txt";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    if (std::freopen(output.c_str(), "w", stdout) == nullptr) _exit(98);
    if (dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(97);
    alarm(static_cast<unsigned>(time_limit));
    run_child(c);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const std::string out = read_all(output);
  const bool sanitizer = contains(out, "Sanitizer") || contains(out, "runtime error:");
  if (sanitizer) return "sanitizer report:\n" + out;
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGALRM) return "no end within the time limit (hang)";
    return "ended by signal " + std::to_string(WTERMSIG(status)) + ":\n" + out;
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) {
    if (!contains(out, "KORVA has successfully completed.")) return "status 0 without the success line:\n" + out;
    return "";
  }
  if (code == 1) {
    // The engine's error lines, the data-file read-error report and the
    // unknown-caller line.
    if (contains(out, "*** Error: ") || contains(out, "\n ERROR: ") ||
        contains(out, "Unidentified caller code. KORVA is shutting down."))
      return "";
    return "status 1 without an error line:\n" + out;
  }
  return "status " + std::to_string(code) + ":\n" + out;
}

}  // namespace

int main(int argc, char** argv) {
  long calls = 300, first = 0;
  std::uint64_t seed = 20261231;
  int time_limit = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--calls") calls = std::atol(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--first") first = std::atol(argv[i + 1]);
    else if (option == "--time-limit") time_limit = std::atoi(argv[i + 1]);
  }
  const std::function<void(Call&)> cases[] = {loads_given, regular_wake_sand, given_wave_clay, sine_breakout};
  Mutator mutator(seed);
  long failures = 0, accepted = 0, refused = 0;
  for (long i = 0; i < first + calls; ++i) {
    Call c;
    const std::size_t which = mutator.below(std::size(cases));
    cases[which](c);
    std::string what = "case " + std::to_string(which) + ": ";
    const std::size_t mutations = 1 + mutator.below(3);
    for (std::size_t k = 0; k < mutations; ++k) mutator.mutate(c, what);
    if (c.spreadsheet && c.job.size() > 4096) c.job.resize(4096);
    if (i < first) continue;
    const std::string problem = check_call(c, time_limit);
    if (!problem.empty()) {
      ++failures;
      std::printf("call %ld (%s) FAILED: %s\n", i, what.c_str(), problem.c_str());
    } else {
      const std::string out = read_all("fuzz_call_output.txt");
      (contains(out, "KORVA has successfully completed.") ? accepted : refused) += 1;
    }
  }
  std::printf("korva_entry_fuzz: %ld calls from seed %llu: %ld accepted, %ld refused, %ld failed\n", calls,
              static_cast<unsigned long long>(seed), accepted, refused, failures);
  return failures == 0 ? 0 : 1;
}
