// Adaptive Newton-Cotes quadrature of smooth one-dimensional integrands over
// finite intervals, with complex counterparts, a form for an integrable
// singularity and Romberg integrators.
//
// Panel step (every adaptive form): S3 (Simpson on the two half-panels) and
// S5 (Boole) from the five panel values; accepted when tolerance > |S5 - S3|;
// otherwise four more values give S9 (nine-point Newton-Cotes), accepted when
// |S9 - S5| < tolerance; otherwise the panel is halved, each half with half
// the tolerance.  A split panel costs four new evaluations: the values are
// handed to its halves.  The tolerance is absolute, on the whole interval.
// A signed width is allowed: b < a gives the negative of the integral over
// [b, a]; a = b gives 0 after 5 evaluations.
#pragma once

#include <complex>
#include <cstdint>

#include "engine/foundation/function_ref.h"

namespace korva {

using RealIntegrand = FunctionRef<double(double)>;
using ComplexIntegrand = FunctionRef<std::complex<double>(double)>;

// Result of an adaptive integration.  `error_estimate` is the sum of the
// accepted panels' rule differences; `evaluations` counts integrand calls.
struct Quadrature {
  double integral = 0.0;
  double error_estimate = 0.0;
  std::int32_t evaluations = 0;
};

// Complex form: the panel tests use the larger of the real and imaginary
// differences; the estimate sums the real and imaginary differences apart.
struct ComplexQuadrature {
  std::complex<double> integral{};
  std::complex<double> error_estimate{};
  std::int32_t evaluations = 0;
};

// Deepest subdivision level of the explicit-stack forms; a panel at this
// level that fails both tests stops the run.
inline constexpr std::int32_t kQuadratureMaxLevel = 20;

// Recursive form, re-entrant: the integrand may itself call it (the random
// directions nest two levels).  Left halves are completed before right ones.
// Never stops: besides the two tests a panel is also accepted when |S9 - S5|
// is not finite or not above the panel's rounding level (2 eps |h| times the
// sum of its nine |values|), or at depth 50, so a tolerance of 0 or below
// the integrand's rounding noise, or a NaN integrand, ends instead of
// recursing without bound.  These fire only below the rounding level.
Quadrature integrate_adaptive(RealIntegrand f, double a, double b, double tolerance);
ComplexQuadrature integrate_adaptive_complex(ComplexIntegrand f, double a, double b,
                                             double tolerance);

// Explicit-stack forms of at most 20 levels (right halves first).  A panel
// at level 20 that fails both tests prints "Error detected in: <NAME>",
// "To many subdivisions of integration domain!!", "Adjust maxlev = " 20 and
// stops with status 1 (so does a tolerance of 0).
Quadrature INTEGRATE_ANCS_REAL(RealIntegrand f, double a, double b, double tolerance);
ComplexQuadrature INTEGRATE_ANCS_COMPLEX(ComplexIntegrand f, double a, double b, double tolerance);

// Integrable singularity at x0 inside [lower, upper]: x = x0 + t^3, t from
// -cbrt(x0 - lower) to cbrt(upper - x0), panel values t^2 f(x0 + t^3), rule
// values times 3.  Explicit 20-level stack as above.
Quadrature INTEGRATE_ANCSNP_REAL(RealIntegrand f, double lower, double upper, double x0,
                                 double tolerance);
ComplexQuadrature INTEGRATE_ANCSNP_COMPLEX(ComplexIntegrand f, double lower, double upper,
                                           double x0, double tolerance);

// Default relative tolerance of the Romberg forms (2^-52).
inline constexpr double kRombergDefaultTolerance = 2.220446049250313e-16;

// Romberg result.  status 0: converged (|R| tolerance > |change of R|);
// status -1: the extrapolation index reached 13 without convergence, the
// last extrapolated value is returned and rows_used is reported as 15.
// error_estimate is the last change of the extrapolated value.
struct Romberg {
  double integral = 0.0;
  double error_estimate = 0.0;
  std::int32_t rows_used = 0;
  std::int32_t evaluations = 0;
  std::int32_t status = 0;
};
struct ComplexRomberg {
  std::complex<double> integral{};
  std::complex<double> error_estimate{};
  std::int32_t rows_used = 0;
  std::int32_t evaluations = 0;
  std::int32_t status = 0;
};

// Trapezoid sums with step halving (row 1: the one-panel trapezoid) and
// Richardson extrapolation, factors 4^k/(4^k - 1) and -1/(4^k - 1).
// relative_tolerance > 0.
Romberg romberg_real(RealIntegrand f, double a, double b,
                     double relative_tolerance = kRombergDefaultTolerance);
// Complex: converged only when both parts pass the relative test.
ComplexRomberg romberg_complex(ComplexIntegrand f, double a, double b,
                               double relative_tolerance = kRombergDefaultTolerance);
// Complex with a fixed number of halvings (levels >= 0): no tolerance, no
// status; the fully extrapolated value of the last row.
std::complex<double> romberg_complex_levels(ComplexIntegrand f, double a, double b,
                                            std::int32_t levels);

}  // namespace korva
