// Newton root finder: the evaluation counts of its edge cases follow from
// the loop (f and f' at every iterate, f once more for the flag).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/foundation/newton.h"

namespace {

struct Counted {
  int function_calls = 0;
  int derivative_calls = 0;
};

struct NewtonCase {
  const char* name;
  double x0;
  double tolerance;
  std::int32_t limit;
  double expected_x;
  std::int32_t failed;
  int function_calls;
  int derivative_calls;
};

// f(x) = x^2 - 4, f'(x) = 2x.
const NewtonCase kCases[] = {
    // |f(2)| = 0: unchanged, f twice, f' once.
    {"start converged", 2.0, 1e-12, 10, 2.0, 0, 2, 1},
    // One step from 3: 3 - 5/6 = 2.1666..., |f| = 0.694 > 1e-12.
    {"limit 0 one step", 3.0, 1e-12, 0, 3.0 - 5.0 / 6.0, 1, 3, 2},
    // f'(0) = 0: no step, |f(0)| = 4 > tolerance.
    {"zero derivative", 0.0, 1e-12, 10, 0.0, 1, 2, 1},
};

TEST(NewtonSolve, EdgeCasesWithTheirEvaluationCounts) {
  for (const NewtonCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Counted counted;
    const auto f = [&counted](double x) {
      ++counted.function_calls;
      return x * x - 4.0;
    };
    const auto df = [&counted](double x) {
      ++counted.derivative_calls;
      return 2.0 * x;
    };
    const korva::NewtonResult r = korva::newton_solve(f, df, c.x0, c.tolerance, c.limit);
    EXPECT_DOUBLE_EQ(r.x, c.expected_x);
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_EQ(counted.function_calls, c.function_calls);
    EXPECT_EQ(counted.derivative_calls, c.derivative_calls);
  }
}

TEST(NewtonSolve, ConvergesQuadraticallyToTheRoot) {
  const korva::NewtonResult r =
      korva::newton_solve([](double x) { return std::cos(x) - x; },
                          [](double x) { return -std::sin(x) - 1.0; }, 1.0, 1e-14, 50);
  EXPECT_EQ(r.failed, 0);
  EXPECT_NEAR(r.x, 0.7390851332151607, 1e-15);  // the Dottie number
}

TEST(NewtonSelfTest, FindsTwo) {
  ::testing::internal::CaptureStdout();
  const double x = korva::test_newton();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NEAR(x, 2.0, 1e-12);
  EXPECT_EQ(out, std::string(" Exact solution: 2\n") + " Solution by Newtons method:" +
                     std::string(9, ' ') + "2.00000000000000\n" + " Error flag: F\n");
}

}  // namespace
