// The direction draw is the costly set-up step of an irregular-wave analysis:
// one Newton solve on 1e-12 quadratures per frequency, 32,768 frequencies
// for a 3-hour storm at 0.1 s.  Only components with energy read their
// direction, so the example sea inverts a few thousand of them.  The
// generator itself feeds every phase of every seed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/foundation/random_generator.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"

namespace {

constexpr std::int32_t kFrequencies = 32768;               // N / 4, N = 131072
constexpr double kDeltaOmega = 2.0 * std::numbers::pi / 13107.2;  // 3 h at 0.1 s

// The example sea: Hs 4 m, the analysis window, COS2S s = 4 about 30 deg.
void set_up_example_sea() {
  korva::set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  korva::set_cos2s_spreading(30.0 * std::numbers::pi / 180.0, 4, 1);
}

void draw_and_read(benchmark::State& state, bool energetic_only) {
  set_up_example_sea();
  const double lo = korva::spectrum_lower_cutoff();
  const double hi = korva::spectrum_upper_cutoff();
  std::int64_t read = 0;
  for (auto _ : state) {
    korva::reset_process_random_generator_for_testing();
    korva::draw_wave_directions(1, kFrequencies, kDeltaOmega);
    double sum = 0.0;
    read = 0;
    for (std::int32_t i = 1; i <= kFrequencies; ++i) {
      const double omega = i * kDeltaOmega;
      if (energetic_only && !(omega > lo && omega < hi)) continue;
      sum += korva::get_component_direction(i);
      ++read;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["directions_read"] = static_cast<double>(read);
}

void BM_DrawDirectionsExampleSea(benchmark::State& state) { draw_and_read(state, true); }
BENCHMARK(BM_DrawDirectionsExampleSea)->Unit(benchmark::kMillisecond);

void BM_DrawDirectionsEveryOneRead(benchmark::State& state) { draw_and_read(state, false); }
BENCHMARK(BM_DrawDirectionsEveryOneRead)->Unit(benchmark::kMillisecond);

void BM_RandomUniform(benchmark::State& state) {
  korva::RandomGenerator& generator = korva::process_random_generator();
  constexpr int kDraws = 1024;
  for (auto _ : state) {
    double sum = 0.0;
    for (int k = 0; k < kDraws; ++k) sum += generator.uniform();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_RandomUniform);

void BM_RandomDiscard(benchmark::State& state) {
  korva::RandomGenerator generator;
  for (auto _ : state) {
    generator.discard(1024);
    benchmark::DoNotOptimize(generator);
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_RandomDiscard);

}  // namespace
