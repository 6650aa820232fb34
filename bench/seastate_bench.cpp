// Sweeps of one storm's component frequencies, i dw for i = 1..32,768 with
// dw = 2 pi / 13,107.2 s (a 3-hour storm at 0.1 s): the windowed JONSWAP
// density that every amplitude set-up evaluates, and the wave number that
// every kinematics set-up computes (depth 5 m, the Newton path for most
// frequencies).  Neither allocates.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/wave_number.h"

namespace {

constexpr int kFrequencies = 32768;
constexpr double kStep = 2.0 * std::numbers::pi / 13107.2;

// Runs `body` with standard output sent to /dev/null (the JONSWAP set-up
// prints its summary block), keeping the benchmark's own report.
template <class Body>
void quietly(Body&& body) {
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) ::dup2(null, 1);
  body();
  std::fflush(stdout);
  if (saved >= 0) {
    ::dup2(saved, 1);
    ::close(saved);
  }
  if (null >= 0) ::close(null);
}

void BM_JonswapDensitySweep(benchmark::State& state) {
  korva::set_sea_state_options(1, 1);
  quietly([] { korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1); });
  korva::set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 1; i <= kFrequencies; ++i) sum += korva::spectral_density(i * kStep);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kFrequencies);
}
BENCHMARK(BM_JonswapDensitySweep)->Unit(benchmark::kMicrosecond);

void BM_WaveNumberSweep(benchmark::State& state) {
  korva::set_dispersion_constants(5.0, 9.81, 1e-6);
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 1; i <= kFrequencies; ++i) sum += korva::wave_number(i * kStep);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kFrequencies);
}
BENCHMARK(BM_WaveNumberSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
