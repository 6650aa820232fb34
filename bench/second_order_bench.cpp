// Second-order kinematics of the example sea: JONSWAP Hs 4 m, Tp 10 s,
// gamma 3.3, cos-2s spreading, window up to sqrt(19.62 / Hs) + 0.01 rad/s,
// dt = 0.1 s, depth 30 m, point 1 m above the seabed; N = 2^15 and 2^17
// (the 3-hour storm).
//
// SecondOrderPerSeed: the second-order series of the elevation, u and v for
//   one seed with the tables built (the analysis's per-seed cost);
//   ns_per_pair is per included pair per quantity (an inverted rate, so
//   the console shows it with an "s" suffix: the number is in ns).
// SecondOrderPassOfTenSeeds: the analysis's pass over the pair rows for ten
//   seeds' captured amplitudes, every row built; ns_per_pair_and_seed is
//   per included pair of both halves and per seed (three quantities).
// SecondOrderTableBuild: the first second-order synthesis of the elevation
//   and of u after a set-up, which builds the table of H and the table of
//   -C F (v shares the latter); table_MB is their memory.  The store is
//   emptied before each build, so the figure includes the first use of the
//   table memory, as in the first analysis of a process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <vector>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/second_order_pass.h"
#include "engine/kinematics/second_order_store.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"

namespace {

using namespace korva;

constexpr double kDt = 0.1;
constexpr double kDepth = 30.0;
constexpr double kHs = 4.0;

// Standard output to /dev/null while the syntheses print their message and
// progress lines.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

struct ExampleSea {
  std::int32_t n;
  std::vector<double> total, sum, difference, linear, extrapolation;

  explicit ExampleSea(std::int32_t length)
      : n(length), total(length), sum(length), difference(length), linear(length),
        extrapolation(length) {
    QuietStdout quiet;
    put_random_state(RandomStateWords{});
    set_sea_state_options(1, 1);
    set_jonswap_spectrum(kHs, 10.0, 9.81, 3.3, 1);
    set_frequency_window(0.1, std::sqrt(19.62 / kHs), 0.01, 0.01);
    set_cos2s_spreading(0.5, 8, 1);
    elevation_kinematics().init_wave_components(n, kDt, 0.0, 0.0, 1.0, kDepth, 9.81, 0, -1.0);
    u_kinematics().init_wave_components(n, kDt, 0.0, 0.0, 1.0, kDepth, 9.81, 0, -1.0);
    v_kinematics().init_wave_components(n, kDt, 0.0, 0.0, 1.0, kDepth, 9.81, 0, -1.0);
    draw_wave_directions(0, elevation_kinematics().get_frequency_count(),
                         elevation_kinematics().get_frequency_step());
    // The linear syntheses come first in a seed and read every direction.
    elevation_kinematics().linear_response_fft(linear);
    prepare_velocity();
    u_kinematics().linear_response_fft(linear, extrapolation);
  }

  void prepare_velocity() {
    u_kinematics().prepare_velocity_point({0.0, 0.0, 1.0 - kDepth}, -1.0);
    v_kinematics().prepare_velocity_point({0.0, 0.0, 1.0 - kDepth}, -1.0);
  }

  void second_order(WaveKinematics& w) { w.second_order_response_fft(total, sum, difference); }

  std::int64_t pairs() const {
    const PairBounds& b = second_order_table_store().elevation.table.bounds();
    return b.sum_pairs + b.difference_pairs;
  }
};

void SecondOrderPerSeed(benchmark::State& state) {
  ExampleSea sea(static_cast<std::int32_t>(state.range(0)));
  {
    QuietStdout quiet;
    sea.second_order(elevation_kinematics());
    sea.second_order(u_kinematics());
  }
  std::int32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    put_random_state(RandomStateWords{});
    elevation_kinematics().reseed_wave_components(seed++, 0);
    sea.prepare_velocity();
    state.ResumeTiming();
    QuietStdout quiet;
    sea.second_order(elevation_kinematics());
    sea.second_order(u_kinematics());
    sea.second_order(v_kinematics());
    benchmark::DoNotOptimize(sea.total.data());
  }
  const double pairs = static_cast<double>(sea.pairs());
  state.counters["pairs_per_quantity"] = pairs;
  state.counters["ns_per_pair"] = benchmark::Counter(
      3.0 * pairs * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                              benchmark::Counter::kInvert);
}
BENCHMARK(SecondOrderPerSeed)->Arg(1 << 15)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

void SecondOrderPassOfTenSeeds(benchmark::State& state) {
  ExampleSea sea(static_cast<std::int32_t>(state.range(0)));
  constexpr std::int32_t kSeeds = 10;
  // No bins of an earlier run stand in for the pass.
  kept_pair_bins() = AnalysisPairBins{};
  begin_analysis_pair_bins();
  for (std::int32_t seed = 1; seed <= kSeeds; ++seed) {
    put_random_state(RandomStateWords{});
    elevation_kinematics().reseed_wave_components(seed, 0);
    sea.prepare_velocity();
    capture_seed_pair_inputs();
  }
  for (auto _ : state) {
    compute_analysis_pair_bins();
    benchmark::DoNotOptimize(analysis_pair_bins().seeds[0][0].sum_re.data());
  }
  const PairPassCounts& c = analysis_pair_bins().last_pass;
  state.counters["rows_built"] = c.built_rows;
  state.counters["rows_skipped"] = c.skipped_rows;
  state.counters["ns_per_pair_and_seed"] = benchmark::Counter(
      static_cast<double>(c.pairs) * kSeeds * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  release_analysis_pair_bins();
  kept_pair_bins() = AnalysisPairBins{};
}
BENCHMARK(SecondOrderPassOfTenSeeds)->Arg(1 << 15)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

void SecondOrderTableBuild(benchmark::State& state) {
  ExampleSea sea(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    reset_second_order_table_store_for_testing();
    state.ResumeTiming();
    QuietStdout quiet;
    sea.second_order(elevation_kinematics());
    sea.second_order(u_kinematics());
  }
  const SecondOrderTableStore& store = second_order_table_store();
  state.counters["table_MB"] =
      static_cast<double>(store.elevation.table.stored_bytes() +
                          store.velocity.table.stored_bytes()) /
      1e6;
  state.counters["pairs_per_quantity"] = static_cast<double>(sea.pairs());
}
BENCHMARK(SecondOrderTableBuild)
    ->Arg(1 << 15)
    ->Arg(1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
