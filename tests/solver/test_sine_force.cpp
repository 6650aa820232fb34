// Horizontal sine force (hydromodel 5).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/solver/load_models.h"
#include "tests/solver/load_model_test_support.h"

namespace korva {
namespace {

TEST(SineForce, FollowsTheSineOfEachSamplesOwnTime) {
  // t = k T/8 from t(1) = T/4: F_h = FH_m sin(pi/2 + k pi/4), whose values
  // are 1, r, 0, -r, -1, -r, 0, r, 1 with r = sqrt(2)/2.
  const double T = 7.0, FH_m = 250.0, r = std::sqrt(2.0) / 2.0;
  const std::vector<double> expected = {1, r, 0, -r, -1, -r, 0, r, 1};
  std::vector<double> t, F_h(expected.size(), 99.0);
  for (std::size_t k = 0; k < expected.size(); ++k) t.push_back(T / 4 + k * T / 8);
  sine_force_series(t, FH_m, T, F_h);
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_NEAR(F_h[k], FH_m * expected[k], 1e-12) << k;
  EXPECT_EQ(F_h[0], FH_m);
}

TEST(SineForce, EmptySeriesWritesNothing) {
  std::vector<double> t, F_h;
  sine_force_series(t, 1.0, 0.0, F_h);  // no period check without samples
  EXPECT_TRUE(F_h.empty());
}

TEST(SineForceDeathTest, NonPositivePeriodStops) {
  const std::vector<double> t = {0.0, 0.1};
  std::vector<double> F_h(2);
  load_model_testing::TemporaryInstallation folder;
  for (double period : {0.0, -3.0})
    KORVA_EXPECT_STOP(sine_force_series(t, 1.0, period, F_h),
                      " \\*\\*\\* Error: The sine force \\(hydromodel 5\\) needs a positive period "
                      "T_FH");
}

}  // namespace
}  // namespace korva
