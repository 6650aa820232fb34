// The gamma function of the parametric spectra with its limits and its
// error reports, the Chebyshev-series tools and the machine constants.
// Every error the family detects stops the run: recovery stays off, so an
// error of level 1 stops just as one of level 2.  A report is two lines on
// standard output (" ERROR    n IN " and "+", fourteen blanks, the message)
// followed by the engine stop with status 1.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korva {

// Gamma(x).  Stops for x = 0, a negative integer, x above the overflow limit
// (about 171.624), x below the underflow limit (about -170.577), x so near 0
// that 1/x overflows, x too near a negative integer (relative distance below
// sqrt(D1MACH(4))) and NaN.
double DGAMMA(double x);

// ln Gamma(x) - ((x - 0.5) ln x - x + ln sqrt(2 pi)) for x >= 10; stops
// below 10 and where the correction underflows (x > 1/(12 D1MACH(1))).
double D9LGMC(double x);

// Chebyshev series sum_{k<n} c_k T_k(x) by Clenshaw's recurrence, with the
// first coefficient counted half (c_0/2 + c_1 T_1(x) + ...).  Preconditions
// checked with a stop: 1 <= n <= 1000, n <= coefficients.size(),
// |x| <= 1.1.
double DCSEVL(double x, std::span<const double> coefficients, std::int32_t n);

// Fewest leading terms of a Chebyshev series whose dropped coefficients sum
// in magnitude to at most eta (at least 1).  Stops for n < 1 (or n larger
// than the table) and when even the last term alone exceeds eta.
std::int32_t INITDS(std::span<const double> coefficients, std::int32_t n, float eta);

// The argument range in which Gamma neither overflows nor underflows:
// xmax where Gamma reaches D1MACH(2), xmin where the least |Gamma| near a
// negative argument, pi / Gamma(1 - x), reaches D1MACH(1).
void D9GAML(double& xmin, double& xmax);

// Double-precision machine constants, i = 1..5: smallest normal, largest,
// 2^-53, 2^-52, log10 2.  Another index prints its line and stops.
double D1MACH(std::int32_t i);

// Integer machine constants, i = 1..16 (units, integer and floating-point
// digits and exponent limits).  Another index prints its line and stops.
std::int32_t I1MACH(std::int32_t i);

// Records error `error_number` of `level` (1 or 2) with the first
// `message_length` characters of `message`, prints the two report lines
// and stops (recovery is off).
[[noreturn]] void SETERR(std::string_view message, std::int32_t message_length,
                         std::int32_t error_number, std::int32_t level);

// The error number last recorded by SETERR (0 before any error).
std::int32_t last_gamma_family_error();

}  // namespace korva
