// Process state of the irregular-wave generation reset around every test,
// and a small sea (Hs 4 m, Tp 10 s, d 30 m) on a short grid for the tests
// that need the whole generation.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/irregular_kinematics.h"
#include "engine/kinematics/second_order_store.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/seed_store.h"
#include "engine/seastate/wave_number.h"
#include "engine/seastate/wave_spectra.h"

#include "tests/kinematics/kinematics_state.h"

namespace korva::testing_support {

// Besides the spectra, generator and kinematics instances, the seeds, results, point series and
// generation set-up outlive a call, so GenerationTest clears them before and after a test, and
// tests that loop over cases clear them between runs.
inline void reset_generation_state() {
  reset_kinematics_process_state();
  reset_seed_store_for_testing();
  reset_simulation_results_for_testing();
  reset_point_series_store_for_testing();
  reset_wave_generation_for_testing();
}

// One analysis's inputs and output arrays.
struct GenerationCase {
  explicit GenerationCase(std::int32_t seeds = 2, double duration = 400.0, double dt = 0.1) {
    input.spectrum_type = 1;
    input.wave_order = 1;
    input.hs = 4.0;
    input.tp = 10.0;
    input.gamma = 3.3;
    input.depth = 30.0;
    input.reference_height = 0.0;
    input.duration = duration;
    input.dt = dt;
    input.direction = 90.0;
    input.spreading = 100.0;
    // Seed values are distinct per analysis column: s = 1, 2 give phase 11, 21 and crest 7, 14.
    for (std::int32_t s = 1; s <= seeds; ++s) {
      phase.push_back(10 * s + 1);
      crest.push_back(7 * s);
    }
    // The rows follow the generated grid, not duration / dt: 400 s at 0.1 s asks for 4000 samples
    // and gets 4096.
    set_rows(make_time_grid(duration, dt).n, seeds);
  }

  // A count of zero or less gives empty arrays, while input keeps the value as passed.
  void set_rows(std::int32_t rows, std::int32_t seeds) {
    input.rows = rows;
    input.nseeds = seeds;
    const auto r = static_cast<std::size_t>(rows > 0 ? rows : 0);
    const auto s = static_cast<std::size_t>(seeds > 0 ? seeds : 0);
    // The fill of -7 marks elements the generation never wrote; a zero could be a genuine result.
    t.assign(r, -7.0);
    u.assign(r * s, -7.0);
    du.assign(r * s, -7.0);
  }

  // Generates (console output returned).
  std::string run() {
    // Assigned at run time so that a test may edit phase and crest after construction; tests that
    // call the generation directly must make these two assignments themselves.
    input.phase_seeds = phase;
    input.crest_seeds = crest;
    ::testing::internal::CaptureStdout();
    generate_irregular_kinematics(input, {t, u, du});
    return ::testing::internal::GetCapturedStdout();
  }

  // The seed counts from 1 and the columns lie one after another: with 4096 rows, seed 2 covers
  // elements 4096 to 8191. Nothing checks the range, so seed must lie within 1 to nseeds.
  std::vector<double> column(const std::vector<double>& m, std::int32_t seed) const {
    const auto rows = static_cast<std::size_t>(input.rows);
    const auto first = m.begin() + static_cast<std::ptrdiff_t>(rows * static_cast<std::size_t>(seed - 1));
    return {first, first + static_cast<std::ptrdiff_t>(rows)};
  }

  IrregularWaveInput input;
  std::vector<std::int32_t> phase, crest;
  std::vector<double> t, u, du;
};

class GenerationTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_generation_state(); }
  void TearDown() override { reset_generation_state(); }
};

}  // namespace korva::testing_support
