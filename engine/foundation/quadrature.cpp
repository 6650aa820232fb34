#include "engine/foundation/quadrature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/foundation/free_format.h"
#include "engine/foundation/process_exit.h"

namespace korva {

namespace {

// Rule weights as stored constants.
constexpr double kBoole7 = 0.07777777777777778;
constexpr double kBoole32 = 0.35555555555555557;
constexpr double kBoole12 = 0.13333333333333333;
constexpr double kNc989 = 0.03488536155202822;
constexpr double kNc5888 = 0.20768959435626103;
constexpr double kNc928 = -0.0327336860670194;
constexpr double kNc10496 = 0.37022927689594354;
constexpr double kNc4540 = -0.16014109347442682;

// Depth at which the recursive form accepts a panel whatever its tests.
constexpr int kRecursiveDepthLimit = 50;

// Real and complex values share the panel logic; a "difference" is the
// quantity tested (the larger part for complex) and the quantity summed
// into the error estimate (parts apart for complex).
double test_size(double d) { return std::fabs(d); }
double test_size(std::complex<double> d) {
  return std::max(std::fabs(d.real()), std::fabs(d.imag()));
}
double error_part(double d) { return std::fabs(d); }
std::complex<double> error_part(std::complex<double> d) {
  return {std::fabs(d.real()), std::fabs(d.imag())};
}
double magnitude(double v) { return std::fabs(v); }
double magnitude(std::complex<double> v) { return std::abs(v); }

// One panel: its ends, five values at a, a+h/4, a+h/2, a+3h/4, b, and its
// tolerance.
template <class T>
struct Panel {
  double a = 0.0;
  double b = 0.0;
  double tolerance = 0.0;
  std::array<T, 5> f{};
};

template <class T>
struct Sums {
  T integral{};
  T error{};
  std::int32_t evaluations = 0;
};

// Evaluates the panel function (the integrand, or its substituted form).
template <class T, class Fn>
Panel<T> first_panel(const Fn& fn, double a, double b, double tolerance) {
  const double h = b - a;
  Panel<T> panel{a, b, tolerance, {}};
  panel.f[0] = fn(a);
  panel.f[1] = fn(a + 0.25 * h);
  panel.f[2] = fn(a + 0.5 * h);
  panel.f[3] = fn(a + 0.75 * h);
  panel.f[4] = fn(b);
  return panel;
}

template <class T>
T simpson(const Panel<T>& p, double h) {
  return h * (p.f[0] + 4.0 * p.f[2] + p.f[4]) / 6.0;
}

template <class T>
T boole(const Panel<T>& p, double h) {
  return h * (kBoole7 * (p.f[0] + p.f[4]) + kBoole32 * (p.f[1] + p.f[3]) + kBoole12 * p.f[2]);
}

template <class T>
T newton_cotes9(const Panel<T>& p, const std::array<T, 4>& g, double h) {
  return h * (kNc989 * (p.f[0] + p.f[4]) + kNc5888 * (g[0] + g[3]) + kNc928 * (p.f[1] + p.f[3]) +
              kNc10496 * (g[1] + g[2]) + kNc4540 * p.f[2]);
}

// What the panel step decided.
enum class Step { kAccepted, kSplit };

// Runs tests 1 and 2 of the panel step.  On acceptance adds the rule value
// and its difference to `sums`; otherwise fills the two halves.  `scale`
// multiplies the rule values (3 for the substituted forms).  `accept_any`
// lets the caller add its own acceptance after both tests failed.
template <class T, class Fn, class Accept>
Step panel_step(const Fn& fn, const Panel<T>& p, double scale, Sums<T>& sums, Panel<T>& left,
                Panel<T>& right, Accept&& accept_any) {
  const double h = p.b - p.a;
  const T s5 = scale * boole(p, h);
  const T d1 = s5 - scale * simpson(p, h);
  if (p.tolerance > test_size(d1)) {
    sums.integral += s5;
    sums.error += error_part(d1);
    return Step::kAccepted;
  }
  const std::array<T, 4> g{fn(p.a + 0.125 * h), fn(p.a + 0.375 * h), fn(p.a + 0.625 * h),
                           fn(p.a + 0.875 * h)};
  sums.evaluations += 4;
  const T s9 = scale * newton_cotes9(p, g, h);
  const T d2 = s9 - s5;
  if (test_size(d2) < p.tolerance || accept_any(p, g, h, test_size(d2))) {
    sums.integral += s9;
    sums.error += error_part(d2);
    return Step::kAccepted;
  }
  const double m = p.a + 0.5 * h;
  left = Panel<T>{p.a, m, 0.5 * p.tolerance, {p.f[0], g[0], p.f[1], g[1], p.f[2]}};
  right = Panel<T>{m, p.b, 0.5 * p.tolerance, {p.f[2], g[2], p.f[3], g[3], p.f[4]}};
  return Step::kSplit;
}

// True when the rule difference says nothing any more: not finite, or not
// above the rounding level of the panel's nine values.
template <class T>
bool below_rounding(const Panel<T>& p, const std::array<T, 4>& g, double h, double d2) {
  if (!std::isfinite(d2)) return true;
  double sum = 0.0;
  for (const T& v : p.f) sum += magnitude(v);
  for (const T& v : g) sum += magnitude(v);
  const double level = 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(h) * sum;
  return !(d2 > level);
}

template <class T, class Fn>
void recurse(const Fn& fn, const Panel<T>& p, int depth, Sums<T>& sums) {
  Panel<T> left;
  Panel<T> right;
  const auto bounded = [depth](const Panel<T>& panel, const std::array<T, 4>& g, double h,
                               double d2) {
    return depth >= kRecursiveDepthLimit || below_rounding(panel, g, h, d2);
  };
  if (panel_step(fn, p, 1.0, sums, left, right, bounded) == Step::kAccepted) return;
  recurse(fn, left, depth + 1, sums);
  recurse(fn, right, depth + 1, sums);
}

template <class T, class Fn>
Sums<T> recursive_form(const Fn& fn, double a, double b, double tolerance) {
  Sums<T> sums;
  sums.evaluations = 5;
  recurse(fn, first_panel<T>(fn, a, b, tolerance), 1, sums);
  return sums;
}

[[noreturn]] void too_many_subdivisions(std::string_view routine) {
  print_free(FreeLine().text("Error detected in: ").text(routine));
  print_free(FreeLine().text("To many subdivisions of integration domain!!"));
  print_free(FreeLine().text("Adjust maxlev = ").integer(kQuadratureMaxLevel));
  engine_exit(kFatalExitStatus);
}

template <class T, class Fn>
Sums<T> stack_form(const Fn& fn, double a, double b, double tolerance, double scale,
                   std::string_view routine) {
  Sums<T> sums;
  sums.evaluations = 5;
  std::array<Panel<T>, kQuadratureMaxLevel> stack;  // stack[i - 1] is level i
  stack[0] = first_panel<T>(fn, a, b, tolerance);
  int level = 1;
  const auto never = [](const Panel<T>&, const std::array<T, 4>&, double, double) { return false; };
  while (level > 0) {
    Panel<T> left;
    Panel<T> right;
    if (panel_step(fn, stack[level - 1], scale, sums, left, right, never) == Step::kAccepted) {
      --level;
      continue;
    }
    if (level == kQuadratureMaxLevel) too_many_subdivisions(routine);
    stack[level - 1] = left;
    stack[level] = right;
    ++level;
  }
  return sums;
}

// x = x0 + t^3: the panel function t^2 f(x0 + t^3) on [t_lo, t_hi].
template <class T, class F>
Sums<T> substituted_form(F f, double lower, double upper, double x0, double tolerance,
                         std::string_view routine) {
  const auto g = [&f, x0](double t) -> T { return (t * t) * f(x0 + t * t * t); };
  return stack_form<T>(g, -std::cbrt(x0 - lower), std::cbrt(upper - x0), tolerance, 3.0, routine);
}

Quadrature real_result(const Sums<double>& s) { return {s.integral, s.error, s.evaluations}; }
ComplexQuadrature complex_result(const Sums<std::complex<double>>& s) {
  return {s.integral, s.error, s.evaluations};
}

}  // namespace

Quadrature integrate_adaptive(RealIntegrand f, double a, double b, double tolerance) {
  return real_result(recursive_form<double>(f, a, b, tolerance));
}

ComplexQuadrature integrate_adaptive_complex(ComplexIntegrand f, double a, double b,
                                             double tolerance) {
  return complex_result(recursive_form<std::complex<double>>(f, a, b, tolerance));
}

Quadrature INTEGRATE_ANCS_REAL(RealIntegrand f, double a, double b, double tolerance) {
  return real_result(stack_form<double>(f, a, b, tolerance, 1.0, "INTEGRATE_ANCS_REAL"));
}

ComplexQuadrature INTEGRATE_ANCS_COMPLEX(ComplexIntegrand f, double a, double b, double tolerance) {
  return complex_result(
      stack_form<std::complex<double>>(f, a, b, tolerance, 1.0, "INTEGRATE_ANCS_COMPLEX"));
}

Quadrature INTEGRATE_ANCSNP_REAL(RealIntegrand f, double lower, double upper, double x0,
                                 double tolerance) {
  return real_result(
      substituted_form<double>(f, lower, upper, x0, tolerance, "INTEGRATE_ANCSNP_REAL"));
}

ComplexQuadrature INTEGRATE_ANCSNP_COMPLEX(ComplexIntegrand f, double lower, double upper,
                                           double x0, double tolerance) {
  return complex_result(substituted_form<std::complex<double>>(f, lower, upper, x0, tolerance,
                                                               "INTEGRATE_ANCSNP_COMPLEX"));
}

namespace {

// Last extrapolation index; the table has one more row than it.
constexpr int kRombergMaxIndex = 13;
constexpr int kRombergRowsWhenNotConverged = 15;

bool converged(double value, double change, double tolerance) {
  return std::fabs(value) * tolerance > std::fabs(change);
}
bool converged(std::complex<double> value, std::complex<double> change, double tolerance) {
  return converged(value.real(), change.real(), tolerance) &&
         converged(value.imag(), change.imag(), tolerance);
}

// Row i (0-based) of the trapezoid sums from row i - 1: the step halves and
// the new midpoints are added.
template <class T, class F>
T next_trapezoid(const F& f, double a, double h_new, std::int32_t new_points, T previous,
                 std::int32_t& evaluations) {
  T sum{};
  for (std::int32_t j = 0; j < new_points; ++j) {
    sum += f(a + (2 * j + 1) * h_new);
  }
  evaluations += new_points;
  return 0.5 * previous + h_new * sum;
}

// Extrapolates row `row` in place: r[k] from r[k - 1] of this row and the
// previous row's `previous[k - 1]`.
template <class T>
void extrapolate(std::array<T, kRombergMaxIndex + 1>& row,
                 const std::array<T, kRombergMaxIndex + 1>& previous, int last_index) {
  double four_k = 1.0;
  for (int k = 1; k <= last_index; ++k) {
    four_k *= 4.0;
    row[k] = four_k / (four_k - 1.0) * row[k - 1] - 1.0 / (four_k - 1.0) * previous[k - 1];
  }
}

template <class T, class F>
void romberg(const F& f, double a, double b, double tolerance, T& integral, T& error,
             std::int32_t& rows_used, std::int32_t& evaluations, std::int32_t& status) {
  std::array<T, kRombergMaxIndex + 1> previous{};
  std::array<T, kRombergMaxIndex + 1> row{};
  double h = b - a;
  previous[0] = 0.5 * h * (f(a) + f(b));
  evaluations = 2;
  std::int32_t new_points = 1;
  for (int i = 1; i <= kRombergMaxIndex; ++i) {
    h *= 0.5;
    row[0] = next_trapezoid(f, a, h, new_points, previous[0], evaluations);
    new_points *= 2;
    extrapolate(row, previous, i);
    integral = row[i];
    error = row[i] - previous[i - 1];
    if (converged(row[i], error, tolerance)) {
      rows_used = i + 1;
      status = 0;
      return;
    }
    previous = row;
  }
  rows_used = kRombergRowsWhenNotConverged;
  status = -1;
}

}  // namespace

Romberg romberg_real(RealIntegrand f, double a, double b, double relative_tolerance) {
  Romberg r;
  romberg<double>(f, a, b, relative_tolerance, r.integral, r.error_estimate, r.rows_used,
                  r.evaluations, r.status);
  return r;
}

ComplexRomberg romberg_complex(ComplexIntegrand f, double a, double b, double relative_tolerance) {
  ComplexRomberg r;
  romberg<std::complex<double>>(f, a, b, relative_tolerance, r.integral, r.error_estimate,
                                r.rows_used, r.evaluations, r.status);
  return r;
}

std::complex<double> romberg_complex_levels(ComplexIntegrand f, double a, double b,
                                            std::int32_t levels) {
  // One column kept in place: column[k] holds the k-times extrapolated
  // value of the latest row.
  const std::int32_t n = std::max<std::int32_t>(levels, 0);
  std::vector<std::complex<double>> column(static_cast<std::size_t>(n) + 1);
  double h = b - a;
  column[0] = 0.5 * h * (f(a) + f(b));
  std::int32_t evaluations = 2;
  std::int32_t new_points = 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    h *= 0.5;
    std::complex<double> carried = column[0];
    column[0] = next_trapezoid(f, a, h, new_points, column[0], evaluations);
    new_points *= 2;
    double four_k = 1.0;
    for (std::int32_t k = 1; k <= i; ++k) {
      four_k *= 4.0;
      const std::complex<double> old = column[k];
      column[k] = four_k / (four_k - 1.0) * column[k - 1] - 1.0 / (four_k - 1.0) * carried;
      carried = old;
    }
  }
  return column[n];
}

}  // namespace korva
