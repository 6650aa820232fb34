/*
 * Turns a flow velocity series into horizontal and vertical pipe loads in two passes over the
 * samples. The first pass finds a wake velocity by one of three methods chosen by the code and
 * adds it to the flow as the effective velocity. The second takes drag and lift from the effective
 * velocity and inertia from the flow and wake accelerations. The passes are separate because
 * smoothing and central differences need wake values from later samples. They share the
 * WakeWorkspace, which has to be reset before the half cycles are cut and the wake is computed.
 * Helpers that use one_based views count samples from 1, while the workspace vectors themselves
 * count from 0.
 */
#include "engine/solver/wake_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/foundation/numeric.h"
#include "engine/foundation/fatal_error.h"
#include "engine/solver/load_models.h"
#include "engine/solver/one_based.h"
#include "engine/solver/velocity_floor.h"

namespace korva {
namespace {

// Ratio of neighbouring wake velocities above which the wake acceleration is
// taken as 0 (a jump, not a trend); held in single precision.
constexpr double kWakeJumpRatio = double{1.1f};
// The smoothing window covers about one second of samples.  This and the
// two constants below are held in single precision (float literals widened).
constexpr double kSmoothingSpan = double{1.0001f};
// Current below which code 2, flow type 2 keeps the plain amplitude factor.
constexpr double kShapeCurrentLimit = double{0.001f};
constexpr double kWakeDecay = double{0.0111f};

// Exponent 0 gives 1. The exponents used here are 1 and 3, both odd, so the sign of the sine
// passed in survives into the wake velocity.
double power(double x, int exponent) {
  double result = 1.0;
  for (int k = 0; k < exponent; ++k) result *= x;
  return result;
}

// Values shared by all three codes. C_D_inf is not among them, so each branch of
// wake_model_coefficients has to set it, or the drag would keep a zero base value.
void set_common(WakeModelCoefficients& c) {
  c.A_D = 0.38;
  c.p_D = 1.0;
  c.k_D = -0.016;
  c.q_D = 4.0;
  c.C_L_inf = 0.8;
  c.C_W = 0.25;
}

// Polynomials in KC for the lift exponent terms and the inertia coefficient. They are not clamped,
// so k_L can turn positive: flow type 1 with roughness 1 at KC = 30 gives 9 - 7.2 - 0.46 = 1.34,
// and the lift increment then grows with distance instead of dying out.
void set_code3_fits(WakeModelCoefficients& c, std::int32_t flow_type, bool rough1,
                    double KC) {
  const double K2 = KC * KC;
  switch (flow_type) {
    case 1:
      if (rough1) {
        c.k_L = 0.01 * K2 - 0.24 * KC - 0.46;
        c.q_L = 0.15 * KC - 0.007 * K2 - 0.08;
        c.C_M = -0.01 * K2 + 0.08 * KC + 2.9;
      } else {
        c.k_L = 0.28 * KC - 0.019 * K2 - 2.02;
        c.q_L = 0.012 * K2 - 0.24 * KC + 1.91;
        c.C_M = 0.022 * K2 - 0.4 * KC + 4.5;
      }
      break;
    case 2:
      // Same lift fits as flow type 1 with roughness 1, here for every roughness; only the C_M fit
      // differs.
      c.k_L = 0.01 * K2 - 0.24 * KC - 0.46;
      c.q_L = 0.15 * KC - 0.007 * K2 - 0.08;
      c.C_M = 0.042 * K2 - 0.92 * KC + 7.24;
      break;
    case 3:
      c.k_L = rough1 ? 0.58 * KC - 0.038 * K2 - 3.87 : 0.59 * KC - 0.037 * K2 - 3.17;
      c.q_L = rough1 ? 0.063 * K2 - 0.68 * KC + 2.64 : 0.012 * K2 - 0.24 * KC + 1.91;
      c.C_M = -0.01 * K2 + 0.09 * KC + 2.85;
      break;
    // Reached only by flow type 4, because the caller turns away values outside 1 to 4 first.
    default:  // 4
      c.k_L = 0.87 * KC - 0.066 * K2 - 4.48;
      c.q_L = 0.114 * K2 - 1.49 * KC + 5.56;
      c.C_M = 0.102 * K2 - 1.33 * KC + 6.98;
      break;
  }
}

}  // namespace

std::optional<WakeModelCoefficients> wake_model_coefficients(
    std::int32_t code, std::int32_t flow_type, std::int32_t roughness, double KC_d,
    double Phi_t) {
  const bool rough1 = roughness == 1;
  WakeModelCoefficients c;
  set_common(c);
  // Tested before the codes, so that code 1, which ignores the flow type, still refuses a flow
  // type outside 1 to 4.
  if (flow_type < 1 || flow_type > 4) return std::nullopt;  // no such flow
  if (code == 1) {  // one set for every flow type
    c.alpha = 0.5;
    c.beta = 0.5;
    c.C_D_inf = rough1 ? 0.7 : 1.1;
    c.A_L = rough1 ? 8.75 : 9.8;
    c.p_L = 0.65;
    c.k_L = -1.0;
    c.q_L = rough1 ? 1.0 : 1.2;
    c.C_M = 2.5;
    return c;
  }
  if (code == 2 && (flow_type == 1 || flow_type == 2)) {
    c.C_D_inf = rough1 ? 0.7 : 1.1;
    c.p_L = 0.95;
    c.C_M = 2.5;
    c.erf_factor = 0.95;
    if (flow_type == 1) {
      c.A_L = 8.5;
      c.k_L = -0.95;
      c.q_L = 1.45;
      // The phase fit is held in single precision (float literals widened).
      c.c_2 = double{0.0296f};
      c.c_1 = double{-2.0607f};
      c.c_0 = double{188.29f};
      // Phase in degrees, shifted one for one by the distance of Phi_t from 110. With KC_d = 20
      // and Phi_t = 110 it is 11.84 - 41.21 + 188.29 = 158.9.
      c.phi = c.c_2 * KC_d * KC_d + c.c_1 * KC_d + c.c_0 + (Phi_t - 110.0);
      c.p_w = 3;
      c.amplitude_factor = 0.5;
    } else {
      c.A_L = 6.6;
      c.k_L = -0.75;
      c.q_L = 1.46;
      // Unlike flow type 1, this polynomial is not evaluated here: wake_velocity_shape applies it
      // per sample to the ratio U_c / U_m, so phi stays 0 in the set.
      c.c_2 = 33.0;
      c.c_1 = 49.0;
      c.c_0 = 60.0;
      c.p_w = 1;
      c.amplitude_factor = 0.53;
    }
    return c;
  }
  if (code == 3) {
    c.C_D_inf = 1.1;
    c.A_L = (flow_type == 1 || flow_type == 3) ? 8.5 : 6.6;
    c.p_L = 0.95;
    set_code3_fits(c, flow_type, rough1, KC_d);
    // The lag divides by pi later, so this amounts to two thirds of a half cycle. With lambda_1 at
    // 0 the half cycle's own KC has no influence on the lag.
    c.lambda_0 = 2.0 * std::numbers::pi / 3.0;
    c.lambda_1 = 0.0;
    c.wake_share = double{0.8f};  // held in single precision
    return c;
  }
  return std::nullopt;
}

// Empties the vectors but keeps their memory, so a workspace reused for a series of similar length
// need not allocate again. The extra two slots cover the unused start[0] and the closing entry.
void HalfCycleTable::clear(std::size_t capacity) {
  count = 0;
  for (auto* v : {&crossing, &peak, &kc}) {
    v->clear();
    v->reserve(capacity + 2);
  }
  start.clear();
  start.reserve(capacity + 2);
}

void find_half_cycles(std::span<const double> t_series, std::span<const double> U_series,
                      double load_diameter, HalfCycleTable& hc) {
  const std::size_t n = U_series.size();
  const auto t = one_based(t_series);
  const auto U = one_based(U_series);
  hc.clear(n);
  if (n == 0) return;
  hc.start = {0, 1};  // start[0] is not used
  hc.crossing.push_back(t[1]);
  hc.peak.push_back(0.0);
  double running_max = std::abs(U[1]);
  for (std::size_t i = 2; i <= n; ++i) {
    // A product of exactly 0 also counts as a reversal. The last sample closes the table whether
    // or not the sign changes there.
    const bool closes = i == n || (i >= 3 && U[i] * U[i - 1] <= 0.0);
    if (closes) {
      // Zero of the straight line between the two samples. For U = 0.3 at t = 10 and -0.1 at t =
      // 10.5 it is 10 + 0.3 * 0.5 / 0.4 = 10.375. The velocity floor, applied beforehand, keeps
      // the divisor away from 0, as both values are then non-zero and of opposite sign.
      const double tau =
          i == n ? t[n] : t[i - 1] - U[i - 1] * (t[i] - t[i - 1]) / (U[i] - U[i - 1]);
      ++hc.count;
      hc.crossing.push_back(tau);
      hc.peak.push_back(running_max);
      hc.start.push_back(i);
      running_max = 0.0;
    }
    running_max = std::max(running_max, std::abs(U[i - 1]));
  }
  // Slot 0 is a filler that keeps kc on the same 1-based index as peak and crossing. A peak of 1
  // over 5 s with a diameter of 0.5 gives 20.
  hc.kc.assign(hc.count + 1, 0.0);
  for (std::size_t k = 1; k <= hc.count; ++k)
    hc.kc[k] = 2.0 * hc.peak[k] * hc.duration(k) / load_diameter;
}

// ---------------------------------------------------------------- code 2

double wake_velocity_shape(const WakeModelCoefficients& c, const HalfCycleTable& hc,
                           std::size_t p, double t_i, double U_i, double U_c,
                           double U_m, bool new_half_cycle, WakeShapeState& state) {
  // The wake seen now was shed in the half cycle before, so its duration, peak and KC set the
  // size. The first half cycle has no predecessor and uses itself.
  const std::size_t r = p == 1 ? 1 : p - 1;
  const double tau_s = hc.crossing[p - 1];  // t(1) for p = 1
  // Long means longer than both neighbours. The first half cycle borrows the verdict of the third,
  // which has the same flow direction. A missing half cycle has duration 0, so the last one is in
  // effect compared with its predecessor only.
  const bool long_half_cycle =
      p == 1 ? hc.duration(3) > hc.duration(2)
             : hc.duration(p) > hc.duration(p + 1) && hc.duration(p) > hc.duration(p - 1);
  const double ratio = U_c / U_m;
  const double e = c.erf_factor;
  double g = c.amplitude_factor;
  double phi = 0.0;
  if (long_half_cycle) {
    // Long and other half cycles differ in the sign of the c_1 term. For a ratio of 0.5 the phase
    // is 8.25 + 24.5 + 60 = 92.75 degrees here and 8.25 - 24.5 + 60 = 43.75 in the other branch.
    phi = c.c_2 * ratio * ratio + c.c_1 * std::abs(ratio) + c.c_0;
  } else {
    // With current the amplitude falls as the previous half cycle's KC rises: KC = 20 gives 0.63 -
    // 0.0644 = 0.566.
    if (!(U_c < kShapeCurrentLimit)) g = -0.00322 * hc.kc[r] + 0.63;
    phi = c.c_2 * ratio * ratio - c.c_1 * std::abs(ratio) + c.c_0;
  }
  double h = 0.0;
  if (!state.suppress) {
    const double angle = std::numbers::pi * (t_i - tau_s) / hc.duration(r) + phi * kDegToRad;
    h = kSqrtPi * std::erf(0.5 * e * power(std::sin(angle), c.p_w)) * hc.peak[r] * g / e;
  }
  // A sign change at the first sample of a half cycle is expected and passes. Inside a half cycle
  // it means the wake has run out, so h is held at 0 from here on; wake_velocities clears the flag
  // when the next half cycle begins.
  if (h * state.h_prev < 0.0) {
    if (new_half_cycle) {
      state.suppress = false;
    } else {
      state.suppress = true;
      h = 0.0;
    }
  }
  state.h_prev = h;
  // Only the size of h is used; the direction is that of the flow, so this wake adds to the flow
  // speed.
  return U_i < 0.0 ? -std::abs(h) : std::abs(h);
}

// ---------------------------------------------------------------- smoothing

double guarded_wake_acceleration(double before, double after, double h) {
  // Tested both ways round, so a rise and a fall count alike: 0.50 and 0.56 give 1.12 and hence 0.
  // The 1e-9 keeps a neighbour of exactly 0 from dividing by zero. Only magnitudes are compared,
  // so -0.05 and 0.05 do not count as a jump.
  const bool jump = std::abs(after / (before + 1e-9)) > kWakeJumpRatio ||
                    std::abs(before / (after + 1e-9)) > kWakeJumpRatio;
  return jump ? 0.0 : central_difference(before, after, h);
}

// Each mean is summed afresh, so no rounding error is carried along the series. `averaged` must
// not overlap `values`, since later means still read earlier inputs.
void running_average(std::span<const double> t_series, std::span<const double> values,
                     std::span<double> averaged) {
  const std::size_t n = values.size();
  std::copy(values.begin(), values.end(), averaged.begin());
  if (n < 3) return;
  const auto t = one_based(t_series);
  const auto v = one_based(values);
  const auto out = one_based(averaged);
  // Taken from the first three samples alone and used for the whole series, so the window is right
  // only for an even time step.
  const double spacing = (t[3] - t[1]) / 2.0;
  const double samples = std::floor(kSmoothingSpan / spacing);
  // Limits the window before the cast, because converting a double too large for size_t is
  // undefined. A spacing of 0.25 s gives W = 4 and h = 2, so an inner mean takes five samples.
  const std::size_t W = samples >= static_cast<double>(n - 1)
                            ? n - 1
                            : static_cast<std::size_t>(std::max(samples, 0.0));
  const std::size_t h = W / 2;
  const auto mean = [&](std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t k = from; k <= to; ++k) sum += v[k];
    return sum / static_cast<double>(to - from + 1);
  };
  // Near either end the half width shrinks to the distance from that end, which keeps the window
  // centred. With h = 2, sample 2 averages samples 1 to 3, and sample n - 1 averages the last
  // three.
  for (std::size_t m = 2; m <= n - 1; ++m) {
    if (m <= h + 1)
      out[m] = mean(1, 2 * m - 1);
    else if (m <= n - h)
      out[m] = mean(m - h, m + h);
    else
      out[m] = mean(2 * m - n, n);
  }
}

// ---------------------------------------------------------------- the model

void WakeWorkspace::reset(std::size_t n, bool code1_tracking, bool smoothed) {
  // Zeroed where the model leaves them as they are: with three samples or
  // more it writes U_w and U_e at every sample, the load terms at all but
  // the end samples and the smoothed wake at every sample when it smooths.
  // Zeroing what is written anyway would be ten passes over the storm.
  const bool whole = n >= 3;
  for (auto* v : {&U_w, &U_e, &s, &dC_L, &dC_D, &C_L, &C_D, &F_D, &F_I, &U_w_smooth})
    if (whole)
      v->resize(n);
    else
      v->assign(n, 0.0);
  // resize keeps what an earlier call left, so the end samples, which the load loop skips, are
  // cleared by hand. The test also keeps front() and back() off empty vectors.
  if (whole) {
    for (auto* v : {&s, &dC_L, &dC_D, &C_L, &C_D, &F_D, &F_I}) v->front() = v->back() = 0.0;
    if (!smoothed) std::fill(U_w_smooth.begin(), U_w_smooth.end(), 0.0);
  }
  if (code1_tracking) {  // sized only where used
    old_wake.reset(n);
    new_wake.reset(n);
  }
}

namespace {

// The wake acceleration from the running mean of the wake velocity, not
// from the guarded difference of its neighbours.
bool smooths_wake(const WakeModelSettings& s) {
  // Code 2 with flow type 1 uses the guarded difference whatever the setting says.
  return !(s.smooth_wake == 2 || (s.code == 2 && s.flow_type == 1));
}

std::string model_name(const WakeModelSettings& s) {
  return "hydromodel " + std::to_string(s.code) + " with flowtype " +
         std::to_string(s.flow_type);
}

WakeModelCoefficients checked_coefficients(const WakeModelSettings& s) {
  // Written as a negated comparison so that NaN is refused as well. It has to come before KC_d,
  // which divides by the diameter.
  if (!(s.load_diameter > 0.0))
    stop_with_error("The wake load model needs a positive load diameter (" +
                            model_name(s) + ").");
  const double KC_d = s.U_m * s.T / s.load_diameter;
  const auto c = wake_model_coefficients(s.code, s.flow_type, s.roughness, KC_d, s.Phi_t);
  if (!c)
    stop_with_error("The wake load model has no coefficient set for " +
                            model_name(s) + ".");
  // T is the divisor of the phase angle for this pair, just as U_m below is the divisor of the
  // current ratio for flow type 2.
  if (s.code == 2 && s.flow_type == 1 && !(s.T > 0.0))
    stop_with_error("The wake load model needs a positive wave period T (" +
                            model_name(s) + ").");
  if (s.code == 2 && s.flow_type == 2 && s.U_m == 0.0)
    stop_with_error(
        "The wake load model needs a non-zero wave velocity amplitude U_m (" +
        model_name(s) + ").");
  return *c;
}

// Why hydromodel 3 can give no finite load: its lift fits depend on the
// design Keulegan-Carpenter number, and where the fitted exponent rate k_L
// turns positive the lift coefficient grows without bound.  Empty when the
// fit is inside its range and for the other models.
std::string fit_range_note(const WakeModelSettings& s, const WakeModelCoefficients& c) {
  if (s.code != 3 || !(c.k_L > 0.0)) return "";
  char kc[32];
  std::snprintf(kc, sizeof kc, "%.4g", s.U_m * s.T / s.load_diameter);
  return std::string(": KC_d = U_m T / D_L = ") + kc +
         " lies outside the range that the lift fit of hydromodel 3 covers";
}

// Flow velocity at t(i) - L, by linear interpolation between the samples
// m and m + 1, m the last sample before i with t(m) < t(i) - L; U(1) when
// there is none.  The times increase, so m is found by bisection (a lag of
// a long half cycle spans many samples).
double delayed_velocity(std::span<const double> t_series, OneBased<const double> U,
                        std::size_t i, double L) {
  // Needs i of at least 2 and a lag that is not negative. The search stops short of sample i, so m
  // + 1 is at most i and no later flow is read. With times 0, 1, 2, 3, i = 4 and L = 1.5, the
  // target is 1.5, m is 2 and the result lies halfway between U(2) and U(3).
  const auto t = one_based(t_series);
  const double at = t[i] - L;
  const auto before_i = t_series.begin() + static_cast<std::ptrdiff_t>(i - 1);
  const std::size_t m =
      static_cast<std::size_t>(std::lower_bound(t_series.begin(), before_i, at) -
                               t_series.begin());  // samples 1..m lie before `at`
  if (m == 0) return U[1];
  return U[m] + (U[m + 1] - U[m]) * (at - t[m]) / (t[m + 1] - t[m]);
}

// Flow displacement of every step (0 before sample 1) and its running sums,
// in the workspace.
void set_flow_steps(OneBased<const double> t, OneBased<const double> U, std::size_t n,
                    WakeWorkspace& workspace) {
  // Needs at least one sample, because slot 0 is written unconditionally. Steps are signed
  // trapezoids: 0.2 and 0.4 over 0.5 s give 0.15.
  workspace.steps.resize(n);  // every value written below
  workspace.step_sums.resize(n);
  workspace.steps[0] = workspace.step_sums[0] = 0.0;
  for (std::size_t i = 2; i <= n; ++i) {
    workspace.steps[i - 1] = 0.5 * (U[i - 1] + U[i]) * (t[i] - t[i - 1]);
    workspace.step_sums[i - 1] = workspace.step_sums[i - 2] + workspace.steps[i - 1];
  }
}

// Sums magnitudes rather than signed steps: in an oscillating flow the net displacement cancels,
// while the rounding error that step_sum_error bounds grows with the whole path.
double flow_path(std::span<const double> steps) {
  double path = 0.0;
  for (double step : steps) path += std::abs(step);
  return path;
}

// Code-1 tracking with every shortcut, its arrays in the workspace.
WakeTrackingState fast_tracking(OneBased<const double> t, OneBased<const double> U,
                                std::size_t n, WakeWorkspace& ws) {
  // The steps are filled and the value arrays sized before any span is taken, since a resize may
  // move the storage. The returned state points into the workspace, so these arrays must keep
  // their size while it is in use; the two wake memories must already have been reset.
  set_flow_steps(t, U, n, ws);
  ws.pending.clear();
  ws.old_values.resize(n);  // written for every sample a crossing is left for
  ws.new_values.resize(n);
  WakeTrackingState tracking;
  tracking.steps = ws.steps;
  tracking.step_sums = ws.step_sums;
  tracking.sum_error = step_sum_error(n, flow_path(ws.steps));
  tracking.old_memory = &ws.old_wake;
  tracking.new_memory = &ws.new_wake;
  tracking.pending = &ws.pending;
  tracking.old_values = ws.old_values;
  tracking.new_values = ws.new_values;
  return tracking;
}

// The crossings that the code-1 searches left pending, and with them the
// wake of their samples.
void settle_pending_wakes(OneBased<const double> U, WakeWorkspace& ws) {
  // Has to follow the sample loop, which stored a wake without the pending part. Both value arrays
  // are completed before any sum is formed, so a sample listed for its old and its new wake gets
  // the same full result each time.
  settle_pending_crossings(ws.steps, ws.pending, ws.old_values, ws.new_values);
  for (const PendingCrossing& c : ws.pending) {
    const double w = -(ws.old_values[c.i - 1] + ws.new_values[c.i - 1]);
    ws.U_w[c.i - 1] = w;
    ws.U_e[c.i - 1] = U[c.i] + w;
  }
}

void wake_velocities(const WakeModelSettings& s, const WakeModelCoefficients& c,
                     std::span<const double> t_series, std::span<const double> U_series,
                     WakeWorkspace& workspace) {
  const std::size_t n = U_series.size();
  const auto t = one_based(t_series);
  const auto U = one_based(U_series);
  const auto U_w = one_based(workspace.U_w);
  const auto U_e = one_based(workspace.U_e);
  const HalfCycleTable& hc = workspace.half_cycles;
  const WakeAdvanceModel advance(c, s.load_diameter);
  WakeTrackingState tracking;
  if (s.code == 1) tracking = fast_tracking(t, U, n, workspace);
  WakeShapeState shape;
  // Negative, so the wake of code 3 opposes the delayed flow it is copied from.
  const double code3_factor =
      -0.5 * c.wake_share * std::erf(0.25 * std::sqrt(1.0 / (kWakeDecay * c.wake_share)));

  std::size_t p = 1;
  for (std::size_t i = 1; i <= n; ++i) {
    bool new_half_cycle = false;
    // Moves on by at most one half cycle per sample, which suffices because the starts strictly
    // increase. Sample n is left out: start[count + 1] = n only closes the table, and going on
    // would make p point past the last half cycle.
    if (i >= 3 && i < n && i == hc.start[p + 1]) {
      ++p;
      shape.suppress = false;
      new_half_cycle = true;
    }
    double w = 0.0;
    if (s.code == 1) {
      w = wake_displacement_step(t_series, U_series, i, hc, p, s.load_diameter, advance,
                                 tracking);
    } else if (s.code == 2 && s.flow_type == 1) {
      // Depends on time and the wave period alone, not on the flow sample or the half cycle.
      const double angle = 2.0 * std::numbers::pi * t[i] / s.T + c.phi * kDegToRad;
      w = kSqrtPi * std::erf(0.5 * c.erf_factor * power(std::sin(angle), c.p_w)) *
          c.amplitude_factor * s.U_m / c.erf_factor;
    } else if (s.code == 2) {
      w = wake_velocity_shape(c, hc, p, t[i], U[i], s.U_c, s.U_m, new_half_cycle, shape);
    } else {
      const std::size_t q = p == 1 ? 1 : p - 1;
      // Lag from the previous half cycle, or from the first one itself while p is 1. A duration of
      // 6 s gives 4 s.
      const double L = (c.lambda_0 + c.lambda_1 * hc.kc[q]) * hc.duration(q) / std::numbers::pi;
      w = code3_factor * (i == 1 ? U[1] : delayed_velocity(t_series, U, i, L));
    }
    U_w[i] = w;
    U_e[i] = U[i] + w;
  }
  if (s.code == 1) settle_pending_wakes(U, workspace);
}

// s^e, without the power function for the common exponent 1 (same value).
double power_of(double s, double e) { return e == 1.0 ? s : std::pow(s, e); }

// For code 1 with roughness 1, one diameter of travel gives a lift increment of 8.75 exp(-1) =
// 3.22, hence a lift coefficient of 4.02.
double coefficient_increment(double A, double p, double k, double q, double s) {
  return A * power_of(s, p) * std::exp(k * power_of(s, q));
}

void wake_loads(const WakeModelSettings& s, const WakeModelCoefficients& c,
                std::span<const double> t_series, std::span<const double> U_series,
                std::span<double> F_h_series, std::span<double> F_v_series,
                WakeWorkspace& ws) {
  const std::size_t n = U_series.size();
  const auto t = one_based(t_series);
  const auto U = one_based(U_series);
  const auto F_h = one_based(F_h_series);
  const auto F_v = one_based(F_v_series);
  const auto U_w = one_based(ws.U_w);
  const auto U_e = one_based(ws.U_e);
  const auto U_w_smooth = one_based(ws.U_w_smooth);
  const bool guarded = !smooths_wake(s);
  if (!guarded) running_average(t_series, ws.U_w, ws.U_w_smooth);

  const double D = s.load_diameter;
  const double half_rho_D = 0.5 * s.rho_w * D;
  const double inertia = s.rho_w * (std::numbers::pi / 4.0) * D * D;
  double X_e = 0.0;
  // The end samples have no neighbour on one side for the central differences, so their entries in
  // F_h and F_v keep what the caller put there.
  for (std::size_t i = 2; i <= n - 1; ++i) {
    const double dt = t[i] - t[i - 1];
    // Distance restarts where the effective velocity reverses, which need not be where the flow
    // does. Only the triangle after the crossing counts: from -0.1 to 0.3 in 0.5 s leaves 0.375 s
    // at a mean of 0.15, or 0.05625. The floor covers U but not U_e, so both values may be 0 and
    // the sum needs its own test.
    if (U_e[i] * U_e[i - 1] <= 0.0) {
      const double sum = std::abs(U_e[i - 1]) + std::abs(U_e[i]);
      X_e = sum > 0.0 ? 0.5 * dt * U_e[i] * U_e[i] / sum : 0.0;
    } else {
      X_e += 0.5 * dt * std::abs(U_e[i] + U_e[i - 1]);
    }
    const double s_i = X_e / D;
    const double dC_L = coefficient_increment(c.A_L, c.p_L, c.k_L, c.q_L, s_i);
    const double dC_D = coefficient_increment(c.A_D, c.p_D, c.k_D, c.q_D, s_i);
    const double C_L = c.C_L_inf + dC_L;
    const double C_D = c.C_D_inf + dC_D;
    // The product |U_e| U_e gives drag the direction of the effective velocity, whereas the
    // squared velocity in the lift drops it.
    const double F_D = C_D * half_rho_D * std::abs(U_e[i]) * U_e[i];
    const double lift = C_L * half_rho_D * U_e[i] * U_e[i];

    const double h = (t[i + 1] - t[i - 1]) / 2.0;
    const double a = central_difference(U[i - 1], U[i + 1], h);
    double a_w = 0.0;
    if (guarded) {
      a_w = guarded_wake_acceleration(U_w[i - 1], U_w[i + 1], h);
    } else {
      a_w = central_difference(U_w_smooth[i - 1], U_w_smooth[i + 1], h);
    }
    // The flow acceleration comes from U, not U_e; the wake enters through its own coefficient and
    // is subtracted.
    const double F_I = inertia * (c.C_M * a - c.C_W * a_w);

    ws.s[i - 1] = s_i;
    ws.dC_L[i - 1] = dC_L;
    ws.dC_D[i - 1] = dC_D;
    ws.C_L[i - 1] = C_L;
    ws.C_D[i - 1] = C_D;
    ws.F_D[i - 1] = F_D;
    ws.F_I[i - 1] = F_I;
    // Tested before the loads are stored, so neither an overflowing lift fit nor a NaN in the
    // input reaches F_v or F_h.
    if (!std::isfinite(F_D + F_I) || !std::isfinite(lift))
      stop_with_error("The wake load model gives no finite load at sample " +
                              std::to_string(i) + " (" + model_name(s) + ")" +
                              fit_range_note(s, c) + ".");
    F_v[i] = lift;
    F_h[i] = F_D + F_I;
  }
}

}  // namespace

void wake_model_forces(const WakeModelSettings& settings, std::span<const double> t,
                       std::span<double> U, std::span<double> F_h,
                       std::span<double> F_v, WakeWorkspace& workspace) {
  // Settings and lengths are checked before anything is changed, so a refused call leaves U and
  // the workspace as they were.
  const WakeModelCoefficients c = checked_coefficients(settings);
  const std::size_t n = U.size();
  if (t.size() != n || F_h.size() != n || F_v.size() != n)
    stop_with_error("The wake load model was given series of unequal length.");
  workspace.coefficients = c;
  // Alters the caller's series in place. It must precede find_half_cycles, whose interpolation
  // relies on non-zero velocities from sample 2 on.
  apply_velocity_floor(U);
  workspace.reset(n, settings.code == 1, smooths_wake(settings));
  // Too short for a central difference: F_h and F_v stay unwritten, while U is already floored and
  // the work arrays are zero.
  if (n < 3) return;
  find_half_cycles(t, U, settings.load_diameter, workspace.half_cycles);
  wake_velocities(settings, c, t, U, workspace);
  wake_loads(settings, c, t, U, F_h, F_v, workspace);
}

}  // namespace korva
