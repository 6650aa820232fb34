// Test fixture: one call of simulate_seed with named settings, input columns
// of exactly n rows and result columns with guard elements past m.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/foundation/parameter_vectors.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"
#include "tests/support/seed_call.h"

namespace korva::test {

inline constexpr std::size_t kGuard = 4;
// The value is exact in binary, so guards_intact can compare with != and needs no tolerance.
inline constexpr double kSentinel = -777.25;
inline constexpr std::int32_t kCodeSentinel = -77;

// The values index both out and the pointer array built in run, so kRealSeriesCount must stay
// last. The soil code is an integer series and is kept apart in soil_code.
enum Series : std::size_t {
  kTime, kU, kV, kA, kSoilForce, kSoilForceUndamped, kPlastic, kHorizontal, kVertical,
  kPenetration, kRealSeriesCount
};

// A test adjusts the defaults, calls loads, sets m and Nt, calls run and then reads the results.
// The settings are plain members, so one object can be run repeatedly with changes in between.
struct SeedRun {
  std::array<double, kPipePropertiesCount> pipe{};
  std::array<double, kHydroParametersCount> hydro{};
  std::array<std::int32_t, kHydroOptionsCount> hopt{};
  std::array<double, kSoilParametersCount> soil{};
  std::array<std::int32_t, kSoilOptionsCount> sopt{};
  std::array<double, kTimeSettingsCount> time{};
  std::array<std::int32_t, kSolverOptionsCount> solver{};
  // loads sets only n, the number of input rows; m, the number of result rows, and Nt stay at 1
  // until the test sets them.
  std::int32_t Nt = 1, n = 0, m = 1;
  Logical acceleration_given = kFalse;
  double ramp_period = 0.0;

  std::vector<double> t, U, dUdt, F_h, F_v;
  std::array<std::vector<double>, kRealSeriesCount> out;
  std::vector<std::int32_t> soil_code;
  std::array<double, 4> extremes{};
  std::array<std::int32_t, 5> counters{};
  LoadModelWorkspace workspace;

  // Friction soil, loads from series, no ramp, 10 iterations, dt = dt_plot = 0.05.
  SeedRun() {
    P(pipe::D) = 0.5;
    P(pipe::D_hydro) = 0.5;
    P(pipe::w_s) = 1000.0;
    P(pipe::w_s_installation) = 1000.0;
    P(pipe::w_s_waterfilled) = 1000.0;
    P(pipe::m) = 500.0;
    H(hydro::rho_w) = 1025.0;
    HO(hydro_option::hydromodel) = 0;
    // This loop must come before the single soil options, or it would overwrite them.
    for (auto& s : sopt) s = kSwitchOff;
    SO(soil_option::SoilModel) = 1;
    SO(soil_option::InitialPenetrationModel) = 1;
    S(soil::k_soil) = 1e5;
    S(soil::mu) = 0.5;
    S(soil::gamma_mark) = 8000.0;
    S(soil::gamma_total) = 18000.0;
    S(soil::su) = 3000.0;
    S(soil::su_z0) = 3000.0;
    S(soil::St) = 1.0;
    T(time_setting::delta_t) = 0.05;
    T(time_setting::delta_t_plot) = 0.05;
    SV(solver_option::maxNrOfIterations) = 10;
    SV(solver_option::RampUp) = kSwitchOff;
  }

  // The index constants are 1-based, so P(1) is pipe[0]. An index of 0 would wrap round to a huge
  // unsigned value; nothing checks for it here.
  double& P(std::size_t i) { return pipe[i - 1]; }
  double& H(std::size_t i) { return hydro[i - 1]; }
  std::int32_t& HO(std::size_t i) { return hopt[i - 1]; }
  double& S(std::size_t i) { return soil[i - 1]; }
  std::int32_t& SO(std::size_t i) { return sopt[i - 1]; }
  double& T(std::size_t i) { return time[i - 1]; }
  std::int32_t& SV(std::size_t i) { return solver[i - 1]; }

  // n rows every `step` seconds from 0 with loads load(t) = {F_h, F_v}.
  void loads(std::int32_t rows, double step, const std::function<std::array<double, 2>(double)>& load) {
    n = rows;
    t.assign(rows, 0.0);
    U.assign(rows, 0.0);
    dUdt.assign(rows, 0.0);
    F_h.assign(rows, 0.0);
    F_v.assign(rows, 0.0);
    for (std::int32_t r = 0; r < rows; ++r) {
      // Multiplying instead of adding up step keeps rounding errors from growing along the series.
      t[r] = r * step;
      const auto f = load(t[r]);
      F_h[r] = f[0];
      F_v[r] = f[1];
    }
  }

  void run() {
    // Refilling on every run keeps old results from passing as new ones. At an unchanged size
    // assign reuses the storage, which the allocation test relies on. A negative m still yields
    // the 4 guard elements.
    for (auto& s : out) s.assign(static_cast<std::size_t>(std::max(m, 0)) + kGuard, kSentinel);
    soil_code.assign(static_cast<std::size_t>(std::max(m, 0)) + kGuard, kCodeSentinel);
    std::array<double*, kRealSeriesCount> o{};
    // The pointers are taken after the assign calls, which may move the storage.
    for (std::size_t k = 0; k < kRealSeriesCount; ++k) o[k] = out[k].data();
    namespace ts = testing_support;
    const ts::SeedArrays arrays{pipe.data(), hydro.data(), hopt.data(), soil.data(),
                                sopt.data(), time.data(), solver.data()};
    simulate_seed(ts::seed_inputs(arrays, Nt, n, is_true(acceleration_given), ramp_period,
                                  t.data(), U.data(), dUdt.data(), F_h.data(), F_v.data()),
                  {ts::seed_result_series(o, soil_code.data(), m), ts::sample_count(m), &extremes,
                   &counters},
                  workspace);
  }

  // Element e (1-based) of a result series.
  double at(Series s, std::int32_t e) const { return out[s][e - 1]; }
  std::int32_t code_at(std::int32_t e) const { return soil_code[e - 1]; }

  // Checks the elements from index m on: with m = 10 these are 10 to 13. A write further out goes
  // unnoticed, and before the first run the columns are empty and the result is true.
  bool guards_intact() const {
    const std::size_t from = static_cast<std::size_t>(std::max(m, 0));
    for (const auto& s : out) {
      for (std::size_t k = from; k < s.size(); ++k) {
        if (s[k] != kSentinel) return false;
      }
    }
    for (std::size_t k = from; k < soil_code.size(); ++k) {
      if (soil_code[k] != kCodeSentinel) return false;
    }
    return true;
  }
};

}  // namespace korva::test
