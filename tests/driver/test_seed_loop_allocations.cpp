// The seed loop allocates nothing: an analysis of six seeds makes exactly as
// many heap allocations as one of a single seed.  Counts every operator new
// of this test executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "driver_case.h"
#include "tests/support/allocation_counter.h"


namespace korva::driver_test {
namespace {

class SeedLoopAllocations : public AnalysisTest {
 protected:
  static std::size_t allocations_of_analysis(std::int32_t seeds) {
    LoadsGivenCase c(seeds);
    ::testing::internal::CaptureStdout();
    const std::size_t before = testing_support::allocation_count();
    run_analysis(c.record(), c.results(), {});
    const std::size_t made = testing_support::allocation_count() - before;
    ::testing::internal::GetCapturedStdout();
    return made;
  }
};

TEST_F(SeedLoopAllocations, MoreSeedsMakeNoMoreAllocations) {
  allocations_of_analysis(1);  // first use of module workspaces
  EXPECT_EQ(allocations_of_analysis(6), allocations_of_analysis(1));
}

}  // namespace
}  // namespace korva::driver_test
