#include "engine/seastate/random_directions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/newton.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/quadrature.h"
#include "engine/foundation/random_generator.h"
#include "engine/seastate/frequency_window.h"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNewtonTolerance = 1e-12;
constexpr std::int32_t kNewtonIterations = 100;
constexpr double kRelaxation = 10.0;
constexpr int kRetries = 8;
constexpr double kQuadratureTolerance = 1e-12;
constexpr double kTailLevel = 0.4624;
constexpr double kTailDecay = 3.153;
constexpr double kTailOffset = 0.05;
constexpr double kMarkerDirection = -100.0;
// A Newton iterate this far from the start direction (100 turns) has left
// every distribution: its residual is taken as NaN (a failed solve) instead
// of integrating a periodic density over an interval so long that the
// quadrature would not end.
constexpr double kFarFromStart = 200.0 * std::numbers::pi;

// Start direction and direction range of the draw for a slot.  The swell
// and windsea set-ups write neither the common theta0 nor the limits: their
// draw uses their own theta0, over theta0 +/- pi.
struct DrawGeometry {
  double start = 0.0;
  double lower = 0.0;
  double upper = 0.0;
};

DrawGeometry geometry_of(const SpreadingSlot& slot) {
  if (spreading_type_is(slot, "SWELL")) {
    return {slot.swell.theta0, slot.swell.theta0 - kPi, slot.swell.theta0 + kPi};
  }
  if (spreading_type_is(slot, "WINDSEA")) {
    return {slot.windsea.theta0, slot.windsea.theta0 - kPi, slot.windsea.theta0 + kPi};
  }
  return {slot.theta0, slot.lower_limit, slot.upper_limit};
}

// What a direction depends on, fixed when it is drawn (or, for a single
// inversion, when it is asked for).
struct DrawContext {
  explicit DrawContext(const SpreadingSlot& s)
      : slot(s), density(s), geometry(geometry_of(s)) {}
  SpreadingSlot slot;
  SpreadingEvaluator density;
  DrawGeometry geometry;
  double lower_cutoff = 0.0;
  double upper_cutoff = 0.0;
  double delta_omega = 0.0;
  // F at the start direction for a direction-only density: the same for
  // every frequency, so it is integrated once per draw.
  bool start_cdf_known = false;
  double start_cdf = 0.0;

  bool frequency_dependent() const { return slot.kind == kFrequencyDependent; }
  bool sector() const { return spreading_type_is(slot, "EWANS-SECTOR"); }
  bool ewans() const { return sector() || spreading_type_is(slot, "EWANS"); }
};

DrawContext context_of_slot_1() {
  DrawContext context(spreading_slot(1));
  context.lower_cutoff = spectrum_lower_cutoff();
  context.upper_cutoff = spectrum_upper_cutoff();
  return context;
}

// The one owner of the module's process state.
struct RandomDirectionsModule {
  RandomDirections directions;
  DirectionDrawState state;
  DrawContext context{SpreadingSlot{}};
};

RandomDirectionsModule& module() {
  static RandomDirectionsModule owner;
  return owner;
}

// D of the slot as it is now, for the draw state's frequency.
double literal_integrand(double theta) {
  if (spreading_kind() == kDirectionOnly) return spreading_density(theta);
  return spreading_density_freq(module().state.omega, theta);
}

// D of a context: the resolved evaluator, or the literal evaluators (which
// print their "not defined." line) for a name they do not know.
struct Integrand {
  const DrawContext& context;
  double operator()(double theta) const {
    return context.density.resolved() ? context.density(theta) : literal_integrand(theta);
  }
};

double integral(const Integrand& d, double a, double b) {
  return integrate_adaptive(d, a, b, kQuadratureTolerance).integral;
}

// F(theta) - u' for one frequency.  Newton's failure test evaluates F once
// more at the last iterate: the residual remembers its last value.
class Residual {
 public:
  Residual(DrawContext& context, const Integrand& d, double target)
      : context_(context), d_(d), target_(target) {}
  double operator()(double theta) {
    if (known_ && theta == last_theta_) return last_value_;
    last_theta_ = theta;
    last_value_ = std::abs(theta - context_.geometry.start) > kFarFromStart
                      ? std::numeric_limits<double>::quiet_NaN()
                      : cdf(theta) - target_;
    known_ = true;
    return last_value_;
  }

 private:
  double cdf(double theta) {
    const bool reusable = context_.density.resolved() && !context_.frequency_dependent() &&
                          theta == context_.geometry.start;
    if (!reusable) return integral(d_, context_.geometry.lower, theta);
    if (!context_.start_cdf_known) {
      context_.start_cdf = integral(d_, context_.geometry.lower, theta);
      context_.start_cdf_known = true;
    }
    return context_.start_cdf;
  }

  DrawContext& context_;
  const Integrand& d_;
  double target_;
  bool known_ = false;
  double last_theta_ = 0.0;
  double last_value_ = 0.0;
};

SectorBounds sector_bounds(const DrawContext& context, const Integrand& d) {
  SectorBounds bounds;
  const DrawGeometry& g = context.geometry;
  if (context.slot.sector_lower > g.lower) {
    bounds.f_lo = integral(d, g.lower, context.slot.sector_lower);
  }
  if (g.upper > context.slot.sector_upper) {
    bounds.f_hi = 1.0 - integral(d, context.slot.sector_upper, g.upper);
  }
  return bounds;
}

double tail_limit(double s) { return kTailLevel * std::exp(-kTailDecay * s) - kTailOffset; }

// The analytic tails of the Ewans types: the inverse of F for the leading
// term of D near either end.  False when u' lies between them.
bool ewans_tail(const DrawContext& context, double s, double u, double& theta) {
  const double r = tail_limit(s);
  const double cs = half_angle_normalisation(s);
  const double p = 1.0 / (2.0 * s + 1.0);
  if (u < r) {
    theta = context.geometry.lower + 2.0 * std::pow(0.5 * (2.0 * s + 1.0) * u / cs, p);
    return true;
  }
  if (u > 1.0 - r) {
    theta = context.geometry.upper - 2.0 * std::pow(0.5 * (2.0 * s + 1.0) * (1.0 - u) / cs, p);
    return true;
  }
  return false;
}

[[noreturn]] void report_no_solution(const DrawContext& context, const Integrand& d,
                                     double omega, double target, double s, double theta) {
  print_free(FreeLine().text("Error"));
  print_free(FreeLine().text("  w, r").real(omega).real(target));
  print_free(FreeLine().text("     s").real(s));
  print_free(FreeLine().text(" rlim1").real(tail_limit(s)));
  const double error = integral(d, context.geometry.lower, theta) - target;
  print_free(FreeLine().text(" th, error").real(theta).real(error));
  print_error("module RandDir. No solution found by Newtons method. Leaving...");
  engine_exit(kFatalExitStatus);
}

// The direction of probability u at frequency omega.
double solve_direction(DrawContext& context, double u, double omega) {
  DirectionDrawState& state = module().state;
  state.target = u;
  if (context.frequency_dependent()) {
    state.omega = omega;
    context.density.set_frequency(omega);
  }
  const Integrand d{context};
  if (context.sector()) {
    const SectorBounds bounds = sector_bounds(context, d);
    state.f_lo = bounds.f_lo;
    state.f_hi = bounds.f_hi;
    state.target = bounds.f_lo + (bounds.f_hi - bounds.f_lo) * u;
  }
  const double target = state.target;
  double s = 0.0;
  if (context.ewans()) {
    s = ewans_exponent_of(context.slot.ewans, omega);
    double theta = 0.0;
    if (ewans_tail(context, s, target, theta)) return theta;
  }

  Residual residual(context, d, target);
  const double start = context.geometry.start;
  double tolerance = kNewtonTolerance;
  // A NaN residual passes Newton's |F - u| > tolerance test: it is a
  // failure too, never a direction (the residual remembers the value at the
  // last iterate, so the check costs nothing).
  const auto solve = [&] {
    NewtonResult r = newton_solve(residual, d, start, tolerance, kNewtonIterations);
    if (!std::isfinite(residual(r.x))) r.failed = 1;
    return r;
  };
  NewtonResult result = solve();
  for (int retry = 1; result.failed != 0 && retry <= kRetries; ++retry) {
    tolerance *= kRelaxation;
    result = solve();
    if (result.failed == 0) {
      print_error("Tolerance reduced in Newtons method");
      const double error = integral(d, context.geometry.lower, result.x) - target;
      print_free(FreeLine()
                     .text("Tolerance, error, direction (rad): ")
                     .real(tolerance)
                     .real(error)
                     .real(result.x));
      print_free(FreeLine());
    }
  }
  if (result.failed != 0) {
    if (context.frequency_dependent() &&
        (omega < context.lower_cutoff || omega > context.upper_cutoff)) {
      return kMarkerDirection;
    }
    report_no_solution(context, d, omega, target, s, result.x);
  }
  return result.x;
}

void solve_frequency(RandomDirectionsModule& m, std::size_t index) {
  const double omega = static_cast<double>(index + 1) * m.context.delta_omega;
  m.directions.directions[index] =
      solve_direction(m.context, m.directions.probabilities[index], omega);
  m.directions.solved[index] = 1;
}

}  // namespace

const RandomDirections& random_directions() { return module().directions; }

const DirectionDrawState& direction_draw_state() { return module().state; }

void reset_random_directions_for_testing() { module() = RandomDirectionsModule{}; }

void draw_wave_directions(std::int32_t skip, std::int32_t nfreq, double delta_omega) {
  RandomDirectionsModule& m = module();
  m.state.delta_omega = delta_omega;
  const bool long_crested = is_long_crested();
  const double theta0 = mean_wave_direction();
  m.context = context_of_slot_1();
  m.context.delta_omega = delta_omega;

  RandomDirections& r = m.directions;
  r.count = std::max<std::int32_t>(nfreq, 0);
  const auto n = static_cast<std::size_t>(r.count);
  if (r.directions.size() < n) {
    r.directions.resize(n);
    r.probabilities.resize(n);
    r.solved.resize(n);
  }
  RandomGenerator& generator = process_random_generator();
  if (skip > 0) generator.discard(skip);
  for (std::size_t i = 0; i < n; ++i) {
    r.probabilities[i] = generator.uniform();
    if (long_crested) r.directions[i] = theta0;
    r.solved[i] = long_crested ? 1 : 0;
  }
  // A density only the literal evaluators handle (they print as they go)
  // is inverted at once, as the slot is now.
  if (!long_crested && !m.context.density.resolved()) {
    for (std::size_t i = 0; i < n; ++i) solve_frequency(m, i);
  }
}

double get_component_direction(std::int32_t i) {
  RandomDirectionsModule& m = module();
  if (i < 1 || i > m.directions.count) {
    stop_with_error("Wave direction " + std::to_string(i) + " asked for; the directions drawn are 1 to " +
                    std::to_string(m.directions.count));
  }
  const auto index = static_cast<std::size_t>(i - 1);
  if (m.directions.solved[index] == 0) solve_frequency(m, index);
  return m.directions.directions[index];
}

double invert_spreading_cdf(double u, double omega) {
  DrawContext context = context_of_slot_1();
  return solve_direction(context, u, omega);
}

SectorBounds sector_cdf_bounds() {
  DrawContext context = context_of_slot_1();
  context.density.set_frequency(module().state.omega);
  return sector_bounds(context, Integrand{context});
}

double spreading_integrand(double theta) { return literal_integrand(theta); }

double spreading_cdf_residual(double theta) {
  const double lower = geometry_of(spreading_slot(1)).lower;
  return integrate_adaptive(literal_integrand, lower, theta, kQuadratureTolerance).integral -
         module().state.target;
}

void test_random_directions() {
  constexpr std::array<double, 7> kProbabilities = {1e-05, 0.0001, 0.1, 0.5,
                                                    0.9,   0.9999, 0.99999};
  print_free(FreeLine().text("Test routine for module RandDir"));
  const double delta_omega = module().state.delta_omega;
  for (std::size_t i = 0; i < kProbabilities.size(); ++i) {
    const double omega = static_cast<double>(i + 1) * delta_omega;
    const double theta = invert_spreading_cdf(kProbabilities[i], omega);
    std::string line = "Prob = ";
    append_fixed(line, kProbabilities[i], 15, 5);
    line += "  dir = ";
    append_fixed(line, theta, 15, 5);
    write_line(line);
  }
}

}  // namespace korva
