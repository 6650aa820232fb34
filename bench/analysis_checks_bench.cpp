// The per-seed checks run inside the seed loop: the input columns before
// each seed and the stored result series after it.  Both are single passes
// that allocate nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/driver/analysis_checks.h"
#include "engine/driver/seed_statistics.h"

namespace {

void BM_CheckSeedSeries(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<double> t(n), u(n), a(n), fh(n), fv(n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = 0.1 * static_cast<double>(i);
    u[i] = std::sin(t[i]);
    a[i] = std::cos(t[i]);
    fh[i] = 100.0 * u[i];
    fv[i] = 50.0;
  }
  for (auto _ : state) {
    korva::check_seed_series(korva::HYDRO_FOURIER, 1, {t, u, a, fh, fv});
    korva::check_seed_series(korva::HYDRO_FROM_SERIES, 1, {t, u, a, fh, fv});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_CheckSeedSeries)->Arg(36001);

void BM_CheckSeedResults(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  korva::SeedResultMatrices r(m, 1);
  for (std::size_t i = 0; i < m; ++i) r.time[i] = 0.1 * static_cast<double>(i);
  const std::array<double, 4> extremes{0.1, -0.1, 0.01, 0.01};
  for (auto _ : state) {
    korva::check_seed_results(r, 1, 1, extremes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(m));
}
BENCHMARK(BM_CheckSeedResults)->Arg(36001);

}  // namespace
