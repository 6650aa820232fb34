// The load models inside one seed: simulate_seed fills the caller's load
// columns with the model loads, ramps them, and (codes 1-3 and 5, which have
// no per-step corrections) applies exactly those loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/foundation/parameter_vectors.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"
#include "tests/support/seed_call.h"
#include "tests/solver/load_model_test_support.h"

namespace korva {
namespace {

using load_model_testing::kPi;

// 241 samples include both ends, so they span 240 steps of 0.05 s. The 2 s ramp ends at sample 40,
// which leaves most of the series at full load.
constexpr int kSamples = 241;  // 12 s at 0.05 s
constexpr double kDt = 0.05;
constexpr double kRamp = 2.0;

// Owns every array that simulate_seed reads or fills through raw pointers, so the object must
// outlive the call and its vectors must keep their size during it.
struct SeedRun {
  std::array<double, kPipePropertiesCount> pipe{};
  std::array<double, kHydroParametersCount> hydro{};
  std::array<std::int32_t, kHydroOptionsCount> hopt{};
  std::array<double, kSoilParametersCount> soil{};
  std::array<std::int32_t, kSoilOptionsCount> sopt{};
  std::array<double, kTimeSettingsCount> time{};
  std::array<std::int32_t, kSolverOptionsCount> solver{};
  std::vector<double> t, U, dUdt, F_h, F_v;
  std::array<std::vector<double>, 10> results;
  std::vector<std::int32_t> soil_code;
  std::array<double, 4> extremes{};
  std::array<std::int32_t, 5> counters{};
  LoadModelWorkspace workspace;

  explicit SeedRun(int code) {
    // The parameter indices count from one, hence the - 1 throughout. D_hydro and D are equal, so
    // the load diameter 0.5 used in the test holds whichever of them is taken.
    pipe[pipe::D_hydro - 1] = 0.5;
    pipe[pipe::D - 1] = 0.5;
    pipe[pipe::w_s - 1] = 3000.0;
    pipe[pipe::w_s_installation - 1] = 3000.0;
    pipe[pipe::w_s_waterfilled - 1] = 4000.0;
    pipe[pipe::m - 1] = 500.0;
    pipe[pipe::klay - 1] = 1.0;
    pipe[pipe::alpha_m - 1] = 0.01;
    hydro[hydro::rho_w - 1] = 1025.0;
    // The test repeats these values by hand for the separate model calls; change both places
    // together.
    hydro[hydro::U_m - 1] = 0.8;
    hydro[hydro::T - 1] = 6.0;
    hydro[hydro::U_c - 1] = 0.2;
    hydro[hydro::Phi_t - 1] = 110.0;
    hydro[hydro::FH_m - 1] = 400.0;
    hydro[hydro::T_FH - 1] = 5.0;
    hydro[hydro::r_L - 1] = 1.0;
    hopt[hydro_option::hydromodel - 1] = code;
    hopt[hydro_option::flowtype - 1] = 2;
    hopt[hydro_option::roughness - 1] = 1;
    hopt[hydro_option::SmoothWakeVelocity - 1] = 1;
    hopt[hydro_option::UserDefinedHydroDiameter - 1] = kSwitchOff;
    hopt[hydro_option::IncludeLiftReduction - 1] = kSwitchOff;
    soil[soil::k_soil - 1] = 2e5;
    soil[soil::mu - 1] = 0.6;
    soil[soil::gamma_mark - 1] = 8000.0;
    soil[soil::gamma_total - 1] = 18000.0;
    soil[soil::alpha_soil - 1] = 0.001;
    soil[soil::z_ini - 1] = 0.01;
    sopt = {1, kSwitchOff, kSwitchOff, 1, kSwitchOff, kSwitchOff, kSwitchOff, kSwitchOn,
            kSwitchOff};
    time = {0.0, kDt, kDt, kDt};
    solver = {20, 1};
    t = load_model_testing::time_series(kSamples, kDt);
    // A 4 s period gives upward crossings of the mean near 3.8, 7.8 and 11.8 s. The Fourier model
    // needs at least two, otherwise it leaves the loads unchanged.
    U = load_model_testing::map_series(
        t, [](double x) { return 0.8 * std::sin(2 * kPi * x / 4.0 + 0.3) + 0.2; });
    // The exact derivative of U, so velocity and acceleration stay consistent.
    dUdt = load_model_testing::map_series(
        t, [](double x) { return 0.8 * 2 * kPi / 4.0 * std::cos(2 * kPi * x / 4.0 + 0.3); });
    F_h.assign(kSamples, 0.0);
    // A nonzero vertical load shows whether code 5 keeps the supplied column.
    F_v.assign(kSamples, 50.0);
    for (auto& r : results) r.assign(kSamples, 0.0);
    soil_code.assign(kSamples, 0);
  }

  // F_h and F_v are both input and output: a second call on the same object would start from loads
  // already ramped.
  void run() {
    const std::int32_t n = kSamples;
    const double ramp = kRamp;
    namespace ts = testing_support;
    const ts::SeedArrays arrays{pipe.data(), hydro.data(), hopt.data(), soil.data(),
                                sopt.data(), time.data(), solver.data()};
    std::array<double*, 10> r{};
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = results[k].data();
    simulate_seed(ts::seed_inputs(arrays, n, n, true, ramp, t.data(), U.data(), dUdt.data(),
                                  F_h.data(), F_v.data()),
                  {ts::seed_result_series(r, soil_code.data(), n), ts::sample_count(n), &extremes,
                   &counters},
                  workspace);
  }
};

// Linear from 0 to 1, then constant: 0.25 at 0.5 s, 1 from 2 s on.
double ramp_factor(double time) { return time < kRamp ? time / kRamp : 1.0; }

// The parameter is the pair of hydromodel code and flow type.
class LoadModelsInSeed : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  load_model_testing::TemporaryInstallation installation;
};

TEST_P(LoadModelsInSeed, AppliedLoadsAreTheRampedModelLoads) {
  const auto [code, flow_type] = GetParam();
  installation.write_table("arb.dat", load_model_testing::constant_table_text(1.0, 0.5));
  SeedRun seed(code);
  seed.hopt[hydro_option::flowtype - 1] = flow_type;

  // The model loads on their own, from the same columns.
  std::vector<double> U = seed.U, F_h = seed.F_h, F_v = seed.F_v;
  if (code <= 3) {
    WakeModelSettings w;
    w.load_diameter = 0.5;
    w.rho_w = 1025.0;
    w.code = code;
    w.flow_type = flow_type;
    w.roughness = 1;
    w.smooth_wake = 1;
    w.U_m = 0.8;
    w.T = 6.0;
    // Codes 2 and 3 drop the steady current for flow types 1 and 3: the pair (2, 1) gives 0, while
    // (3, 4) keeps 0.2. The seed still receives 0.2 and has to make this choice itself.
    w.U_c = (code >= 2 && (flow_type == 1 || flow_type == 3)) ? 0.0 : 0.2;
    w.Phi_t = 110.0;
    WakeWorkspace workspace;
    wake_model_forces(w, seed.t, U, F_h, F_v, workspace);
  } else if (code == 4) {
    FourierWorkspace workspace;
    fourier_model_forces(seed.t, U, seed.dUdt, 0.5, 1025.0, 1, F_h, F_v, false, workspace);
  } else {
    sine_force_series(seed.t, 400.0, 5.0, F_h);
  }

  seed.run();
  for (std::size_t i = 0; i < seed.t.size(); ++i) {
    SCOPED_TRACE(i);
    const double f = ramp_factor(seed.t[i]);
    ASSERT_DOUBLE_EQ(seed.F_h[i], F_h[i] * f);
    ASSERT_DOUBLE_EQ(seed.F_v[i], F_v[i] * f);
    // Code 4 corrects its loads within each step, so its applied loads need not equal the ramped
    // columns.
    if (code != 4) {
      // Series 9 and 10: the applied loads of the stored steps.
      ASSERT_DOUBLE_EQ(seed.results[7][i], seed.F_h[i]);
      ASSERT_DOUBLE_EQ(seed.results[8][i], seed.F_v[i]);
    }
    for (const auto& r : seed.results) ASSERT_TRUE(std::isfinite(r[i]));
  }
  for (double e : seed.extremes) EXPECT_TRUE(std::isfinite(e));
  if (code == 5) {
    EXPECT_DOUBLE_EQ(seed.F_v[120], 50.0);  // as supplied, past the ramp
  }
  // The comparisons above would also pass if both sides were zero throughout; this rules that out
  // for the horizontal load.
  EXPECT_GT(*std::max_element(seed.F_h.begin(), seed.F_h.end()), 0.0);
}

// Codes 2 and 3 each run once with the current dropped and once with it kept.
INSTANTIATE_TEST_SUITE_P(EveryModel, LoadModelsInSeed,
                         ::testing::Values(std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2},
                                           std::pair{3, 1}, std::pair{3, 4}, std::pair{4, 2},
                                           std::pair{5, 2}));

}  // namespace
}  // namespace korva
