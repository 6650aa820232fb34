// What one analysis owns: the counts read once from the caller's record and
// every work array, table and buffer of its seed loop.  `run_analysis`
// builds one context per analysis and passes it down, so every analysis
// starts afresh by construction and nothing it computes outlives it.
//
// What must outlive an analysis is process state, each part with one owner
// reached through one accessor (a test may reset it through a test-only
// function).  It is never reset between analyses: fields a set-up does not
// write keep an earlier analysis's values (the printed Est. Hs relies on it).
//   - the generator and the saved random-number state:
//     `process_random_generator()` (engine/foundation/random_generator.h) and
//     `random_seed_state()` (engine/seastate/seed_store.h), saved at the
//     first analysis of the process and put back for every seed;
//   - the sea-state slots, options and frequency window: `wave_spectra()`
//     (engine/seastate/wave_spectra.h); the spreading slots:
//     `directional_spreading()`; the random directions:
//     `random_directions()`; the focused wave: `focused_wave_settings()`;
//   - the three kinematics instances (elevation, u, v):
//     `kinematics_instances()` (engine/kinematics/wave_kinematics.h);
//   - the second-order pair bins of the analysis under way and, bounded, of
//     the last one (for a repeat of the same case): `analysis_pair_bins()`
//     and `kept_pair_bins()` (engine/kinematics/second_order_pass.h);
//   - FFT plans: a cache of the process in engine/foundation/fft.cpp;
//   - the run log's folder and the message buffer: their foundation modules.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/driver/seed_statistics.h"
#include "engine/foundation/free_format.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"

namespace korva {

// `count` elements from `first` of a caller's array; empty when the array is
// absent or holds nothing.
template <typename T>
std::span<T> rows_of(T* first, std::size_t count) {
  if (first == nullptr || count == 0) return {};
  return {first, count};
}

// What one analysis needs of the record, read once.
struct AnalysisCase {
  std::size_t nseeds = 0;
  std::size_t n = 0;      // rows of the input series
  std::size_t m = 0;      // stored result samples per seed
  std::size_t n_ret = 0;  // rows of the returned series
  bool return_series = false;
  // Every seed's series are kept only for a reader after the seed loop: the
  // per-seed files or the returned series.  Otherwise the seeds share one
  // column and the analysis needs no storage that grows with the seeds.
  bool keep_series = false;
  // Column of the result matrices that seed `seed` writes.
  std::size_t series_column(std::size_t seed) const { return keep_series ? seed : 1; }
};

// Everything the seed loop works in, allocated once per analysis.
struct AnalysisContext {
  explicit AnalysisContext(const AnalysisCase& c)
      : inputs(c.n),
        matrices(c.m, c.keep_series ? c.nseeds : std::min<std::size_t>(c.nseeds, 1)),
        steps_without_convergence(c.nseeds) {
    console_line.reserve(kConsoleLineCapacity);
  }
  static constexpr std::size_t kConsoleLineCapacity = 80;
  SeedWorkSeries inputs;       // copies of the caller's columns, per seed
  SeedResultMatrices matrices; // the seeds' result series
  std::vector<std::int32_t> steps_without_convergence;
  SeedExtremes seed_extremes{};
  SeedCounters seed_counters{};
  LoadModelWorkspace load_models;  // the load models' arrays, table and cycles
  FreeLine console_line;           // the per-seed lines, reused
};

}  // namespace korva
