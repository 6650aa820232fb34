/*
 * Newton root finding that judges success by the residual at the last iterate, plus a self-test
 * that runs its own loop on a fixed cubic and so does not exercise newton_solve.
 */
#include "engine/foundation/newton.h"

#include <cmath>

#include "engine/foundation/free_format.h"

namespace korva {

NewtonResult newton_solve(RealFunction function, RealFunction derivative, double x0,
                          double tolerance, std::int32_t iteration_limit) {
  double x = x0;
  double fx = function(x);
  double dx = derivative(x);
  if (std::fabs(fx) > tolerance) {
    // A limit of 0 still allows one step and a negative limit none; the dx test keeps the division
    // below from dividing by zero.
    for (std::int32_t k = 0; k <= iteration_limit && dx != 0.0;) {
      x -= fx / dx;
      ++k;
      fx = function(x);
      dx = derivative(x);
      if (std::fabs(fx) <= tolerance) break;
    }
  }
  return {x, std::fabs(function(x)) > tolerance ? 1 : 0};
}

namespace {

constexpr double kSelfTestTolerance = 1.000000013351432e-10;  // 1e-10 in single precision
constexpr int kSelfTestSteps = 51;

}  // namespace

double test_newton() {
  const auto f = [](double x) { return x * x * x + x * x - 12.0; };
  const auto df = [](double x) { return 3.0 * x * x + 2.0 * x; };
  double x = 3.0;
  for (int step = 0; step < kSelfTestSteps; ++step) {
    const double fx = f(x);
    const double dx = df(x);
    if (std::fabs(fx) <= kSelfTestTolerance || dx == 0.0) break;
    // The first step has f(3) = 24 and f'(3) = 33, so x moves to about 2.273.
    x -= fx / dx;
  }
  print_free(FreeLine().text("Exact solution: 2"));
  print_free(FreeLine().text("Solution by Newtons method:").real(x));
  print_free(FreeLine().text("Error flag:").logical(std::fabs(f(x)) > kSelfTestTolerance));
  return x;
}

}  // namespace korva
