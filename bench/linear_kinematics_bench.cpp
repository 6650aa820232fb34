// Linear elevation synthesis of a 3-hour storm (N = 2^17, dt = 0.1 s): the
// per-seed, per-quantity cost of the linear kinematics, and the bare
// transform it is built on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "engine/foundation/fft.h"
#include "engine/foundation/random_generator.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"

namespace {

// Standard output to /dev/null while it lives (set-up blocks, message lines).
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
  int saved_ = -1;
};

void BM_LinearResponseFft(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  std::vector<double> series(static_cast<std::size_t>(n));
  QuietStdout quiet;
  korva::reset_process_random_generator_for_testing();
  korva::set_sea_state_options(1, 1);
  korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1);
  korva::set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  korva::set_cos2s_spreading(0.0, 4, 1);
  korva::WaveKinematics& eta = korva::elevation_kinematics();
  eta.init_wave_components(n, 0.1, 0.0, 0.0, 0.1, 20.0, 9.81, 0, -1.0);
  korva::draw_wave_directions(0, eta.get_frequency_count(), eta.get_frequency_step());
  eta.set_response_point(0.0, 0.0);
  eta.linear_response_fft(series);  // first call: plan and directions of the components
  for (auto _ : state) {
    eta.linear_response_fft(series);
    benchmark::DoNotOptimize(series.data());
  }
}
BENCHMARK(BM_LinearResponseFft)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

void BM_BackwardTransformAlone(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  std::vector<std::complex<double>> lines(static_cast<std::size_t>(n));
  korva::fft_backward(n, lines.data());
  for (auto _ : state) {
    for (std::int32_t i = 1; i <= n / 4; ++i) lines[static_cast<std::size_t>(i)] = {1e-3 * i, 0.5};
    korva::fft_backward(n, lines.data());
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_BackwardTransformAlone)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

}  // namespace
