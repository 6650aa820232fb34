// Wake load models (hydromodel 1-3).  Expected values come from the
// coefficient tables of the model description, closed forms (erf, the
// start-up drag law, sums of squares) and hand calculations noted beside
// each case.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/solver/load_models.h"
#include "engine/solver/wake_model.h"
#include "tests/solver/load_model_test_support.h"

namespace korva {
namespace {

using load_model_testing::kPi;
using load_model_testing::map_series;
using load_model_testing::time_series;

constexpr double kRho = 1025.0;

WakeModelSettings settings(int code, int flow_type, int roughness = 1, double D = 0.5) {
  WakeModelSettings s;
  s.load_diameter = D;
  s.rho_w = kRho;
  s.code = code;
  s.flow_type = flow_type;
  s.roughness = roughness;
  s.smooth_wake = 1;
  s.U_m = 1.0;
  s.T = 8.0;
  s.U_c = 0.0;
  s.Phi_t = 110.0;
  return s;
}

// ------------------------------------------------------------ coefficient sets

struct CoefficientCase {
  int code, flow_type, roughness;
  double KC_d;
  double C_D_inf, A_L, p_L, k_L, q_L, C_M;
};

TEST(WakeCoefficients, SetsByCodeFlowTypeAndRoughness) {
  // Code 3 fits at KC_d = 10 (K2 = 100), by hand:
  //  ft 1 r1: k_L = 1 - 2.4 - 0.46, q_L = 1.5 - 0.7 - 0.08, C_M = -1 + 0.8 + 2.9
  //  ft 1 r2: k_L = 2.8 - 1.9 - 2.02, q_L = 1.2 - 2.4 + 1.91, C_M = 2.2 - 4 + 4.5
  //  ft 2:    k_L, q_L as ft 1 r1,   C_M = 4.2 - 9.2 + 7.24
  //  ft 3 r1: k_L = 5.8 - 3.8 - 3.87, q_L = 6.3 - 6.8 + 2.64, C_M = -1 + 0.9 + 2.85
  //  ft 3 r3: k_L = 5.9 - 3.7 - 3.17, q_L = 1.2 - 2.4 + 1.91, C_M as ft 3 r1
  //  ft 4:    k_L = 8.7 - 6.6 - 4.48, q_L = 11.4 - 14.9 + 5.56, C_M = 10.2 - 13.3 + 6.98
  const CoefficientCase cases[] = {
      {1, 1, 1, 10, 0.7, 8.75, 0.65, -1.0, 1.0, 2.5},
      {1, 3, 2, 10, 1.1, 9.8, 0.65, -1.0, 1.2, 2.5},
      {2, 1, 1, 10, 0.7, 8.5, 0.95, -0.95, 1.45, 2.5},
      {2, 1, 3, 10, 1.1, 8.5, 0.95, -0.95, 1.45, 2.5},
      {2, 2, 1, 10, 0.7, 6.6, 0.95, -0.75, 1.46, 2.5},
      {2, 2, 2, 10, 1.1, 6.6, 0.95, -0.75, 1.46, 2.5},
      {3, 1, 1, 10, 1.1, 8.5, 0.95, -1.86, 0.72, 2.7},
      {3, 1, 2, 10, 1.1, 8.5, 0.95, -1.12, 0.71, 2.7},
      {3, 2, 1, 10, 1.1, 6.6, 0.95, -1.86, 0.72, 2.24},
      {3, 3, 1, 10, 1.1, 8.5, 0.95, -1.87, 2.14, 2.75},
      {3, 3, 3, 10, 1.1, 8.5, 0.95, -0.97, 0.71, 2.75},
      {3, 4, 2, 10, 1.1, 6.6, 0.95, -2.38, 2.06, 3.88},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("code " + std::to_string(k.code) + " flowtype " +
                 std::to_string(k.flow_type) + " roughness " + std::to_string(k.roughness));
    const auto c = wake_model_coefficients(k.code, k.flow_type, k.roughness, k.KC_d, 110.0);
    ASSERT_TRUE(c.has_value());
    EXPECT_DOUBLE_EQ(c->C_D_inf, k.C_D_inf);
    EXPECT_DOUBLE_EQ(c->A_L, k.A_L);
    EXPECT_DOUBLE_EQ(c->p_L, k.p_L);
    EXPECT_NEAR(c->k_L, k.k_L, 1e-12);
    EXPECT_NEAR(c->q_L, k.q_L, 1e-12);
    EXPECT_NEAR(c->C_M, k.C_M, 1e-12);
    // Common to every set.
    EXPECT_DOUBLE_EQ(c->A_D, 0.38);
    EXPECT_DOUBLE_EQ(c->p_D, 1.0);
    EXPECT_DOUBLE_EQ(c->k_D, -0.016);
    EXPECT_DOUBLE_EQ(c->q_D, 4.0);
    EXPECT_DOUBLE_EQ(c->C_L_inf, 0.8);
    EXPECT_DOUBLE_EQ(c->C_W, 0.25);
  }
}

TEST(WakeCoefficients, WakeConstantsInSinglePrecision) {
  const auto code1 = wake_model_coefficients(1, 1, 1, 10.0, 110.0);
  EXPECT_EQ(code1->alpha, 0.5);
  EXPECT_EQ(code1->beta, 0.5);

  // Code 2, flow type 1: phase polynomial with the single-precision values.
  const double KC = 16.0, Phi_t = 100.0;
  const auto code2 = wake_model_coefficients(2, 1, 1, KC, Phi_t);
  EXPECT_EQ(code2->c_2, 0.029600000008940697);
  EXPECT_EQ(code2->c_1, -2.060699939727783);
  EXPECT_EQ(code2->c_0, 188.2899932861328);
  EXPECT_NEAR(code2->phi,
              0.029600000008940697 * 256.0 - 2.060699939727783 * 16.0 + 188.2899932861328 -
                  10.0,
              1e-12);
  EXPECT_EQ(code2->p_w, 3);
  EXPECT_EQ(code2->amplitude_factor, 0.5);
  EXPECT_EQ(code2->erf_factor, 0.95);

  const auto shape = wake_model_coefficients(2, 2, 1, KC, Phi_t);
  EXPECT_EQ(shape->c_2, 33.0);
  EXPECT_EQ(shape->c_1, 49.0);
  EXPECT_EQ(shape->c_0, 60.0);
  EXPECT_EQ(shape->p_w, 1);
  EXPECT_EQ(shape->amplitude_factor, 0.53);

  const auto code3 = wake_model_coefficients(3, 2, 1, KC, Phi_t);
  EXPECT_DOUBLE_EQ(code3->lambda_0, 2.0 * kPi / 3.0);
  EXPECT_EQ(code3->lambda_1, 0.0);
  EXPECT_EQ(code3->wake_share, 0.800000011920929);
}

TEST(WakeCoefficients, PairsWithoutSetHaveNone) {
  for (auto [code, flow_type] :
       {std::pair{2, 3}, {2, 4}, {2, 0}, {3, 0}, {3, 5}, {1, 0}, {1, 5}, {0, 1}, {4, 1}})
    EXPECT_FALSE(wake_model_coefficients(code, flow_type, 1, 10.0, 110.0).has_value())
        << code << "/" << flow_type;
}

TEST(WakeModelDeathTest, CodeAndFlowTypeWithoutSetStop) {
  WakeWorkspace workspace;
  const auto t = time_series(20, 0.1);
  for (auto [code, flow_type] : {std::pair{2, 3}, {2, 4}, {3, 7}, {1, 0}, {4, 1}}) {
    auto U = map_series(t, [](double x) { return std::sin(x); });
    std::vector<double> F_h(t.size()), F_v(t.size());
    load_model_testing::TemporaryInstallation folder;  // log in a scratch folder
    const std::string line = " \\*\\*\\* Error: The wake load model has no coefficient set for "
                             "hydromodel " + std::to_string(code) + " with flowtype " +
                             std::to_string(flow_type) + "\\. \\*\\*\\*";
    KORVA_EXPECT_STOP(wake_model_forces(settings(code, flow_type), t, U, F_h, F_v, workspace), line);
  }
}

TEST(WakeModelDeathTest, NonPositiveDiameterOrPeriodStops) {
  WakeWorkspace workspace;
  const auto t = time_series(20, 0.1);
  auto U = map_series(t, [](double x) { return std::sin(x); });
  std::vector<double> F_h(t.size()), F_v(t.size());
  load_model_testing::TemporaryInstallation folder;
  KORVA_EXPECT_STOP(wake_model_forces(settings(1, 1, 1, 0.0), t, U, F_h, F_v, workspace),
                    "needs a positive load diameter");
  auto no_period = settings(2, 1);
  no_period.T = 0.0;
  KORVA_EXPECT_STOP(wake_model_forces(no_period, t, U, F_h, F_v, workspace), "positive wave period T");
  auto no_amplitude = settings(2, 2);
  no_amplitude.U_m = 0.0;
  KORVA_EXPECT_STOP(wake_model_forces(no_amplitude, t, U, F_h, F_v, workspace),
                    "non-zero wave velocity amplitude U_m");
}

// ------------------------------------------------------------ half cycles

TEST(WakeHalfCycles, DetectionAndCrossingTimesOnHandBuiltSeries) {
  // t = 0..7, U = 0.5 -1 2 1 -1 -2 1 3.  The change between samples 1 and 2
  // does not count.  Crossings: between 2 and 3 at 1 + 1/3; between 4 and 5
  // at 3 + 1/2; between 6 and 7 at 5 + 2/3; sample 8 closes at t = 7.
  // Peaks cover samples S(k)-1 .. S(k+1)-2: {1} -> 0.5, {2,3} -> 2,
  // {4,5} -> 1, {6} -> 2.
  const std::vector<double> t = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<double> U = {0.5, -1, 2, 1, -1, -2, 1, 3};
  HalfCycleTable hc;
  find_half_cycles(t, U, 0.5, hc);
  ASSERT_EQ(hc.count, 4u);
  EXPECT_EQ(hc.start, (std::vector<std::size_t>{0, 1, 3, 5, 7, 8}));
  const double tau[] = {0.0, 1.0 + 1.0 / 3.0, 3.5, 5.0 + 2.0 / 3.0, 7.0};
  const double peak[] = {0.0, 0.5, 2.0, 1.0, 2.0};
  for (std::size_t k = 0; k <= 4; ++k) EXPECT_NEAR(hc.crossing[k], tau[k], 1e-14) << k;
  for (std::size_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(hc.peak[k], peak[k]) << k;
    EXPECT_NEAR(hc.duration(k), tau[k] - tau[k - 1], 1e-14);
    EXPECT_NEAR(hc.kc[k], 2.0 * peak[k] * (tau[k] - tau[k - 1]) / 0.5, 1e-13);
  }
  EXPECT_EQ(hc.duration(5), 0.0);  // beyond the last
}

TEST(WakeHalfCycles, SeriesWithoutSignChangeIsOneHalfCycle) {
  const auto t = time_series(11, 0.5, 2.0);
  const auto U = map_series(t, [](double x) { return 0.3 + 0.01 * x; });
  HalfCycleTable hc;
  find_half_cycles(t, U, 0.5, hc);
  ASSERT_EQ(hc.count, 1u);
  EXPECT_EQ(hc.start[2], 11u);
  EXPECT_DOUBLE_EQ(hc.duration(1), 5.0);
  EXPECT_DOUBLE_EQ(hc.peak[1], U[8]);  // samples 1 .. n-2
}

// ------------------------------------------------------------ loads

TEST(WakeModel, EndSamplesKeepSuppliedLoadsForEveryCode) {
  WakeWorkspace workspace;
  const auto t = time_series(401, 0.05);
  for (auto [code, flow_type] : {std::pair{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 4}}) {
    SCOPED_TRACE(std::to_string(code) + "/" + std::to_string(flow_type));
    auto U = map_series(t, [](double x) { return 0.8 * std::sin(2 * kPi * x / 6.0) + 0.1; });
    std::vector<double> F_h(t.size(), 7.5), F_v(t.size(), -2.5);
    wake_model_forces(settings(code, flow_type), t, U, F_h, F_v, workspace);
    EXPECT_EQ(F_h.front(), 7.5);
    EXPECT_EQ(F_h.back(), 7.5);
    EXPECT_EQ(F_v.front(), -2.5);
    EXPECT_EQ(F_v.back(), -2.5);
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
      ASSERT_TRUE(std::isfinite(F_h[i]) && std::isfinite(F_v[i])) << i;
      ASSERT_NE(F_h[i], 7.5);
      ASSERT_GE(F_v[i], 0.0);
    }
  }
}

// The workspace is reused from seed to seed and analysis to analysis: after
// a longer, smoothed call of another code, a call leaves every work array as
// a fresh workspace would (zero where the model does not write, above all
// the smoothed wake of a guarded call and the end samples of the terms).
TEST(WakeModel, ReusedWorkspaceEndsAsAFreshOne) {
  const auto members = [](WakeWorkspace& w) {
    return std::vector<std::vector<double>*>{&w.U_w, &w.U_e, &w.s,   &w.dC_L, &w.dC_D,
                                             &w.C_L, &w.C_D, &w.F_D, &w.F_I,  &w.U_w_smooth};
  };
  const auto flow = [](double x) { return 0.8 * std::sin(2 * kPi * x / 6.0) + 0.1; };
  struct Case {
    int code, flow_type, smooth_wake;
    std::size_t n;
  };
  const Case cases[] = {{1, 1, 2, 301}, {2, 1, 1, 301}, {3, 2, 2, 2}, {1, 4, 1, 300}};
  WakeWorkspace reused;
  {  // leaves values everywhere, the ends of the terms included
    const auto t = time_series(401, 0.05);
    auto U = map_series(t, flow);
    std::vector<double> F_h(t.size()), F_v(t.size());
    wake_model_forces(settings(3, 1), t, U, F_h, F_v, reused);
    for (auto* v : members(reused)) v->assign(401, 9.0);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.flow_type) + "/" +
                 std::to_string(c.n));
    auto s = settings(c.code, c.flow_type);
    s.smooth_wake = c.smooth_wake;
    const auto t = time_series(c.n, 0.05);
    auto U = map_series(t, flow);
    auto U_fresh = U;
    std::vector<double> F_h(t.size()), F_v(t.size());
    WakeWorkspace fresh;
    wake_model_forces(s, t, U, F_h, F_v, reused);
    wake_model_forces(s, t, U_fresh, F_h, F_v, fresh);
    const auto a = members(reused), b = members(fresh);
    for (std::size_t k = 0; k < a.size(); ++k) {
      ASSERT_EQ(a[k]->size(), c.n) << k;
      for (std::size_t i = 0; i < c.n; ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>((*a[k])[i]),
                  std::bit_cast<std::uint64_t>((*b[k])[i]))
            << "array " << k << ", element " << i;
    }
  }
}

TEST(WakeModel, FewerThanThreeSamplesLeaveLoadsButFloorVelocity) {
  WakeWorkspace workspace;
  const std::vector<double> t = {0.0, 0.1};
  std::vector<double> U = {-0.2, 1e-8};
  std::vector<double> F_h = {1.0, 2.0}, F_v = {3.0, 4.0};
  wake_model_forces(settings(1, 1), t, U, F_h, F_v, workspace);
  EXPECT_EQ(F_h, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(F_v, (std::vector<double>{3.0, 4.0}));
  EXPECT_EQ(U[1], -1e-6);
}

TEST(WakeModel, VelocityFloorIsWrittenIntoCallersSeries) {
  WakeWorkspace workspace;
  const auto t = time_series(8, 0.1);
  std::vector<double> U = {0.0, 0.0, 1e-7, -0.5, 0.0, 2e-7, -3e-7, 1.0};
  std::vector<double> F_h(8), F_v(8);
  wake_model_forces(settings(1, 1), t, U, F_h, F_v, workspace);
  EXPECT_EQ(U, (std::vector<double>{0.0, 1e-6, 1e-6, -0.5, -1e-6, -1e-6, -1e-6, 1.0}));
}

TEST(WakeModel, Code1SteadyCurrentFollowsStartUpDragAndInertia) {
  WakeWorkspace workspace;
  // No reversal: one half cycle, no wake.  With U = 0.5 + 0.01 t the
  // travelled distance is 0.5 t + 0.005 t^2 (the trapezoid rule is exact),
  // dU/dt = 0.01, C_D = 0.7 + 0.38 s exp(-0.016 s^4),
  // C_L = 0.8 + 8.75 s^0.65 exp(-s), s = X / D.
  const double D = 0.4;
  const auto t = time_series(51, 0.1);
  auto U = map_series(t, [](double x) { return 0.5 + 0.01 * x; });
  std::vector<double> F_h(t.size()), F_v(t.size());
  wake_model_forces(settings(1, 1, 1, D), t, U, F_h, F_v, workspace);
  for (double w : workspace.U_w) ASSERT_EQ(w, 0.0);
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    const double x = t[i];
    const double u = 0.5 + 0.01 * x;
    const double s = (0.5 * x + 0.005 * x * x) / D;
    const double C_D = 0.7 + 0.38 * s * std::exp(-0.016 * std::pow(s, 4));
    const double C_L = 0.8 + 8.75 * std::pow(s, 0.65) * std::exp(-s);
    const double inertia = kRho * kPi / 4.0 * D * D * 2.5 * 0.01;
    EXPECT_NEAR(F_h[i], C_D * 0.5 * kRho * D * u * u + inertia, 1e-9 * std::abs(F_h[i])) << i;
    EXPECT_NEAR(F_v[i], C_L * 0.5 * kRho * D * u * u, 1e-9 * F_v[i]) << i;
  }
}

TEST(WakeModel, Code1HasNoWakeInTheFirstTwoHalfCycles) {
  WakeWorkspace workspace;
  const auto t = time_series(801, 0.05);
  auto U = map_series(t, [](double x) { return std::sin(2 * kPi * x / 8.0) + 0.1; });
  std::vector<double> F_h(t.size()), F_v(t.size());
  wake_model_forces(settings(1, 1), t, U, F_h, F_v, workspace);
  const WakeWorkspace& ws = workspace;
  const std::size_t third = ws.half_cycles.start[3];
  ASSERT_GT(ws.half_cycles.count, 5u);
  for (std::size_t i = 1; i < third; ++i) ASSERT_EQ(ws.U_w[i - 1], 0.0) << i;
  double largest = 0.0;
  for (std::size_t i = third; i <= t.size(); ++i) {
    ASSERT_TRUE(std::isfinite(ws.U_w[i - 1]));
    largest = std::max(largest, std::abs(ws.U_w[i - 1]));
    ASSERT_DOUBLE_EQ(ws.U_e[i - 1], U[i - 1] + ws.U_w[i - 1]);
  }
  EXPECT_GT(largest, 0.01);
  EXPECT_LT(largest, 1.1);  // a wake never outruns the flow that made it
}

// The plain step (no running sums, no memory) evaluates every sample of
// every search, summing the flow step by step: the algorithm as written.
// The model's shortcuts (signs from running sums and from earlier samples,
// blocks and groups of samples stepped over, exact sums only where a value
// enters the result) must not change a single bit of the wake velocity.
struct TrackingCase {
  const char* name;
  double amplitude, current, dt;
  std::size_t n;
  double jitter;  // share of dt by which the sample times wander
  std::size_t least_half_cycles;
  int flow_type = 4, roughness = 1;  // code 1 has one set for all flow types
  double quantum = 0.0;  // > 0: the flow rounded to it (exact zeros, plateaus)
};

std::vector<double> irregular_flow(const TrackingCase& c, std::vector<double>& t) {
  t.assign(c.n, 0.0);
  for (std::size_t i = 1; i < c.n; ++i)  // strictly increasing
    t[i] = t[i - 1] + c.dt * (1.0 + c.jitter * std::sin(0.37 * static_cast<double>(i)));
  return map_series(t, [&](double x) {
    double u = c.current;
    for (int k = 0; k < 12; ++k)
      u += c.amplitude * (1.0 + 0.5 * std::sin(1.7 * k)) *
           std::sin(2 * kPi * x / (6.0 + 0.7 * k) + 2.4 * k);
    return c.quantum > 0.0 ? c.quantum * std::round(u / c.quantum) : u;
  });
}

TEST(WakeTracking, ShortcutsChangeNoBitOfTheLiteralWake) {
  WakeWorkspace workspace;
  const TrackingCase cases[] = {
      {"wave-dominated", 0.15, 0.3, 0.05, 40000, 0.0, 300},
      {"current-dominated", 0.06, 0.3, 0.1, 90000, 0.0, 300},
      {"mixed, reversed current", 0.3, -0.5, 0.05, 40000, 0.0, 300},
      {"no current, uneven steps", 0.2, 0.0, 0.05, 30000, 0.3, 300},
      {"short series", 0.15, 0.3, 0.05, 4000, 0.0, 20},
      {"rough pipe, flow type 1", 0.15, 0.3, 0.05, 30000, 0.0, 200, 1, 2},
      {"flow type 2, flow with exact zeros", 0.2, 0.0, 0.05, 30000, 0.1, 200, 2, 1, 0.01},
  };
  for (const auto& c : cases) {  // the workspace is reused across lengths
    SCOPED_TRACE(c.name);
    std::vector<double> t;
    auto U = irregular_flow(c, t);
    std::vector<double> F_h(t.size()), F_v(t.size());
    wake_model_forces(settings(1, c.flow_type, c.roughness, 0.5), t, U, F_h, F_v,
                      workspace);  // U comes back floored
    const auto& U_w = workspace.U_w;

    HalfCycleTable hc;
    find_half_cycles(t, U, 0.5, hc);
    ASSERT_GE(hc.count, c.least_half_cycles);
    const WakeAdvanceModel advance(workspace.coefficients, 0.5);
    WakeTrackingState plain;
    std::size_t p = 1, nonzero = 0;
    for (std::size_t i = 1; i <= t.size(); ++i) {
      if (i >= 3 && i < t.size() && i == hc.start[p + 1]) ++p;
      const double expected = wake_displacement_step(t, U, i, hc, p, 0.5, advance, plain);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(U_w[i - 1]), std::bit_cast<std::uint64_t>(expected))
          << "sample " << i << ": " << U_w[i - 1] << " instead of " << expected;
      nonzero += expected != 0.0;
    }
    EXPECT_GT(nonzero, t.size() / 20);  // wakes do reach the pipe
  }
}

TEST(WakeAdvance, StartUpBranchAndContinuityOfTheDecayBranch) {
  // Code 1, roughness 1: C_D_inf = 0.7, D = 0.5, alpha = beta = 0.5:
  // b = 0.5 sqrt(0.7), Q = 2.8, start-up limit Q / 0.75.
  const auto c = *wake_model_coefficients(1, 1, 1, 10.0, 110.0);
  const WakeAdvanceModel W(c, 0.5);
  const WakeAdvance a = W(1.0, 2.0);
  EXPECT_DOUBLE_EQ(a.c, 0.5);
  EXPECT_DOUBLE_EQ(a.P, 0.5);
  const WakeAdvance back = W(-1.0, 3.0);
  EXPECT_DOUBLE_EQ(back.c, -0.5);
  EXPECT_DOUBLE_EQ(back.P, -0.75);

  const double limit = 2.8 / 0.75;
  const WakeAdvance just_beyond = W(1.0, limit * (1.0 + 1e-9));
  EXPECT_NEAR(just_beyond.c, 0.5, 1e-3);
  EXPECT_NEAR(just_beyond.P, 0.25 * limit, 1e-3);

  // Far beyond: E = b v / (alpha c) - b solves the wake equation.
  const double b = 0.5 * std::sqrt(0.7), E0 = std::sqrt(2.8) - b;
  const auto level = [&](double E) { return E * E + 4 * b * E + b * b * std::log(E * E); };
  for (double g : {5.0, 10.0, 40.0}) {
    const WakeAdvance w = W(2.0, g / 2.0);
    const double E = b * 2.0 / (0.5 * w.c) - b;
    EXPECT_NEAR(level(E), level(E0) + g - limit, 0.01) << g;
    EXPECT_NEAR(w.P, g - (E + b) * (E + b), 1e-9) << g;
    EXPECT_LT(w.c, 1.0);  // slower than beta v
  }
}

TEST(WakeAcceleration, GuardedRuleTakesJumpsAsZero) {
  struct Case {
    double before, after, expected;
  };
  const double h = 0.1;
  const Case cases[] = {
      {1.0, 1.05, 0.25},          // within 10 %
      {-1.0, -1.05, -0.25},
      {1.0, 1.2, 0.0},            // after/before > 1.1
      {1.2, 1.0, 0.0},            // before/after > 1.1
      {0.0, 0.0, 0.0},
      // Between 1.1 and its single-precision value 1.100000023841858: no jump.
      {1.0, 1.00000001 * 1.1, (1.1 * 1.00000001 - 1.0) / 0.2},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(guarded_wake_acceleration(c.before, c.after, h), c.expected, 1e-12)
        << c.before << " " << c.after;
}

TEST(WakeSmoothing, WindowOfAboutOneSecond) {
  // Values k^2: a centred window of half-width w has the mean m^2 + w(w+1)/3.
  struct Case {
    double dt;
    std::size_t h;
  };
  // dt = 0.1: W = 10, h = 5.  dt = 0.25: W = 4, h = 2.  dt = 0.500050004:
  // 1.0001 / dt is just below 2 but 1.000100016593933 / dt just above: h = 1.
  const Case cases[] = {{0.1, 5}, {0.25, 2}, {0.500050004, 1}, {1.0, 0}};
  const std::size_t n = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    const auto t = time_series(n, c.dt);
    std::vector<double> v(n), avg(n);
    for (std::size_t k = 1; k <= n; ++k) v[k - 1] = static_cast<double>(k * k);
    running_average(t, v, avg);
    for (std::size_t m = 1; m <= n; ++m) {
      const std::size_t w = std::min({m - 1, c.h, n - m});
      const double expected = static_cast<double>(m * m) + w * (w + 1) / 3.0;
      EXPECT_NEAR(avg[m - 1], expected, 1e-9) << m;
    }
  }
}

TEST(WakeModel, Code2FlowType1WakeIsClosedFormWithErf) {
  WakeWorkspace workspace;
  // U_m = 1, T = 8, D = 0.5: KC_d = 16; Phi_t = 100.
  auto s = settings(2, 1);
  s.Phi_t = 100.0;
  const double phi = 0.029600000008940697 * 256.0 - 2.060699939727783 * 16.0 +
                     188.2899932861328 + (100.0 - 110.0);
  const auto t = time_series(321, 0.05);
  auto U = map_series(t, [](double x) { return std::sin(2 * kPi * x / 8.0); });
  std::vector<double> F_h(t.size()), F_v(t.size());
  wake_model_forces(s, t, U, F_h, F_v, workspace);
  const auto& U_w = workspace.U_w;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const double sine = std::sin(2 * kPi * t[i] / 8.0 + phi * kPi / 180.0);
    const double expected =
        std::sqrt(kPi) * std::erf(0.5 * 0.95 * sine * sine * sine) * 0.5 * 1.0 / 0.95;
    ASSERT_NEAR(U_w[i], expected, 1e-14) << i;
  }
  // Its wake acceleration is the guarded one whatever the smoothing switch.
  auto U2 = map_series(t, [](double x) { return std::sin(2 * kPi * x / 8.0); });
  std::vector<double> G_h(t.size()), G_v(t.size());
  s.smooth_wake = 2;
  wake_model_forces(s, t, U2, G_h, G_v, workspace);
  EXPECT_EQ(F_h, G_h);
  EXPECT_EQ(F_v, G_v);
}

TEST(WakeModel, Code2FlowType2ShapeOverOneHalfCycle) {
  WakeWorkspace workspace;
  // No sign change: half cycle 1 throughout, T_1 = 10, tau_s = 0, not the
  // long case (T_3 = T_2 = 0).  h = sqrt(pi) erf(0.475 sin(pi t/10 + phi))
  // U^_1 g / 0.95 until h changes sign, then 0 (suppressed).
  struct Case {
    double U_c, g_of_kc_slope, phi_deg;
  };
  const auto t = time_series(101, 0.1);
  const double D = 0.5;
  for (const auto& c : {Case{0.0, 0.0, 60.0}, Case{0.5, 1.0, 33 * 0.25 - 49 * 0.5 + 60}}) {
    SCOPED_TRACE(c.U_c);
    auto s = settings(2, 2, 1, D);
    s.U_c = c.U_c;
    auto U = map_series(t, [](double x) { return 0.6 + 0.1 * std::sin(2 * kPi * x / 20.0); });
    double peak = 0.0;
    for (std::size_t i = 0; i + 2 < t.size(); ++i) peak = std::max(peak, U[i]);
    const double KC1 = 2.0 * peak * 10.0 / D;
    const double g = c.g_of_kc_slope == 0.0 ? 0.53 : -0.00322 * KC1 + 0.63;
    std::vector<double> F_h(t.size()), F_v(t.size());
    wake_model_forces(s, t, U, F_h, F_v, workspace);
    const auto& U_w = workspace.U_w;
    bool suppressed = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const double angle = kPi * t[i] / 10.0 + c.phi_deg * kPi / 180.0;
      suppressed = suppressed || std::sin(angle) < 0.0;
      const double h = std::sqrt(kPi) * std::erf(0.475 * std::sin(angle)) * peak * g / 0.95;
      ASSERT_NEAR(U_w[i], suppressed ? 0.0 : h, 1e-13) << i;
    }
    EXPECT_TRUE(suppressed);
  }
}

TEST(WakeModel, Code3DelaysTheFlowByTwoThirdsOfTheHalfCycle) {
  WakeWorkspace workspace;
  // One half cycle of T_1 = 10 s: L = (2 pi/3) T_1 / pi = 20/3.  With a
  // linear flow the delayed value is the line at t - L (U(1) before it).
  const double factor =
      -0.5 * 0.800000011920929 *
      std::erf(0.25 * std::sqrt(1.0 / (0.011099999770522118 * 0.800000011920929)));
  const auto t = time_series(101, 0.1);
  auto U = map_series(t, [](double x) { return 0.2 + 0.05 * x; });
  std::vector<double> F_h(t.size()), F_v(t.size());
  auto s = settings(3, 1);
  wake_model_forces(s, t, U, F_h, F_v, workspace);
  const auto& U_w = workspace.U_w;
  const double L = 20.0 / 3.0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const double delayed = t[i] - L > 0.0 ? 0.2 + 0.05 * (t[i] - L) : 0.2;
    ASSERT_NEAR(U_w[i], factor * delayed, 1e-12) << i;
  }
}

}  // namespace
}  // namespace korva
