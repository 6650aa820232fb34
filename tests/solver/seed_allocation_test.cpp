// The time loop allocates nothing: a long seed makes exactly as many heap
// allocations as a two-point one.  Counts every operator new of this test
// executable (forwarding to malloc).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "seed_run.h"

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
  const std::size_t before = g_allocations;
  s.run();
  // SeedRun::run re-assigns its columns (no new storage at the same size).
  return g_allocations - before;
}

TEST(SeedSimulationAllocations, TimeLoopAllocatesNothing) {
  ASSERT_GT(g_allocations, 0u);  // the counter sees this executable's allocations
  for (std::int32_t model : {1, 2, 3}) {
    EXPECT_EQ(allocations_of_seed(model, 2000), allocations_of_seed(model, 2)) << model;
  }
}

}  // namespace
}  // namespace korva
