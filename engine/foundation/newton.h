// Newton's method for F(x) = 0 with a caller-supplied derivative, and its
// self-test.
#pragma once

#include <cstdint>

#include "engine/foundation/function_ref.h"

namespace korva {

using RealFunction = FunctionRef<double(double)>;

struct NewtonResult {
  double x = 0.0;           // last iterate
  std::int32_t failed = 0;  // 1: |f(x)| > tolerance at the end, 0: converged
};

// Newton from x0 until |f(x)| <= tolerance (absolute), f'(x) = 0, or after
// iteration_limit + 1 steps.  f and f' are evaluated at x0, after every
// step, and f once more at the end for the failure flag.  Failure is only
// reported through the flag; the caller decides what to do.
NewtonResult newton_solve(RealFunction function, RealFunction derivative, double x0,
                          double tolerance, std::int32_t iteration_limit);

// Self-test (no part of the system calls it): x^3 + x^2 - 12 = 0 from x = 3
// with its own loop (at most 51 steps, |f| <= 1.000000013351432e-10 or f' = 0
// ends it).  Prints the free-format lines "Exact solution: 2",
// "Solution by Newtons method:" with the solution, "Error flag:" with the
// logical |f| > 1.000000013351432e-10; returns the solution.
double test_newton();

}  // namespace korva
