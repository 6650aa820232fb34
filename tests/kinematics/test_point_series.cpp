// The time grid rule, the store's sizing and time vector, and the
// difference formula of du/dt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/kinematics/point_series.h"
#include "tests/kinematics/generation_fixture.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using testing_support::GenerationTest;

// k is the power-of-two exponent expected for duration / dt, and n the resulting sample count, 0
// where no usable grid exists.
struct GridCase {
  double duration;
  double dt;
  std::int32_t k;
  std::int32_t n;
};

// The quotient is rounded up to a power of two: 3600 / 0.5 = 7200 gives k = 13 and 8192 samples.
// An infinite quotient gives k = 31 and a NaN, zero or negative one gives -1, all with n = 0. The
// exponent 40 is kept as computed, but its length does not fit 32 bits, so n is 0 again.
TEST(TimeGrid, ExponentRuleAndLength) {
  const GridCase cases[] = {
      {3600.0, 0.5, 13, 8192},     {1000.0, 0.35, 12, 4096},    {10800.0, 0.1, 17, 131072},
      {1024.0, 1.0, 10, 1024},     {1025.0, 1.0, 11, 2048},     {0.5, 1.0, -1, 0},
      {1.0, 1.0, 0, 1},            {2.0, 1.0, 1, 2},            {4.0, 1.0, 2, 4},
      // The natural-log quotient of 2^29 lies just above 29.
      {536870912.0, 1.0, 30, 1 << 30},
      {0.0, 1.0, -1, 0},           {-5.0, 1.0, -1, 0},          {1.0, 0.0, 31, 0},
      {NAN, 1.0, -1, 0},           {1.0e300, 1.0e-300, 31, 0},  {1.0e12, 1.0, 40, 0},
  };
  for (const GridCase& c : cases) {
    const TimeGrid g = make_time_grid(c.duration, c.dt);
    EXPECT_EQ(g.k, c.k) << c.duration << " / " << c.dt;
    EXPECT_EQ(g.n, c.n) << c.duration << " / " << c.dt;
    // The grid reports the rounded duration, 4096 s for the first case and not the 3600 s asked
    // for.
    EXPECT_EQ(g.duration, c.n * c.dt) << c.duration << " / " << c.dt;
  }
}

TEST_F(GenerationTest, SetTimeGridSizesZeroesAndUsesTheDefaultStep) {
  // Without a step the default of 0.35 s applies: 1000 / 0.35 is about 2857, so 4096 samples.
  set_time_grid(1000.0);
  EXPECT_EQ(point_series_store().grid.dt, 0.35);
  EXPECT_EQ(get_step_count(), 4096);
  PointSeries& p = point_series_store().series;
  // Leaves old values behind, so that the next call has to clear the series as well as resize it.
  p.total_u.assign(4096, 3.0);
  set_time_grid(3600.0, 0.5);
  EXPECT_EQ(get_step_count(), 8192);
  for (const std::vector<double>* s :
       {&p.linear_elevation, &p.total_elevation, &p.linear_u, &p.total_u, &p.linear_v,
        &p.total_v, &p.linear_u_rate, &p.total_u_rate}) {
    EXPECT_EQ(s->size(), 8192U);
    EXPECT_EQ(*s, std::vector<double>(8192, 0.0));
  }
  std::vector<double> t(8192);
  fill_series_time_vector(t);
  // This time vector starts at one step, not at 0: element i holds (i + 1) * 0.5.
  EXPECT_EQ(t.front(), 0.5);
  EXPECT_EQ(t[99], 50.0);
  EXPECT_EQ(t.back(), 4096.0);
  std::vector<double> small(100);
  KORVA_EXPECT_STOP(fill_series_time_vector(small), "fewer than the 8192 samples");
  KORVA_EXPECT_STOP(copy_total_u(small), "copy_total_u");
  // An empty grid is valid: the series shrink to nothing and an empty target is accepted.
  set_time_grid(0.5, 1.0);
  EXPECT_EQ(get_step_count(), 0);
  EXPECT_TRUE(point_series_store().series.linear_u.empty());
  fill_series_time_vector({});
}

TEST(DifferenceRate, ClosedFormsAndTheFactorComputedOnce) {
  const double dt = 0.1;
  std::vector<double> rate(6);
  difference_rate(std::vector<double>(6, 4.25), dt, rate);
  EXPECT_EQ(rate, std::vector<double>(6, 0.0));

  const double c = 0.375;  // s(i) = i c: every sample, ends included, gives c/dt
  std::vector<double> line(6);
  for (int i = 0; i < 6; ++i) line[static_cast<std::size_t>(i)] = (i + 1) * c;
  difference_rate(line, dt, rate);
  for (double a : rate) EXPECT_NEAR(a, c / dt, 1e-12);

  // With two samples there is no interior, so both ends use the same one-sided difference.
  std::vector<double> two{1.0, 3.5}, rate2(2);
  difference_rate(two, dt, rate2);
  EXPECT_EQ(rate2[0], 2.5 / dt);
  EXPECT_EQ(rate2[1], 2.5 / dt);

  // Inside, the difference is multiplied by 0.5/dt (not divided by 2 dt).
  const std::vector<double> s{0.3, -1.7, 2.9, 0.1, 5.3, -0.7};
  // Multiplying by 0.5 / dt and dividing by 2 dt can round differently, so the exact comparison
  // uses a step with no finite binary form.
  const double odd_dt = 0.07;
  difference_rate(s, odd_dt, rate);
  EXPECT_EQ(rate[0], (s[1] - s[0]) / odd_dt);
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    EXPECT_EQ(rate[i], (s[i + 1] - s[i - 1]) * (0.5 / odd_dt)) << i;
  }
  EXPECT_EQ(rate[5], (s[5] - s[4]) / odd_dt);

  // A single sample has no neighbour; its rate is set to 0 and the 9.0 already there must not
  // survive.
  std::vector<double> one{2.0}, rate1{9.0};
  difference_rate(one, dt, rate1);
  EXPECT_EQ(rate1[0], 0.0);
}

}  // namespace
}  // namespace korva
