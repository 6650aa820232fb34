// The seed loop allocates nothing: an analysis of six seeds makes exactly as
// many heap allocations as one of a single seed.  Counts every operator new
// of this test executable (forwarding to malloc).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "driver_case.h"

namespace {
std::size_t g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace korva::driver_test {
namespace {

class SeedLoopAllocations : public AnalysisTest {
 protected:
  static std::size_t allocations_of_analysis(std::int32_t seeds) {
    LoadsGivenCase c(seeds);
    ::testing::internal::CaptureStdout();
    const std::size_t before = g_allocations;
    run_analysis(c.record(), c.results(), {});
    const std::size_t made = g_allocations - before;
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
