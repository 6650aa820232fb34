// The small two-seed case whose results files are committed as golden files
// (tests/driver/data/results_golden, made by tests/tools/make_results_golden.py
// from the same numbers).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/driver/results_files.h"
#include "engine/foundation/clock.h"

namespace korva::testing_support {

// A fixed time, so that files stamped with it compare equal on every run.
inline LocalTime golden_clock() { return {2026, 12, 31, 9, 5, 7, 123}; }

// The numbers have to stay the same as in the script that makes the golden files. Counts and
// vectors must fit together: nseeds seeds, with n input rows and m returned rows for each, stored
// seed after seed. context() hands out pointers to the arrays in here, so keep the case alive and
// do not widen it while a context is in use.
struct GoldenCase {
  std::int32_t nseeds = 2;
  // No vector here has this length; it reaches the context as a plain number.
  std::int32_t nt = 36001;
  std::int32_t n = 3;
  std::int32_t m = 4;
  std::vector<std::int32_t> seed_phase{12, 1234567};
  std::vector<std::int32_t> seed_crest{7, -3};
  std::array<double, 4> ts{0.0, 0.01, 0.1, 0.5};
  std::array<double, 17> hp{1025.0, 1.2,  10.0, 0.3,  -45.0, -12345678.5, 12.0,  50.0, 10800.0,
                            0.25,   5.5,  12.3, 0.0,  3.0,   100.0,       9.9,   0.8};
  // The eighth entry is the number of seeds and has to equal nseeds; widen_to sets both.
  std::array<std::int32_t, 10> ho{4, 1, 2, 2, 1, 2, 1, 2, 2, 3};
  std::array<double, 12> pp{0.5,    0.5236, 1234.5678, 1000.0, 123456789.125, 512.25,
                            77.0,   0.003,  2.0,       2.5e9,  -1.5e8,        0.05};
  std::array<double, 22> sp{65000.0, 0.6, 8500.0, 1.5, 5.14, 2000.0, 0.02,    3.0,
                            0.01,    0.25, 0.125, 1.5, 0.8,  1.1,    2.2,     3.3,
                            4.4,     18000.0, 5000.0, 0.05, 0.1, 30.0};
  std::array<std::int32_t, 9> so{2, 1, 2, 1, 2, 1, 2, 0, 2};
  std::array<std::int32_t, 2> sv{50, 2};
  double ramp_up_period = 100.0;

  // Pairs of displacement and penetration, derived from the extremes below: first the means of
  // maxima, minima and absolute maxima, then their sample deviations. The displacement maxima 0.1
  // and 0.05 give the mean 0.075 and the deviation 0.05 / sqrt(2) = 0.0354.
  std::array<double, 12> statistics{0.075, 0.01625, -0.175, 0.0125, 0.2, 0.01625,
                                    0.035355339059327376, 0.0053033008588991,
                                    0.1767766952966369, 0.0035355339059327,
                                    0.1414213562373095, 0.0053033008588991};
  std::vector<double> maxima{0.1,  0.0125, 0.75, 2.5, 1500.25, 1400.5,   2000.0, 300.0, 0.05, 2.0,
                             0.05, 0.02,   1.25, 3.5, 1700.0,  1650.125, 2500.0, 350.0, 0.25, 2.0};
  std::vector<double> minima{-0.05, 0.01,  -0.8, -2.25, -1600.75, -1500.5, -2100.0, -10.0, 0.0,    1.0,
                             -0.3,  0.015, -1.3, -3.75, -1800.0,  -1750.0, -2600.0, -20.0, -0.125, 1.0};
  // The larger magnitude of maximum and minimum: seed 2 has 0.05 and -0.3 in its first row, hence
  // 0.3.
  std::vector<double> abs_maxima{0.1, 0.0125, 0.8, 2.5,  1600.75, 1500.5, 2100.0, 300.0, 0.05, 2.0,
                                 0.3, 0.02,   1.3, 3.75, 1800.0,  1750.0, 2600.0, 350.0, 0.25, 2.0};
  // Repeats the second of the five counters of each seed, 10 and 11 in the next vector; the two
  // must change together.
  std::vector<std::int32_t> steps_without_convergence{10, 11};
  std::vector<std::int32_t> counters{3, 10, 17, 2, 2, 0, 11, 1234, 1, 1};

  std::vector<double> series_time{0.0, 0.1, 0.2};
  std::vector<double> velocity{0.3, 1.3, -0.7, 0.55, 1e100, -0.2};
  std::vector<double> acceleration{0.0, 1.5, -2.5e-5, 1e-300, -0.75, 3.0};

  std::vector<double> r_time{0.0, 0.5, 1.0, 1.5};
  // These rows are not the source of the extremes: seed 1 reaches 0.03 here while its maximum
  // above is 0.1.
  std::vector<double> r_displacement{0.0, 0.01, -0.02, 0.03, 0.0, -0.125, 0.0625, 1.5e-120};
  std::vector<double> r_penetration{0.01, 0.0105, 0.011, 0.0125, 0.015, 0.016, 0.018, 0.02};
  std::vector<double> r_velocity{0.0, 0.5, -0.25, 1e100, 0.0, -1.3, 1.25, 0.125};
  std::vector<double> r_acceleration{0.0, 2.5, -2.25, 1.0, 0.0, 3.5, -3.75, -1.0};
  std::vector<double> r_soil_force{0.0, 1500.25, -1600.75, 12.5, 0.0, 1700.0, -1800.0, -7.25};
  std::vector<double> r_soil_force_undamped{0.0, 1400.5, -1500.5, 10.0,
                                            0.0, 1650.125, -1750.0, -5.0};
  std::vector<double> r_horizontal_load{0.0, 2000.0, -2100.0, 3.0, 0.0, 2500.0, -2600.0, -4.0};
  std::vector<double> r_vertical_load{0.0, 300.0, -10.0, 1.0, 0.0, 350.0, -20.0, 2.0};
  std::vector<double> r_plastic{0.0, 0.0, 0.05, 0.05, 0.0, -0.125, 0.25, 0.25};
  std::vector<std::int32_t> r_soil_code{1, 2, 1, 1, 1, 2, 2, 1};

  std::string folder;  // prefix ending in '/'
  std::string job = "Golden";

  ResultsContext context() const {
    ResultsContext c;
    c.results_folder = folder;
    c.job_name = job;
    c.results_mode = RESULTS_DETAILED;
    c.pipe_properties = PipePropertiesView(pp.data());
    c.hydro_parameters = HydroParametersView(hp.data());
    c.hydro_options = HydroOptionsView(ho.data());
    c.soil_parameters = SoilParametersView(sp.data());
    c.soil_options = SoilOptionsView(so.data());
    c.time_settings = TimeSettingsView(ts.data());
    c.solver_options = SolverOptionsView(sv.data());
    c.ramp_up_period = ramp_up_period;
    c.nseeds = nseeds;
    c.nr_of_timesteps = nt;
    c.nr_of_timesteps_signal = n;
    c.result_sample_count = m;
    c.t_start = ts[0];
    c.delta_t_signal = ts[2];
    c.delta_t_plot = ts[3];
    c.seed_array_phase = seed_phase;
    c.seed_array_crest = seed_crest;
    c.series_time = series_time;
    c.flow_velocity = velocity;
    c.flow_acceleration = acceleration;
    // Filled by position. Many of the entries share one type, so a swapped pair would still
    // compile and pass a series off as another quantity.
    c.series = {r_time,          r_displacement,    r_penetration,        r_velocity,
                r_acceleration,  r_soil_force,      r_soil_force_undamped, r_horizontal_load,
                r_vertical_load, r_plastic,         r_soil_code};
    c.seed_statistics = statistics;
    c.seed_maxima = maxima;
    c.seed_minima = minima;
    c.seed_abs_maxima = abs_maxima;
    c.seed_counters = counters;
    c.steps_without_convergence = steps_without_convergence;
    return c;
  }

  // The same case with `seeds` seeds: every further seed repeats seed 2.
  void widen_to(std::int32_t seeds) {
    // Copies the last seed's values first, because a vector's own range may not be inserted into
    // itself and growth may move its storage. With 4 seeds, seed_phase {12, 1234567} becomes {12,
    // 1234567, 1234567, 1234567}. A vector that is already long enough stays as it is, so the case
    // can be widened but not narrowed.
    const auto grow = [seeds](auto& values, std::size_t per_seed) {
      const auto last_seed = std::vector(values.end() - static_cast<long>(per_seed), values.end());
      while (values.size() < per_seed * static_cast<std::size_t>(seeds)) {
        values.insert(values.end(), last_seed.begin(), last_seed.end());
      }
    };
    nseeds = seeds;
    ho[7] = seeds;
    grow(seed_phase, 1);
    grow(seed_crest, 1);
    grow(maxima, kExtremeRows);
    grow(minima, kExtremeRows);
    grow(abs_maxima, kExtremeRows);
    grow(steps_without_convergence, 1);
    grow(counters, kSeedCounterCount);
    grow(velocity, static_cast<std::size_t>(n));
    grow(acceleration, static_cast<std::size_t>(n));
    // These have m rows per seed, the input series above n. The time vectors are shared by the
    // seeds and stay; statistics keeps its values for two seeds.
    for (auto* r : {&r_displacement, &r_penetration, &r_velocity, &r_acceleration, &r_soil_force,
                    &r_soil_force_undamped, &r_horizontal_load, &r_vertical_load, &r_plastic}) {
      grow(*r, static_cast<std::size_t>(m));
    }
    grow(r_soil_code, static_cast<std::size_t>(m));
  }
};

}  // namespace korva::testing_support
