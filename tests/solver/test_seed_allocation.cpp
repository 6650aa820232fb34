// The time loop allocates nothing: a long seed makes exactly as many heap
// allocations as a two-point one.  Counts every operator new of this test
// executable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "seed_run.h"
#include "tests/support/allocation_counter.h"


namespace korva {
namespace {

std::size_t allocations_of_seed(std::int32_t soil_model, std::int32_t points) {
  test::SeedRun s;
  s.SO(soil_option::SoilModel) = soil_model;
  s.Nt = s.m = points;
  s.loads(points, 0.05, [](double t) {
    return std::array<double, 2>{900.0 * std::sin(0.7 * t), 100.0 * std::sin(0.7 * t)};
  });
  s.run();  // sizes the result columns once
  const std::size_t before = testing_support::allocation_count();
  s.run();
  // SeedRun::run re-assigns its columns (no new storage at the same size).
  return testing_support::allocation_count() - before;
}

TEST(SeedSimulationAllocations, TimeLoopAllocatesNothing) {
  ASSERT_GT(testing_support::allocation_count(), 0u);  // the counter sees this executable's allocations
  for (std::int32_t model : {1, 2, 3}) {
    EXPECT_EQ(allocations_of_seed(model, 2000), allocations_of_seed(model, 2)) << model;
  }
}

}  // namespace
}  // namespace korva
