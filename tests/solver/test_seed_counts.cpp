// A seed simulated with fewer than two time points, down to the lowest
// count a caller can pass, takes no step and forms no out-of-range count
// (the driver refuses such counts; the solver must still stay defined).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "tests/solver/seed_run.h"

namespace korva {
namespace {

using namespace test;  // series names

TEST(SimulateSeedCounts, NoStepForAnyCountBelowTwo) {
  for (const std::int32_t Nt : {std::numeric_limits<std::int32_t>::min(), -5, 0, 1}) {
    SCOPED_TRACE(Nt);
    SeedRun s;
    s.Nt = Nt;
    s.m = 2;
    s.SO(soil_option::UserDefinedPenetration) = kSwitchOn;
    s.loads(4, 0.05, [](double) { return std::array<double, 2>{120.0, 0.0}; });
    s.run();
    EXPECT_EQ(s.counters, (std::array<std::int32_t, 5>{0, 0, 0, 2, 2}));
    EXPECT_EQ(s.at(kTime, 2), 0.0) << "the last sample is the initial state";
    EXPECT_EQ(s.at(kU, 2), 0.0);
  }
}

}  // namespace
}  // namespace korva
