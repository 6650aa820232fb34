// A small complete case for the analysis tests: loads given per seed
// (hydromodel 0), friction-only soil with a user-defined penetration, and
// every array of the argument record sized from its counts.
//
// Seed s carries the horizontal load F_h(t) = factor(s) * 30 N/m/s * t over
// 10 s (0 to 300 N/m for factor 1) and a constant vertical load of 100 N/m.
// The friction capacity mu (w_s - F_v) = 0.6 (1000 - 100) = 540 N/m stays
// above the largest load, so the pipe sticks on its spring of 1e6 N/m2 and
// follows the slow load quasi-statically: u(t) ~ F_h(t) / k.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

#include "engine/driver/analysis_driver.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/foundation/run_log.h"
#include "tests/support/scoped_environment.h"

namespace korva::driver_test {

inline constexpr double kLoadRate = 30.0;       // N/m per s
inline constexpr double kVerticalLoad = 100.0;  // N/m
inline constexpr double kSoilStiffness = 1.0e6; // N/m2
inline constexpr double kPenetration = 0.01;    // m
inline constexpr double kStep = 0.1;            // s: analysis, signal and result step

struct LoadsGivenCase {
  explicit LoadsGivenCase(std::int32_t seeds = 2, std::int32_t rows = 101) {
    nseeds = seeds;
    n = rows;
    nr_of_timesteps = rows;
    result_sample_count = rows;
    return_sample_count = (rows - 1) / 10 + 1;
    pipe = {0.5, 0.5, 1000.0, 1000.0, 1000.0, 500.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
    hydro = {1025.0, 1.0, 10.0, 0.0, 0.0, 0.0, 10.0, 50.0, (rows - 1) * kStep, 0.25,
             5.0,    12.0, 0.0, 90.0, 2.0, 0.0, 1.0};
    hydro_options = {0, 1, 1, 2, 2, 1, 1, seeds, 2, 2};
    soil.assign(kSoilParametersCount, 0.0);
    soil[soil::k_soil - 1] = kSoilStiffness;
    soil[soil::mu - 1] = 0.6;
    soil[soil::z_ini - 1] = kPenetration;
    soil_options = {1, 2, 2, 1, 2, 2, 2, 1, 2};
    time = {0.0, kStep, kStep, kStep};
    solver_options = {20, 2};
    for (std::int32_t s = 1; s <= seeds; ++s) {
      seed_phase.push_back(100 + s);
      seed_crest.push_back(200 + s);
    }
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(seeds);
    series_time.resize(static_cast<std::size_t>(rows));
    flow_velocity.assign(cells, 0.0);
    flow_acceleration.assign(cells, 0.0);
    horizontal_load.resize(cells);
    vertical_load.assign(cells, kVerticalLoad);
    for (std::int32_t i = 0; i < rows; ++i) series_time[static_cast<std::size_t>(i)] = i * kStep;
    for (std::int32_t s = 1; s <= seeds; ++s) {
      for (std::int32_t i = 0; i < rows; ++i) {
        horizontal_load[at(i + 1, s)] = load_factor(s) * kLoadRate * series_time[static_cast<std::size_t>(i)];
      }
    }
    size_results();
  }

  // Seed 1 carries the base load, seed 2 one and a half times it, further
  // seeds alternate.
  static double load_factor(std::int32_t seed) { return seed % 2 == 1 ? 1.0 : 1.5; }

  std::size_t at(std::int32_t row, std::int32_t seed) const {
    return static_cast<std::size_t>(seed - 1) * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(row - 1);
  }

  void size_results() {
    const auto seeds = static_cast<std::size_t>(nseeds);
    const auto rows = static_cast<std::size_t>(return_sample_count);
    statistics.assign(12, 0.0);
    maxima.assign(10 * seeds, 0.0);
    minima.assign(10 * seeds, 0.0);
    abs_maxima.assign(10 * seeds, 0.0);
    counters.assign(5 * seeds, 0);
    returned_time.assign(rows, 0.0);
    for (auto* series : returned_real_series()) series->assign(rows * seeds, 0.0);
    returned_soil_code.assign(rows * seeds, 0);
  }

  std::vector<std::vector<double>*> returned_real_series() {
    return {&returned_displacement, &returned_penetration, &returned_velocity,
            &returned_acceleration, &returned_soil_force, &returned_soil_force_undamped,
            &returned_horizontal_load, &returned_vertical_load, &returned_plastic_displacement};
  }

  CaseInputRecord record() {
    return {pipe.data(),          hydro.data(),
            hydro_options.data(), seed_phase.data(),
            seed_crest.data(),    soil.data(),
            soil_options.data(),  time.data(),
            &reserved_record,     &nr_of_timesteps,
            &n,                   &result_sample_count,
            &ramp_up_period,      solver_options.data(),
            series_time.data(),   flow_velocity.data(),
            flow_acceleration.data(), horizontal_load.data(),
            vertical_load.data(), &return_sample_count,
            &return_partial_step, &return_time_step,
            &reserved_flag,       &results_mode,
            &waves_from_file,     &return_series,
            &acceleration_given};
  }

  ResultSet results() {
    return {statistics.data(),
            maxima.data(),
            minima.data(),
            abs_maxima.data(),
            returned_time.data(),
            returned_displacement.data(),
            returned_penetration.data(),
            returned_velocity.data(),
            returned_acceleration.data(),
            returned_soil_force.data(),
            returned_soil_force_undamped.data(),
            returned_horizontal_load.data(),
            returned_vertical_load.data(),
            returned_plastic_displacement.data(),
            returned_soil_code.data(),
            counters.data()};
  }

  // Element (row, seed) of a 10 x nseeds extremes matrix.
  static double extreme(const std::vector<double>& matrix, std::size_t row, std::int32_t seed) {
    return matrix[static_cast<std::size_t>(seed - 1) * 10 + row - 1];
  }
  double statistic(std::size_t quantity, std::size_t column) const {
    return statistics[(column - 1) * 2 + quantity - 1];
  }

  std::int32_t nseeds;
  std::int32_t n;
  std::int32_t nr_of_timesteps;
  std::int32_t result_sample_count;
  std::int32_t return_sample_count;
  std::int32_t return_partial_step = 0;
  double return_time_step = 1.0;
  std::int32_t reserved_flag = 1;
  std::int32_t results_mode = 2;
  std::int32_t waves_from_file = 0;
  std::int32_t return_series = -1;
  std::int32_t acceleration_given = 0;
  std::int32_t reserved_value_1 = 0;
  std::int32_t reserved_value_2 = 0;
  double ramp_up_period = 0.0;
  double reserved_record = 0.0;

  std::vector<double> pipe, hydro, soil, time;
  std::vector<std::int32_t> hydro_options, soil_options, solver_options, seed_phase, seed_crest;
  std::vector<double> series_time, flow_velocity, flow_acceleration, horizontal_load, vertical_load;

  std::vector<double> statistics, maxima, minima, abs_maxima, returned_time;
  std::vector<double> returned_displacement, returned_penetration, returned_velocity,
      returned_acceleration, returned_soil_force, returned_soil_force_undamped,
      returned_horizontal_load, returned_vertical_load, returned_plastic_displacement;
  std::vector<std::int32_t> returned_soil_code, counters;
};

// Bit-exact equality of two vectors.
template <typename T>
bool bit_identical(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

}  // namespace korva::driver_test


namespace korva::driver_test {

// Every analysis test runs in a fresh working folder with "AppData" unset,
// so the run log is written there.
class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest() {
    app_data_.unset();
    reset_run_log();
  }

  // Runs the analysis of `c` as the command-line path does; the console
  // output is returned.
  static std::string run(LoadsGivenCase& c, CallerArguments caller = {}) {
    ::testing::internal::CaptureStdout();
    run_analysis(c.record(), c.results(), caller);
    return ::testing::internal::GetCapturedStdout();
  }

  // Messages of the run log's event lines ("dd.mm.yyyy, hh:mm:ss,mmm - "
  // followed by the message).
  static std::vector<std::string> log_messages() {
    return testing_support::log_messages_in("KORVA_log.txt");
  }

  testing_support::TemporaryWorkingFolder folder_;
  testing_support::ScopedEnvironmentVariable app_data_{"AppData"};
};

}  // namespace korva::driver_test
