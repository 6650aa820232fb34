// One seed end to end: counters, result sampling, caller limits, ramp and
// the physics of the integration checked against closed forms.
#include <gtest/gtest.h>

#include "tests/support/engine_stop.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/solver/seed_counters.h"
#include "seed_run.h"

namespace korva {
namespace {

using test::SeedRun;
using namespace test;  // series names

constexpr double kPi = 3.141592653589793;

std::array<double, 2> constant_load(double F_h, double F_v = 0.0) { return {F_h, F_v}; }

TEST(SimulateSeed, NoStepTakenWithOneTimePoint) {
  for (std::int32_t m : {1, 3}) {
    SeedRun s;
    s.Nt = 1;
    s.m = m;
    s.T(time_setting::t_start) = 5.0;
    s.SO(soil_option::UserDefinedPenetration) = kSwitchOn;
    s.S(soil::z_ini) = 0.02;
    s.loads(4, 0.05, [](double) { return constant_load(120.0, 30.0); });
    s.run();
    EXPECT_EQ(s.counters, (std::array<std::int32_t, 5>{0, 0, 0, 2, 2}));
    // Element m holds the initial state at time 0 (with m = 1 replacing t_start).
    EXPECT_EQ(s.at(kTime, m), 0.0);
    EXPECT_EQ(s.at(kU, m), 0.0);
    EXPECT_EQ(s.at(kSoilForce, m), 0.0);
    EXPECT_EQ(s.at(kSoilForceUndamped, m), 0.0);
    EXPECT_EQ(s.code_at(m), 1);
    EXPECT_EQ(s.at(kHorizontal, m), 120.0);
    EXPECT_EQ(s.at(kVertical, m), 30.0);
    EXPECT_EQ(s.at(kPenetration, m), 0.02);
    if (m > 1) {
      EXPECT_EQ(s.at(kTime, 1), 5.0);
      EXPECT_EQ(s.at(kSoilForce, 1), kSentinel);  // element 1 of the soil forces is the caller's
      EXPECT_EQ(s.at(kTime, 2), kSentinel);
    }
    EXPECT_EQ(s.extremes, (std::array<double, 4>{0.0, 0.0, 0.02, 0.02}));
    EXPECT_TRUE(s.guards_intact());
  }
}

TEST(SimulateSeed, EveryStepStoredWithTheResultStepOfTheAnalysis) {
  SeedRun s;
  s.Nt = s.m = 21;
  s.T(time_setting::t_start) = 3.0;
  s.loads(21, 0.05, [](double t) { return constant_load(200.0 * std::sin(2.0 * t)); });
  s.run();
  EXPECT_EQ(s.at(kTime, 1), 3.0);  // t_start only in element 1
  for (std::int32_t e = 2; e <= s.m; ++e) EXPECT_EQ(s.at(kTime, e), (e - 1) * 0.05) << e;
  for (std::int32_t e = 1; e <= s.m; ++e) EXPECT_EQ(s.at(kHorizontal, e), s.F_h[e - 1]) << e;
  EXPECT_TRUE(s.guards_intact());
}

TEST(SimulateSeed, CoarserResultStepAndCallerLimits) {
  // Result step 0.1 s over 30 analysis steps: samples at steps 2, 4, ... .
  // The caller gives only m = 6 elements for 16 samples: nothing is written
  // past element 6, which receives the final state.
  SeedRun s;
  s.Nt = 31;
  s.T(time_setting::delta_t_plot) = 0.1;
  s.loads(31, 0.05, [](double t) { return constant_load(100.0 * t); });
  s.m = 6;
  s.run();
  for (std::int32_t e = 1; e < s.m; ++e) EXPECT_NEAR(s.at(kTime, e), (e - 1) * 0.1, 1e-15) << e;
  EXPECT_DOUBLE_EQ(s.at(kTime, 6), 30 * 0.05);
  EXPECT_DOUBLE_EQ(s.at(kHorizontal, 6), s.F_h[30]);
  EXPECT_TRUE(s.guards_intact());

  // More elements than samples: the ones between stay untouched.
  s.m = 20;
  s.run();
  EXPECT_NEAR(s.at(kTime, 16), 1.5, 1e-12);
  EXPECT_EQ(s.at(kTime, 17), kSentinel);
  EXPECT_DOUBLE_EQ(s.at(kTime, 20), 1.5);
  EXPECT_TRUE(s.guards_intact());

  // No result elements at all: only the extremes and counters.
  s.m = 0;
  s.run();
  EXPECT_TRUE(s.guards_intact());
  EXPECT_GT(s.extremes[0], 0.0);
}

TEST(SimulateSeed, SeriesEndingBeforeTheStormHoldsItsLastRow) {
  // 11 rows every 0.1 s (to 1 s) for 2 s of analysis at 0.05 s.
  SeedRun s;
  s.Nt = s.m = 41;
  s.loads(11, 0.1, [](double t) { return constant_load(50.0 + 100.0 * t); });
  s.run();
  for (std::int32_t e = 2; e <= 21; ++e) {
    EXPECT_NEAR(s.at(kHorizontal, e), 50.0 + 100.0 * (e - 1) * 0.05, 1e-9) << e;
  }
  for (std::int32_t e = 22; e <= s.m; ++e) EXPECT_EQ(s.at(kHorizontal, e), 150.0) << e;
  EXPECT_TRUE(s.guards_intact());
}

TEST(SimulateSeed, RampScalesTheCallersLoadColumns) {
  struct Case {
    std::int32_t flag;
    double period;
    bool scaled;
  };
  // Rows every 0.5 s from 0: with T_r = 2 rows 1-4 (t < 2) get t/2.
  const Case cases[] = {{kSwitchOn, 2.0, true}, {kSwitchOn, 0.0, false}, {kSwitchOff, 2.0, false}};
  for (const Case& c : cases) {
    SeedRun s;
    s.Nt = 3;
    s.m = 3;
    s.SV(solver_option::RampUp) = c.flag;
    s.ramp_period = c.period;
    s.loads(8, 0.5, [](double) { return constant_load(100.0, 40.0); });
    s.run();
    for (std::size_t r = 0; r < 8; ++r) {
      const double f = c.scaled && s.t[r] < 2.0 ? s.t[r] / 2.0 : 1.0;
      EXPECT_DOUBLE_EQ(s.F_h[r], 100.0 * f) << r;
      EXPECT_DOUBLE_EQ(s.F_v[r], 40.0 * f) << r;
    }
  }
}

// Huge load on a pipe of small diameter: every predicted increment exceeds
// 100 D and every iteration is limited as well, so no step converges.
SeedRun capped_run(std::int32_t Nt, double F, std::int32_t iterations) {
  SeedRun s;
  s.P(pipe::D) = 0.001;
  s.P(pipe::m) = 1.0;
  s.S(soil::k_soil) = 1.0;
  s.T(time_setting::delta_t) = 0.1;
  s.T(time_setting::delta_t_plot) = 0.1;
  s.SV(solver_option::maxNrOfIterations) = iterations;
  s.Nt = s.m = Nt;
  s.loads(Nt, 0.1, [F](double t) { return constant_load(t > 0.0 ? F : 0.0); });
  s.run();
  return s;
}

TEST(SimulateSeed, PositiveIncrementsAreCappedAndCountedOncePerStep) {
  // Step 1 predicts 1000 / (4 m/dt^2 + k) = 2.49 m, limited to 100 D = 0.1 m.
  const SeedRun none = capped_run(2, 1000.0, 0);
  EXPECT_DOUBLE_EQ(none.at(kU, 2), 0.1);
  EXPECT_EQ(none.counters[0], 1);
  EXPECT_EQ(none.counters[1], 0);  // without iterations nothing counts as unconverged
  const SeedRun iterated = capped_run(4, 1000.0, 5);
  EXPECT_EQ(iterated.counters[0], 3);
  // A negative increment is used as predicted: 1000 / 401 m back.
  const SeedRun negative = capped_run(2, -1000.0, 0);
  EXPECT_DOUBLE_EQ(negative.at(kU, 2), -1000.0 / 401.0);
  EXPECT_EQ(negative.counters[0], 0);
}

TEST(SimulateSeed, ConsecutiveFlagNeedsFourUnconvergedStepsInARow) {
  const SeedRun three = capped_run(4, 1000.0, 1);
  EXPECT_EQ(three.counters[1], 3);
  EXPECT_EQ(three.counters[2], 1);  // a run that starts at step 1
  EXPECT_EQ(three.counters[3], 2);
  const SeedRun four = capped_run(5, 1000.0, 1);
  EXPECT_EQ(four.counters[1], 4);
  EXPECT_EQ(four.counters[2], 1);
  EXPECT_EQ(four.counters[3], 1);
}

TEST(SeedCounterRecord, RunsOfUnconvergedSteps) {
  struct Case {
    std::vector<std::int32_t> steps;
    std::int32_t first, flag;
  };
  const Case cases[] = {
      {{}, 0, 2},
      {{1, 2, 3}, 1, 2},
      {{1, 2, 3, 4}, 1, 1},
      {{5, 6, 7, 9, 10, 11}, 5, 2},  // broken runs do not add up
      {{3, 8, 9, 10, 11}, 3, 1},
  };
  for (const Case& c : cases) {
    SeedCounterRecord r;
    for (std::int32_t i : c.steps) r.count_unconverged_step(i);
    EXPECT_EQ(r.unconverged(), static_cast<std::int32_t>(c.steps.size()));
    EXPECT_EQ(r.first_unconverged(), c.first);
    EXPECT_EQ(r.consecutive_flag(), c.flag);
  }
}

TEST(SimulateSeed, BuoyancyFlagOnlyAboveTheWeight) {
  for (double F_v : {1000.0, std::nextafter(1000.0, 2000.0)}) {
    SeedRun s;
    s.Nt = s.m = 5;
    s.loads(5, 0.05, [F_v](double) { return constant_load(0.0, F_v); });
    s.run();
    EXPECT_EQ(s.counters[4], F_v > 1000.0 ? 1 : 2) << F_v;
  }
}

TEST(SimulateSeed, UserPenetrationIgnoresTheLayFactors) {
  SeedRun s;
  s.SO(soil_option::SoilModel) = 2;
  s.SO(soil_option::UserDefinedPenetration) = kSwitchOn;
  s.SO(soil_option::UserDefinedLayFactor) = kSwitchOn;
  s.P(pipe::klay) = 5.0;
  s.S(soil::z_ini) = 0.0123;
  s.Nt = s.m = 3;
  s.loads(3, 0.05, [](double) { return constant_load(0.0); });
  s.run();
  EXPECT_EQ(s.at(kPenetration, 1), 0.0123);
  EXPECT_EQ(s.extremes[2], 0.0123);
  EXPECT_EQ(s.extremes[3], 0.0123);
}

TEST(SimulateSeedPhysics, SlowlyRampedLoadBelowFrictionSettlesAtTheSpringDeflection) {
  // F = 300 < mu w_s = 500, ramped over 20 s, damped (alpha_m = 1), 60 s:
  // static equilibrium k u = F.
  SeedRun s;
  s.P(pipe::alpha_m) = 1.0;
  s.SV(solver_option::RampUp) = kSwitchOn;
  s.ramp_period = 20.0;
  s.Nt = s.m = 1201;
  s.loads(1201, 0.05, [](double) { return constant_load(300.0); });
  s.run();
  EXPECT_NEAR(s.at(kU, s.m), 300.0 / 1e5, 1e-9);
  EXPECT_NEAR(s.at(kSoilForce, s.m), 300.0, 1e-4);
  for (std::int32_t e = 1; e <= s.m; ++e) ASSERT_EQ(s.code_at(e), 1) << e;
}

TEST(SimulateSeedPhysics, LoadAboveFrictionAcceleratesWithTheExcessForce) {
  // After the ramp: m a = F - mu w_s, a = (800 - 500)/500 = 0.6 m/s2.
  SeedRun s;
  s.S(soil::alpha_soil) = 0.01;
  s.SV(solver_option::RampUp) = kSwitchOn;
  s.ramp_period = 1.0;
  s.Nt = s.m = 101;
  s.loads(101, 0.05, [](double) { return constant_load(800.0); });
  s.run();
  for (std::int32_t e = 41; e <= s.m; ++e) {
    EXPECT_NEAR(s.at(kA, e), 0.6, 1e-9) << e;
    EXPECT_EQ(s.code_at(e), 2) << e;
    EXPECT_NEAR(s.at(kSoilForce, e), 500.0, 1e-9) << e;
  }
}

TEST(SimulateSeedPhysics, SinusoidBelowFrictionReachesTheLinearOscillatorAmplitude) {
  // m u'' + (alpha_m m + alpha_soil k) u' + k u = F0 sin(w t), w = w_n / 2:
  // X = F0 / sqrt((k - m w^2)^2 + (c w)^2); spring force stays below 500.
  const double k = 1e5, mass = 500.0, F0 = 200.0;
  const double w_n = std::sqrt(k / mass), T_n = 2.0 * kPi / w_n, w = 0.5 * w_n;
  for (double ratio : {50.0, 80.0}) {
    const double dt = T_n / ratio;
    SeedRun s;
    s.P(pipe::alpha_m) = 2.0;
    s.S(soil::alpha_soil) = 0.004;
    s.T(time_setting::delta_t) = dt;
    s.T(time_setting::delta_t_plot) = dt;
    const std::int32_t N = static_cast<std::int32_t>(std::lround(80.0 * ratio)) + 1;  // 40 load periods
    s.Nt = s.m = N;
    s.loads(N, dt, [&](double t) { return constant_load(F0 * std::sin(w * t)); });
    s.run();
    const double c = 2.0 * mass + 0.004 * k;
    const double X = F0 / std::sqrt((k - mass * w * w) * (k - mass * w * w) + (c * w) * (c * w));
    double peak = 0.0;
    for (std::int32_t e = N - static_cast<std::int32_t>(4.0 * ratio); e <= N; ++e) {
      peak = std::max(peak, std::abs(s.at(kU, e)));
    }
    EXPECT_NEAR(peak / X, 1.0, 0.01) << "dt = T_n/" << ratio;
    EXPECT_LT(k * peak, 500.0);
  }
}

TEST(SimulateSeedPhysics, StoredStepsSatisfyTheTrapezoidalRule) {
  // Sand, sliding back and forth under a load above friction, iterations on.
  SeedRun s;
  s.SO(soil_option::SoilModel) = 2;
  s.S(soil::alpha_soil) = 0.002;
  s.P(pipe::alpha_m) = 0.1;
  s.Nt = s.m = 801;
  s.loads(801, 0.05, [](double t) {
    return std::array<double, 2>{1500.0 * std::sin(0.8 * t) + 300.0 * std::sin(2.1 * t),
                                 200.0 * std::sin(0.8 * t)};
  });
  s.run();
  const double dt = 0.05;
  bool slid = false;
  for (std::int32_t e = 2; e <= s.m; ++e) {
    const double du = s.at(kU, e) - s.at(kU, e - 1);
    const double dv = s.at(kV, e) - s.at(kV, e - 1);
    EXPECT_NEAR(du, dt / 2.0 * (s.at(kV, e) + s.at(kV, e - 1)), 1e-12) << e;
    EXPECT_NEAR(dv, dt / 2.0 * (s.at(kA, e) + s.at(kA, e - 1)), 1e-10) << e;
    slid = slid || s.code_at(e) == 2;
  }
  EXPECT_TRUE(slid);
  EXPECT_GT(s.extremes[2], s.at(kPenetration, 1));  // the penetration has built up
  EXPECT_EQ(s.extremes[0], *std::max_element(s.out[kU].begin(), s.out[kU].begin() + s.m));
}

TEST(SimulateSeedDeathTest, SettingsItCannotSimulateStopWithAnError) {
  struct Case {
    std::function<void(SeedRun&)> change;
    const char* message;
  };
  const Case cases[] = {
      {[](SeedRun& s) { s.HO(hydro_option::hydromodel) = 7; },
       "Error: Unknown hydrodynamic load model \\(hydromodel\\) 7"},
      {[](SeedRun& s) { s.SO(soil_option::SoilModel) = 4; },
       "Error: Unknown soil resistance model \\(SoilModel\\) 4"},
      {[](SeedRun& s) { s.S(soil::k_soil) = 0.0; }, "Error: A seed needs a positive soil stiffness"},
      {[](SeedRun& s) { s.T(time_setting::delta_t) = 0.0; },
       "Error: A seed needs a positive analysis time step"},
      {[](SeedRun& s) {
         s.SO(soil_option::SoilModel) = 3;
         s.S(soil::su) = 0.0;
       },
       "Error: The clay soil model needs a positive undrained shear strength"},
      {[](SeedRun& s) {
         s.SO(soil_option::UserDefinedPenetration) = 1;
         s.S(soil::z_ini) = -0.01;
       },
       "Error: The user-defined initial penetration \\(z_ini\\) must not be negative"},
      {[](SeedRun& s) {
         s.SO(soil_option::SoilModel) = 2;
         s.S(soil::gamma_mark) = 0.0;
       },
       "Error: The sand soil model needs a positive submerged unit weight"},
      {[](SeedRun& s) {
         s.SO(soil_option::UserDefinedPenetration) = 2;
         s.SO(soil_option::InitialPenetrationModel) = 3;
         s.S(soil::St) = 0.0;
       },
       "Error: The bearing-capacity penetration models need a positive sensitivity"},
      {[](SeedRun& s) {
         s.HO(hydro_option::hydromodel) = 4;
         s.H(hydro::rho_w) = 0.0;
       },
       "Error: The Fourier load model needs a positive water density"},
      // Interpolated sampling of a series ten times finer than the step.
      {[](SeedRun& s) {
         s.loads(50, 0.005, [](double) { return constant_load(0.0); });
         s.Nt = s.m = 5;
       },
       "Error: The input series falls behind the analysis times"},
      // A series that starts long before t_start.
      {[](SeedRun& s) {
         s.loads(50, 0.05, [](double) { return constant_load(0.0); });
         s.Nt = s.m = 5;
         s.T(time_setting::t_start) = 1.0;
       },
       "Error: The input series falls behind the analysis times"},
  };
  for (const Case& c : cases) {
    SeedRun s;
    s.Nt = s.m = 3;
    s.loads(3, 0.05, [](double) { return constant_load(0.0); });
    c.change(s);
    KORVA_EXPECT_STOP(s.run(), c.message);
  }
}

}  // namespace
}  // namespace korva
