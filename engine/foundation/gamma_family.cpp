#include "engine/foundation/gamma_family.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/numeric.h"
#include "engine/foundation/process_exit.h"

namespace korva {

namespace {

constexpr double kLnSqrtTwoPi = 0.9189385332046728;
// Below this the core's reduction would divide by an argument whose
// reciprocal it flags; 1/x is Gamma(x) to rounding there.
constexpr double kCoreSmallest = 2.23e-308;
constexpr std::size_t kMessageColumns = 72;

// Error state of the family: the last error number.  Process state; the
// recovery mode is fixed off, so nothing else is kept.
std::int32_t& last_error() {
  static std::int32_t error = 0;
  return error;
}

struct GammaLimits {
  double xmin;
  double xmax;
  double dxrel;  // relative distance to a negative integer still accepted
};

// Fixed on first use and kept for the life of the library.
const GammaLimits& gamma_limits() {
  static const GammaLimits limits = [] {
    GammaLimits l{};
    D9GAML(l.xmin, l.xmax);
    l.dxrel = std::sqrt(D1MACH(4));
    return l;
  }();
  return limits;
}

[[noreturn]] void report(std::string_view message, std::int32_t error, std::int32_t level) {
  SETERR(message, static_cast<std::int32_t>(message.size()), error, level);
}

// ln Gamma(y) for y >= 10 by the Stirling form with its correction.
double log_gamma_large(double y) {
  return (y - 0.5) * std::log(y) - y + kLnSqrtTwoPi + D9LGMC(y);
}

// The largest y in [lo, hi] with ln Gamma(y) <= target, by bisection to the
// last bit; false when [lo, hi] does not bracket the target.
bool solve_log_gamma(double target, double lo, double hi, double& y) {
  if (!(log_gamma_large(lo) <= target && log_gamma_large(hi) > target)) return false;
  for (;;) {
    const double mid = lo + 0.5 * (hi - lo);
    if (mid <= lo || mid >= hi) break;
    (log_gamma_large(mid) <= target ? lo : hi) = mid;
  }
  y = lo;
  return true;
}

// sin(pi y) with the whole turns taken out exactly first.
double sin_pi(double y) {
  const double whole = std::trunc(y);
  const double s = std::sin(std::numbers::pi * (y - whole));
  return std::fmod(whole, 2.0) == 0.0 ? s : -s;
}

// Gamma(x) for -10 <= x < 0, not an integer: Gamma(1 + y) of the fractional
// part y, divided by the steps x, x + 1, ..., x + m - 1 down to it.  Near a
// pole the last step is y itself, exact, so no precision goes to a sine of a
// small difference as in the reflection form.
double gamma_negative_by_steps(double x) {
  const double whole = std::floor(x);
  // Exact for x <= -0.5 (x and whole lie within a factor 2); above it the
  // rounding of x + 1 stays next to 1 and costs nothing.
  const double fraction = x - whole;
  double value = gamma_function(1.0 + fraction);
  const auto steps = static_cast<int>(1.0 - whole);
  for (int i = 0; i < steps; ++i) value /= x + static_cast<double>(i);
  return value;
}

void check_gamma_argument(double x) {
  if (std::isnan(x)) {
    print_error("DGAMMA: the argument is not a number");
    engine_exit(kFatalExitStatus);
  }
  if (x == 0.0) report("DGAMMA  X IS 0", 4, 2);
  if (x < 0.0 && x == std::trunc(x)) report("DGAMMA  X IS A NEGATIVE INTEGER", 4, 2);
  const GammaLimits& limits = gamma_limits();
  if (x > limits.xmax || std::fabs(x) < 1.0 / D1MACH(2)) {
    report("DGAMMA  X SO BIG GAMMA OVERFLOWS", 3, 2);
  }
  if (x < limits.xmin) report("DGAMMA  X SO SMALL GAMMA UNDERFLOWS", 2, 1);
  if (x < 0.0) {
    const double nearest = std::min(std::round(x), -1.0);
    if (std::fabs((x - nearest) / x) < limits.dxrel) {
      report(std::fabs(x) <= 10.0
                 ? "DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER"
                 : "DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE INTEGER",
             1, 1);
    }
  }
}

}  // namespace

double DGAMMA(double x) {
  check_gamma_argument(x);
  const double y = std::fabs(x);
  if (y <= 10.0) {
    if (x < 0.0) return gamma_negative_by_steps(x);
    return x < kCoreSmallest ? 1.0 / x : gamma_function(x);
  }
  const double value = std::exp(log_gamma_large(y));
  if (x > 0.0) return value;
  return -std::numbers::pi / (y * sin_pi(y) * value);
}

double D9LGMC(double x) {
  if (!(x >= 10.0)) report("D9LGMC  X MUST BE GE 10", 1, 2);
  if (x >= 1.0 / (12.0 * D1MACH(1))) report("D9LGMC  X SO BIG D9LGMC UNDERFLOWS", 2, 1);
  return stirling_correction(x);
}

double DCSEVL(double x, std::span<const double> coefficients, std::int32_t n) {
  if (n <= 0) report("DCSEVL  NUMBER OF TERMS LE 0", 2, 2);
  if (n > 1000) report("DCSEVL  NUMBER OF TERMS GT 1000", 3, 2);
  if (static_cast<std::size_t>(n) > coefficients.size()) {
    print_error("DCSEVL: more terms asked for than the series has");
    engine_exit(kFatalExitStatus);
  }
  if (!(std::fabs(x) <= 1.1)) report("DCSEVL  X OUTSIDE (-1,+1)", 1, 1);
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  const double twox = 2.0 * x;
  for (std::int32_t i = n - 1; i >= 0; --i) {
    b2 = b1;
    b1 = b0;
    b0 = twox * b1 - b2 + coefficients[static_cast<std::size_t>(i)];
  }
  return 0.5 * (b0 - b2);
}

std::int32_t INITDS(std::span<const double> coefficients, std::int32_t n, float eta) {
  if (n < 1) report("INITDS  NUMBER OF COEFFICIENTS LT 1", 2, 2);
  if (static_cast<std::size_t>(n) > coefficients.size()) {
    print_error("INITDS: more coefficients asked for than the series has");
    engine_exit(kFatalExitStatus);
  }
  float dropped = 0.0f;
  std::int32_t terms = 1;
  for (std::int32_t i = n; i >= 1; --i) {
    dropped += static_cast<float>(std::fabs(coefficients[static_cast<std::size_t>(i - 1)]));
    if (dropped > eta) {
      terms = i;
      break;
    }
  }
  if (terms == n && dropped > eta) report("INITDS  ETA MAY BE TOO SMALL", 1, 2);
  return terms;
}

void D9GAML(double& xmin, double& xmax) {
  double y = 0.0;
  if (!solve_log_gamma(std::log(D1MACH(2)), 10.0, 200.0, y)) {
    report("D9GAML  UNABLE TO FIND XMAX", 2, 2);
  }
  xmax = y;
  if (!solve_log_gamma(std::log(std::numbers::pi) - std::log(D1MACH(1)), 10.0, 200.0, y)) {
    report("D9GAML  UNABLE TO FIND XMIN", 1, 2);
  }
  xmin = 1.0 - y;
}

double D1MACH(std::int32_t i) {
  static constexpr std::array<double, 5> kConstants = {
      std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
      std::numeric_limits<double>::epsilon() / 2.0, std::numeric_limits<double>::epsilon(),
      0.30102999566398120};
  if (i < 1 || i > 5) {
    print_free(FreeLine().text("D1MACH(I): I =").integer(i).text(" is out of bounds."));
    engine_exit(kFatalExitStatus);
  }
  return kConstants[static_cast<std::size_t>(i - 1)];
}

std::int32_t I1MACH(std::int32_t i) {
  static constexpr std::array<std::int32_t, 16> kConstants = {
      5, 6, 7, 6, 32, 4, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  if (i < 1 || i > 16) {
    print_free(FreeLine().text("I1MACH(I): I =").integer(i).text(" is out of bounds."));
    engine_exit(kFatalExitStatus);
  }
  return kConstants[static_cast<std::size_t>(i - 1)];
}

void SETERR(std::string_view message, std::int32_t message_length, std::int32_t error_number,
            std::int32_t level) {
  (void)level;  // recovery is off: both levels stop
  last_error() = error_number;
  const std::size_t length =
      std::min({message.size(), kMessageColumns,
                static_cast<std::size_t>(std::max<std::int32_t>(message_length, 0))});
  // The message goes out in groups of four characters, the last one padded.
  std::string text(message.substr(0, length));
  text.resize((text.size() + 3) / 4 * 4, ' ');
  write_line(" ERROR " + format_integer(error_number, 4) + " IN ");
  write_line("+              " + text);
  engine_exit(kFatalExitStatus);
}

std::int32_t last_gamma_family_error() { return last_error(); }

}  // namespace korva
