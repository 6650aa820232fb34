// A 10-seed analysis of a 3-hour storm (time step 0.05 s) from given load
// series, through the command-line entry, next to the solver alone on one
// seed of the same case: the difference is the driver's own cost (input
// copies, result matrices, extremes, statistics, summary, run log).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "KORVA_DLL.h"
#include "bench/interface_call.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/kinematics/irregular_kinematics.h"
#include "engine/kinematics/second_order_pass.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"
#include "tests/support/seed_call.h"

namespace {

constexpr std::int32_t kSeeds = 10;
constexpr double kStorm = 10800.0;  // s
constexpr double kStep = 0.05;      // s, analysis and signal step
constexpr double kPlotStep = 0.1;   // s, result step
constexpr std::int32_t kRows = static_cast<std::int32_t>(kStorm / kStep) + 1;
constexpr std::int32_t kSamples = static_cast<std::int32_t>(kStorm / kPlotStep) + 1;
constexpr double kPi = 3.141592653589793;

// Storm-like loads that make the pipe slide now and then on its friction
// soil (capacity 0.6 x (1000 - 100) = 540 N/m).
struct StormCase : korva_bench::InterfaceCall {
  StormCase() {
    steps = kRows;
    rows = kRows;
    samples = kSamples;
    pipe = {0.5, 0.5, 1000.0, 1000.0, 1000.0, 500.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
    hydro = {1025.0, 1.0, 10.0, 0.0, 0.0, 0.0, 10.0, 50.0, kStorm, 0.25, 5.0, 12.0,
             0.0,    90.0, 2.0, 0.0, 1.0};
    hydro_options = {0, 1, 1, 2, 2, 1, 1, kSeeds, 2, 2};
    soil.assign(korva::kSoilParametersCount, 0.0);
    soil[korva::soil::k_soil - 1] = 1.0e6;
    soil[korva::soil::mu - 1] = 0.6;
    soil[korva::soil::z_ini - 1] = 0.01;
    soil_options = {1, 2, 2, 1, 2, 2, 2, 1, 2};
    time = {0.0, kStep, kStep, kPlotStep};
    solver_options = {20, 2};
    const auto rows = static_cast<std::size_t>(kRows);
    const std::size_t cells = rows * kSeeds;
    series_time.resize(rows);
    flow_velocity.assign(cells, 0.0);
    flow_acceleration.assign(cells, 0.0);
    horizontal_load.resize(cells);
    vertical_load.assign(cells, 100.0);
    for (std::size_t i = 0; i < rows; ++i) series_time[i] = static_cast<double>(i) * kStep;
    for (std::int32_t s = 0; s < kSeeds; ++s) {
      phase.push_back(s + 1);
      crest.push_back(s + 1);
      for (std::size_t i = 0; i < rows; ++i) {
        const double t = series_time[i];
        horizontal_load[static_cast<std::size_t>(s) * rows + i] =
            400.0 * std::sin(2 * kPi * t / 11.0) + 250.0 * std::sin(2 * kPi * t / 7.3 + s);
      }
    }
    statistics.assign(12, 0.0);
    const auto returned_rows = static_cast<std::size_t>(kStorm) + 1;
    returned.assign(10, std::vector<double>(returned_rows * kSeeds, 0.0));
    returned_time.assign(returned_rows, 0.0);
    returned_soil_code.assign(returned_rows * kSeeds, 0);
    maxima.assign(10 * kSeeds, 0.0);
    minima = abs_maxima = maxima;
    counters.assign(5 * kSeeds, 0);
  }

  // The series returned every 1 s (the analysis then keeps every seed's
  // series until the end).
  void ask_for_series() {
    return_series = -1;
    return_rows = static_cast<std::int32_t>(returned_time.size());
  }
};

// The analysis prints its summary and writes its run log; both go out of
// the way (standard output to /dev/null, the log to a scratch folder).
class QuietAnalysis {
 public:
  QuietAnalysis() {
    std::fflush(stdout);
    saved_stdout_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    char folder[] = "/tmp/korva-bench-XXXXXX";
    if (mkdtemp(folder) != nullptr) {
      folder_ = folder;
      previous_ = getcwd(nullptr, 0);
      if (chdir(folder) != 0) folder_.clear();
    }
    unsetenv("AppData");
  }
  ~QuietAnalysis() {
    std::fflush(stdout);
    dup2(saved_stdout_, STDOUT_FILENO);
    close(saved_stdout_);
    if (!folder_.empty() && previous_ != nullptr) {
      if (chdir(previous_) == 0) {
        unlink((folder_ + "/KORVA_log.txt").c_str());
        rmdir(folder_.c_str());
      }
    }
    std::free(previous_);
  }

 private:
  int saved_stdout_ = -1;
  std::string folder_;
  char* previous_ = nullptr;
};

void BM_AnalysisThroughInterface(benchmark::State& state) {
  StormCase storm;
  if (state.range(0) != 0) storm.ask_for_series();
  {
    QuietAnalysis quiet;
    for (auto _ : state) {
      storm.run();
      benchmark::DoNotOptimize(storm.statistics.data());
    }
  }
  state.counters["s_per_seed"] =
      benchmark::Counter(kSeeds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnalysisThroughInterface)->ArgName("return_series")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The solver alone on the ten seeds of the same case, with its arrays
// allocated once outside the timing.
void BM_SolverAlone(benchmark::State& state) {
  StormCase storm;
  const auto rows = static_cast<std::size_t>(kRows);
  const auto samples = static_cast<std::size_t>(kSamples);
  std::vector<double> U(rows), dUdt(rows), F_h(rows), F_v(rows);
  std::vector<std::vector<double>> results(10, std::vector<double>(samples));
  std::vector<std::int32_t> soil_code(samples);
  korva::SeedExtremes extremes{};
  korva::SeedCounters counters{};
  korva::LoadModelWorkspace workspace;
  for (auto _ : state) {
    for (std::int32_t s = 0; s < kSeeds; ++s) {
    const auto column = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(s) * rows);
    std::copy_n(storm.horizontal_load.begin() + column, rows, F_h.begin());
    std::copy_n(storm.vertical_load.begin() + column, rows, F_v.begin());
    namespace ts = korva::testing_support;
    const ts::SeedArrays arrays{storm.pipe.data(), storm.hydro.data(), storm.hydro_options.data(),
                                storm.soil.data(), storm.soil_options.data(), storm.time.data(),
                                storm.solver_options.data()};
    std::array<double*, 10> r{};
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = results[k].data();
    korva::simulate_seed(
        ts::seed_inputs(arrays, kRows, kRows, false, storm.ramp_up, storm.series_time.data(),
                        U.data(), dUdt.data(), F_h.data(), F_v.data()),
        {ts::seed_result_series(r, soil_code.data(), kSamples), ts::sample_count(kSamples),
         &extremes, &counters},
        workspace);
    benchmark::DoNotOptimize(extremes.data());
    }
  }
  state.counters["s_per_seed"] =
      benchmark::Counter(kSeeds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolverAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// ---- irregular waves ------------------------------------------------------

namespace {

// The same storm with its flow generated: Hs 4 m, Tp 10 s, gamma 3.3, d 30 m,
// 3 hours, delta_t_signal 0.1 s (grid N = 131072), delta_t 0.05 s, second
// order, long-crested across the pipe, sand soil.
constexpr double kSignalStep = 0.1;
constexpr std::int32_t kSignalRows = static_cast<std::int32_t>(kStorm / kSignalStep) + 1;

struct IrregularStorm : korva_bench::InterfaceCall {
  IrregularStorm() {
    steps = kRows;
    rows = kSignalRows;
    samples = kSamples;
    ramp_up = 10.0;
    pipe = {0.5, 0.5, 1000.0, 1000.0, 1000.0, 500.0, 0.0, 0.0, 1.0, 1e6, 1e5, 0.0};
    hydro = {1025.0, 1.0, 10.0, 0.0, 0.0, 0.0, 8.0, 30.0, kStorm, 0.25,
             4.0,    10.0, 3.3, 90.0, 100.0, 0.0, 1.0};
    hydro_options = {1, 1, 1, 2, 2, 2, 1, kSeeds, 2, 2};
    soil = {1e5, 0.6, 8000.0, 0.0, 5.14, 0.0, 0.01, 1.0, 0.0, 0.3, 1.0,
            1.0, 0.5, 1.0,    1.0, 0.0,  0.0, 18000.0, 5000.0, 0.01, 0.0, 0.0};
    soil_options = {2, 2, 2, 1, 2, 2, 2, 1, 2};
    time = {0.0, kStep, kSignalStep, kPlotStep};
    solver_options = {20, 2};
    const auto rows = static_cast<std::size_t>(kSignalRows);
    series_time.resize(rows);
    for (std::size_t j = 0; j < rows; ++j) series_time[j] = static_cast<double>(j) * kSignalStep;
    flow_velocity.assign(rows * kSeeds, 0.0);
    flow_acceleration = horizontal_load = vertical_load = flow_velocity;
    for (std::int32_t s = 0; s < kSeeds; ++s) {
      phase.push_back(100 + s);
      crest.push_back(200 + s);
    }
    statistics.assign(12, 0.0);
    maxima.assign(10 * kSeeds, 0.0);
    minima = abs_maxima = maxima;
    counters.assign(5 * kSeeds, 0);
  }

  // The generation alone, with the arguments the driver hands it.
  void generate(std::int32_t wave_order) {
    korva::IrregularWaveInput in;
    in.spectrum_type = 1;
    in.wave_order = wave_order;
    in.hs = 4.0;
    in.tp = 10.0;
    in.gamma = 3.3;
    in.depth = 30.0;
    in.reference_height = 0.25;
    in.duration = kStorm;
    in.dt = kSignalStep;
    in.phase_seeds = phase;
    in.crest_seeds = crest;
    in.nseeds = kSeeds;
    in.rows = kSignalRows;
    in.direction = 90.0;
    in.spreading = 100.0;
    korva::generate_irregular_kinematics(in, {series_time, flow_velocity, flow_acceleration});
  }
};

void per_seed_counters(benchmark::State& state) {
  state.counters["s_per_seed"] = benchmark::Counter(
      kSeeds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  const korva::PairPassCounts& c = korva::analysis_pair_bins().last_pass;
  state.counters["lines_below_cutoff"] = c.included_rows;
  state.counters["pairs"] = static_cast<double>(c.pairs);
  state.counters["rows_built"] = c.built_rows;
  state.counters["seeds_kept"] = c.kept_seeds;
}

// Whole analyses: generation and simulation of ten seeds, repeated in one
// process (the second-order bins of the first analysis are kept and reused).
void BM_IrregularAnalysisThroughInterface(benchmark::State& state) {
  IrregularStorm storm;
  {
    QuietAnalysis quiet;
    storm.run();
    for (auto _ : state) {
      storm.run();
      benchmark::DoNotOptimize(storm.statistics.data());
    }
  }
  per_seed_counters(state);
}
BENCHMARK(BM_IrregularAnalysisThroughInterface)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The generation of the same ten seeds alone, second order and linear.
// With fresh_rows every pair row is built in every iteration, as in the
// first analysis of a process; otherwise a repeated analysis of the same
// case takes the kept bins of every seed.  The analysis minus the generation is the
// simulation's share.
void BM_IrregularGenerationOfTenSeeds(benchmark::State& state) {
  IrregularStorm storm;
  {
    QuietAnalysis quiet;
    storm.generate(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
      if (state.range(1) != 0) {
        state.PauseTiming();
        korva::kept_pair_bins() = korva::AnalysisPairBins{};
        state.ResumeTiming();
      }
      storm.generate(static_cast<std::int32_t>(state.range(0)));
      benchmark::DoNotOptimize(storm.flow_velocity.data());
    }
  }
  per_seed_counters(state);
}
BENCHMARK(BM_IrregularGenerationOfTenSeeds)
    ->ArgNames({"wave_order", "fresh_rows"})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
