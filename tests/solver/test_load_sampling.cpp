// Sampling of the input series at the analysis steps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/solver/load_sampling.h"

namespace korva {
namespace {

struct Columns {
  std::vector<double> t, U, dUdt, F_h, F_v;
  InputSeries view() const { return {t, U, dUdt, F_h, F_v}; }
};

// Rows at times t_0 + (r - 1) step with U = t^2, dU/dt = -t, F_h = 3 + 2 t,
// F_v = 10 - t.
Columns rows(std::size_t n, double t_0, double step) {
  Columns c;
  for (std::size_t r = 0; r < n; ++r) {
    const double t = t_0 + static_cast<double>(r) * step;
    c.t.push_back(t);
    c.U.push_back(t * t);
    c.dUdt.push_back(-t);
    c.F_h.push_back(3.0 + 2.0 * t);
    c.F_v.push_back(10.0 - t);
  }
  return c;
}

std::vector<LoadSample> sample_all(const Columns& c, const SamplingGrid& g) {
  LoadSampleWindow w;
  std::vector<LoadSample> out;
  for (std::int32_t i = 0; i < g.Nt; ++i) out.push_back(sample_load_series(w, c.view(), g, i));
  return out;
}

TEST(LoadSampling, OneRowPerStepDifferencesTheVelocity) {
  // Nt = n: row i + 1 at step i whatever its time; the acceleration is the
  // forward difference at step 0, central inside, backward at the end.
  const double dt = 0.5;
  const Columns c = rows(5, 100.0, 0.25);  // times not consulted
  const auto s = sample_all(c, {5, 0.0, dt, false});
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s[i].U, c.U[i]);
    EXPECT_EQ(s[i].F_h, c.F_h[i]);
    EXPECT_EQ(s[i].F_v, c.F_v[i]);
  }
  EXPECT_DOUBLE_EQ(s[0].dUdt, (c.U[1] - c.U[0]) / dt);
  for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(s[i].dUdt, (c.U[i + 1] - c.U[i - 1]) / (2 * dt));
  EXPECT_DOUBLE_EQ(s[4].dUdt, (c.U[4] - c.U[3]) / dt);

  const auto given = sample_all(c, {5, 0.0, dt, true});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(given[i].dUdt, c.dUdt[i]);
}

TEST(LoadSampling, InterpolatesAtTheAnalysisTimes) {
  // Series every 0.3 s from t = 0, analysis from t_start = 0.1 every 0.2 s:
  // linear columns come out exact at t_start + i dt, except step 0, which is
  // row 1 itself.
  const double t_start = 0.1, dt = 0.2;
  const Columns c = rows(12, 0.0, 0.3);
  const std::int32_t Nt = 15;  // last analysis time 2.9 < 3.3
  const auto s = sample_all(c, {Nt, t_start, dt, true});
  EXPECT_EQ(s[0].F_h, 3.0);
  EXPECT_EQ(s[0].dUdt, 0.0);
  for (std::int32_t i = 1; i < Nt; ++i) {
    const double t = t_start + i * dt;
    EXPECT_NEAR(s[i].F_h, 3.0 + 2.0 * t, 1e-12) << i;
    EXPECT_NEAR(s[i].F_v, 10.0 - t, 1e-12) << i;
    EXPECT_NEAR(s[i].dUdt, -t, 1e-12) << i;
  }
  // Without the acceleration column: the differences of the interpolated
  // velocity; step 0 uses the first interpolated point and row 1.
  const auto d = sample_all(c, {Nt, t_start, dt, false});
  const auto U_at = [&](std::int32_t i) { return i == 0 ? 0.0 : d[i].U; };
  EXPECT_NEAR(d[0].dUdt, (d[1].U - 0.0) / dt, 1e-12);
  for (std::int32_t i = 1; i < Nt - 1; ++i) {
    EXPECT_NEAR(d[i].dUdt, (U_at(i + 1) - U_at(i - 1)) / (2 * dt), 1e-12) << i;
  }
  EXPECT_NEAR(d[Nt - 1].dUdt, (d[Nt - 1].U - d[Nt - 2].U) / dt, 1e-12);
}

TEST(LoadSampling, ASeriesThatEndsEarlyHoldsItsLastRow) {
  // Three rows for twenty analysis points, with columns sized exactly n:
  // nothing past row 3 is read and the loads hold their last value.
  const Columns c = rows(3, 0.0, 0.1);
  const auto s = sample_all(c, {20, 0.0, 0.1, true});
  EXPECT_NEAR(s[2].F_h, 3.4, 1e-12);
  for (std::size_t i = 3; i < s.size(); ++i) {
    EXPECT_EQ(s[i].F_h, c.F_h[2]) << i;
    EXPECT_EQ(s[i].F_v, c.F_v[2]) << i;
  }
}

TEST(LoadSampling, ASingleRowIsHeld) {
  const Columns one = rows(1, 0.0, 0.1);
  for (std::int32_t Nt : {1, 4}) {
    const auto s = sample_all(one, {Nt, 0.0, 0.1, false});
    for (const LoadSample& x : s) {
      EXPECT_EQ(x.F_h, 3.0);
      EXPECT_EQ(x.dUdt, 0.0);
    }
  }
}

TEST(LoadSampling, StepZeroStartsAfresh) {
  const Columns a = rows(4, 0.0, 0.1);
  const Columns b = rows(4, 1.0, 0.1);
  LoadSampleWindow w;
  const SamplingGrid g{4, 0.0, 0.1, true};
  for (std::int32_t i = 0; i < 4; ++i) sample_load_series(w, a.view(), g, i);
  const LoadSample first = sample_load_series(w, b.view(), g, 0);
  const LoadSample second = sample_load_series(w, b.view(), g, 1);
  EXPECT_EQ(first.F_h, b.F_h[0]);
  EXPECT_EQ(second.F_h, b.F_h[1]);
}

}  // namespace
}  // namespace korva
