#include "engine/foundation/numeric.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"

namespace korva {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Result of gamma_function at poles, on overflow and for arguments too small
// to invert; callers test for it as a flag.
constexpr double kGammaFlag = 1.79e308;
constexpr double kGammaBig = 171.624;       // largest argument that does not overflow
constexpr double kGammaTiny = 2.22e-16;     // below this, gamma(y) = 1/y
constexpr double kGammaMinInv = 2.23e-308;  // smallest y with 1/y finite
constexpr double kLnSqrtTwoPi = 0.9189385332046728;

// Rational approximation of gamma(1 + z) on [0, 1): numerator without its
// constant term, and the monic denominator, highest-order terms first.
constexpr std::array<double, 8> kGammaNum = {
    -1.716185138865495,  24.76565080557592,   -379.80425647094563,
    629.3311553128184,   866.9662027904133,   -31451.272968848367,
    -36144.413418691176, 66456.14382024054};
constexpr std::array<double, 8> kGammaDen = {
    -30.840230011973897, 315.35062697960416, -1015.1563674902192,
    -3107.771671572311,  22538.11842098015,  4755.846277527881,
    -134659.9598649693,  -115132.25967555349};
// Stirling correction series in powers of 1/y^2; the first is the
// highest-order term, the last (1/12) ends up divided by y.
constexpr std::array<double, 7> kStirling = {
    0.0057083835261,         -0.001910444077728,
    0.00084171387781295,     -0.0005952379913043012,
    0.0007936507935003503,   -0.0027777777777776816,
    0.08333333333333333};

// gamma(y) for kGammaTiny <= y < 12: reduce to 1 + z with z in [0, 1),
// evaluate the rational form, then undo the reduction.
double gamma_below_twelve(double y) {
  const double y_start = y;
  double z = 0.0;
  int steps = 0;
  if (y < 1.0) {
    z = y;
    y += 1.0;
  } else {
    steps = static_cast<int>(y) - 1;
    y -= static_cast<double>(steps);
    z = y - 1.0;
  }
  double num = 0.0;
  double den = 1.0;
  for (std::size_t i = 0; i < kGammaNum.size(); ++i) {
    num = (num + kGammaNum[i]) * z;
    den = den * z + kGammaDen[i];
  }
  double result = num / den + 1.0;
  if (y_start < y) {
    result /= y_start;
  } else if (y_start > y) {
    for (int i = 0; i < steps; ++i) {
      result *= y;
      y += 1.0;
    }
  }
  return result;
}

}  // namespace

double stirling_correction(double y) {
  const double ysq = y * y;
  double sum = kStirling[0];
  for (std::size_t i = 1; i < kStirling.size(); ++i) {
    sum = sum / ysq + kStirling[i];
  }
  return sum / y;
}

namespace {

// ln gamma(y) for y >= 12 by the Stirling series.
double log_gamma_stirling(double y) {
  const double sum = stirling_correction(y) - y + kLnSqrtTwoPi;
  return sum + (y - 0.5) * std::log(y);
}

}  // namespace

double interpolate_linear(double x, double x1, double x2, double y1,
                          double y2) {
  if (x1 == x2) {
    return y1;
  }
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

double central_difference(double y_before, double y_after, double dt) {
  return (y_after - y_before) / (2.0 * dt);
}

double interpolate_table(std::span<const double> x, std::span<const double> y,
                         double at) {
  if (x.size() != y.size()) {
    print_error("INTERPOLATE_TABLE: x and y tables differ in length");
    engine_exit(kFatalExitStatus);
  }
  const std::size_t n = x.size();
  if (std::isnan(at)) {
    return at;
  }
  if (n == 0 || at < x.front() || at > x.back()) {
    return 0.0;
  }
  if (at == x.back()) {
    return y.back();
  }
  // Nearest entry; the lower index wins a tie.
  std::size_t nearest = 0;
  double best = std::abs(at - x[0]);
  for (std::size_t i = 1; i < n; ++i) {
    const double distance = std::abs(at - x[i]);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  std::size_t l = (x[nearest] > at && nearest > 0) ? nearest - 1 : nearest;
  // Repeated abscissae would leave an interval of zero width: step on to
  // the last entry at or below `at`.  Strictly ascending tables never move.
  while (l + 2 < n && x[l + 1] <= at) {
    ++l;
  }
  if (l + 1 >= n) {
    return 0.0;  // only for a table that is not ascending
  }
  const double slope = (y[l + 1] - y[l]) / (x[l + 1] - x[l]);
  return slope * at + (y[l] - x[l] * slope);
}

void wrap_angle(double& angle) {
  const double turns = std::floor(angle / kTwoPi);
  constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
  if (turns >= kIntMin && turns <= kIntMax) {
    const auto k = static_cast<std::int32_t>(turns);
    angle -= kTwoPi * k;
  } else {
    // Too many turns for a 4-byte count (or not finite): exact remainder.
    angle = std::fmod(angle, kTwoPi);
  }
  // Rounding can leave the result just below 0 or at 2 pi itself.
  if (angle < 0.0) {
    angle += kTwoPi;
  }
  if (angle >= kTwoPi) {
    angle -= kTwoPi;
  }
}

std::complex<double> conjugate(std::complex<double> z) {
  return {z.real(), -z.imag()};
}

double coth(double x) { return 1.0 / std::tanh(x); }

double factorial(std::int32_t n) {
  double result = 1.0;
  for (std::int32_t i = 2; i <= n && std::isfinite(result); ++i) {
    result *= static_cast<double>(i);
  }
  return result;
}

double odd_factorial(std::int32_t n) {
  double result = 1.0;
  for (std::int32_t i = 1; i <= n && std::isfinite(result); ++i) {
    result *= 2.0 * static_cast<double>(i) - 1.0;
  }
  return result;
}

double gamma_half_integer(std::int32_t n) {
  // Below 0 the product form does not hold, and above 127 the
  // single-precision power of two overflows: use the full gamma function.
  if (n < 0 || n > 127) {
    return gamma_function(static_cast<double>(n) + 0.5);
  }
  const auto power = static_cast<double>(std::ldexp(1.0f, n));
  return kSqrtPi * odd_factorial(n) / power;
}

double gamma_function(double x) {
  if (std::isnan(x)) {
    return x;
  }
  bool negative_sign = false;
  bool reflected = false;
  double reflection = 1.0;
  double y = x;
  if (y <= 0.0) {
    y = -x;
    const double whole = std::trunc(y);
    const double fraction = y - whole;
    if (fraction == 0.0 || std::isinf(y)) {
      return kGammaFlag;  // zero, a negative integer or minus infinity
    }
    negative_sign = whole != std::trunc(whole * 0.5) * 2.0;
    reflection = -std::numbers::pi / std::sin(std::numbers::pi * fraction);
    reflected = true;
    y += 1.0;
  }

  double result = 0.0;
  if (y < kGammaTiny) {
    if (y < kGammaMinInv) {
      return kGammaFlag;
    }
    result = 1.0 / y;
  } else if (y < 12.0) {
    result = gamma_below_twelve(y);
  } else if (y <= kGammaBig) {
    result = std::exp(log_gamma_stirling(y));
  } else if (!reflected) {
    return kGammaFlag;
  } else {
    // Far left of zero gamma underflows rather than overflows: divide the
    // reflection factor in two halves so that the quotient stays finite.
    const double half = std::exp(0.5 * log_gamma_stirling(y));
    result = reflection / half / half;
    return negative_sign ? -result : result;
  }

  if (negative_sign) {
    result = -result;
  }
  if (reflected) {
    result = reflection / result;
  }
  return result;
}

}  // namespace korva
