// Wake load models (hydromodel 1-3): the loads follow from the flow velocity
// plus the pipe's own wake, carried back over the pipe after each flow
// reversal.  Code 1 tracks the wakes of the previous and the current half
// cycle, code 2 uses a closed-form wake velocity, code 3 a delayed and
// scaled copy of the flow.  The entry is wake_model_forces (load_models.h);
// the names below are the module's own, open to tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/solver/one_based.h"

namespace korva {

// Coefficient set of one (code, flow type, roughness) triple.  Drag and
// lift coefficients grow with the distance s (in diameters) travelled since
// the last reversal: C = C_inf + A s^p exp(k s^q).
struct WakeModelCoefficients {
  double alpha = 0.0, beta = 0.0;  // wake tracking (code 1)
  double A_D = 0.0, p_D = 0.0, k_D = 0.0, q_D = 0.0, C_D_inf = 0.0;
  double A_L = 0.0, p_L = 0.0, k_L = 0.0, q_L = 0.0, C_L_inf = 0.0;
  double C_M = 0.0, C_W = 0.0;  // inertia, wake inertia
  // Code 2: wake-phase polynomial, phase [deg] (flow type 1), exponent of
  // the sine, amplitude factor and error-function factor.
  double c_2 = 0.0, c_1 = 0.0, c_0 = 0.0, phi = 0.0;
  int p_w = 1;
  double amplitude_factor = 0.0, erf_factor = 0.0;
  // Code 3: lag factors and wake share.
  double lambda_0 = 0.0, lambda_1 = 0.0, wake_share = 0.0;
};

// The set for a code and flow type (1-4); only roughness class 1 versus any
// other class matters.  KC_d = U_m T / D_L.  No value when the pair has no
// set: code 2 with flow type 3 or 4, a code outside 1-3, a flow type
// outside 1-4.
std::optional<WakeModelCoefficients> wake_model_coefficients(
    std::int32_t code, std::int32_t flow_type, std::int32_t roughness,
    double KC_d, double Phi_t);

// Half cycles of the flow (1-based like the samples): start[k] = S(k) for
// k = 1 .. count + 1 (S(count + 1) = n), crossing[k] = tau_k for
// k = 0 .. count, peak[k] = largest |U|, kc[k] = 2 peak T_k / D_L.
struct HalfCycleTable {
  std::size_t count = 0;
  std::vector<std::size_t> start;
  std::vector<double> crossing;
  std::vector<double> peak;
  std::vector<double> kc;
  // T_k; half cycles beyond the last count as 0.
  double duration(std::size_t k) const {
    return k >= 1 && k <= count ? crossing[k] - crossing[k - 1] : 0.0;
  }
  void clear(std::size_t capacity);
};

// Cuts the series where U changes sign (a change between samples 1 and 2
// does not count; sample n always closes the last half cycle).
void find_half_cycles(std::span<const double> t, std::span<const double> U,
                      double load_diameter, HalfCycleTable& half_cycles);

// Wake advance W(v, tau') of code 1: the wake velocity c and the distance P
// that the wake of a flow v has travelled after tau'.
struct WakeAdvance {
  double c = 0.0;
  double P = 0.0;
};
class WakeAdvanceModel {
 public:
  WakeAdvanceModel(const WakeModelCoefficients& coefficients, double load_diameter);
  WakeAdvance operator()(double v, double elapsed) const;
  double alpha() const { return alpha_; }
  double beta() const { return beta_; }

 private:
  double alpha_, beta_, b_, E0_, start_limit_, level_, first_side_, first_slope_;
};

// What a wake search of code 1 (old or new wake) found at earlier samples
// of the current half cycle, so that a sample whose sign cannot have
// changed needs no new wake-advance evaluation.  Between two samples i0 and
// i the flow shifts every Z of the search by the same displacement (known
// from the running sums of the flow steps), while the wake of U(m) moves
// Z_m against the sign of U(m) by at most alpha beta |U(m)| (t(i) - t(i0))
// (a decaying wake is slower than the start-up wake).  An entry therefore
// keeps Z less the running sum at i0, its error and t(i0).  Only signs are
// taken from here; every value that enters a result is evaluated afresh.
struct WakeSignMemory {
  static constexpr std::size_t kBlock = 16;  // samples per block
  static constexpr std::size_t kGroup = 16;  // blocks per group
  struct Block {
    bool ready = false;     // summary up to date
    bool complete = false;  // every sample of the block known
    double low = 0.0, high = 0.0;  // least and largest key less / plus error
    double rising = 0.0;   // largest |U(m)| with U(m) > 0 (wake lowers Z)
    double falling = 0.0;  // largest |U(m)| with U(m) < 0 (wake raises Z)
    double earliest = 0.0;  // earliest time of a value
  };
  struct Entry {
    double key = 0.0, error = 0.0, time = 0.0;
    bool known = false;
  };
  std::vector<Entry> entries;  // by sample (1-based; slot 0 unused)
  // Blocks of kBlock samples from `origin` on, the last one cut at `limit`:
  // aligned with the search, so that it can step over a block from its
  // first sample on.  Groups of kGroup blocks let a long search step over
  // many blocks at once.
  std::vector<Block> blocks, groups;
  std::vector<double> block_flow, group_flow;  // largest |U| of each
  std::size_t origin = 1, limit = 0;
  // The end of the leading samples that the next search tries to step
  // over at once (before the last change of sign found), or 0.
  std::size_t hint = 0;
  double sigma = 0.0;  // flow direction and half cycle the values belong to
  std::size_t half_cycle = 0;
  void reset(std::size_t n);
  // Forgets all and takes blocks from the sample after `first` to `to`.
  void restart(std::size_t first, std::size_t to, std::span<const double> U);
  // Takes the entries of `from` (which then restarts before its next use)
  // for the same samples up to `to`, their values less `offset`.
  void take_over(WakeSignMemory& from, std::size_t to, double offset,
                 std::span<const double> U);
  void store(std::size_t m, const Entry& entry);
  // Marks every summary out of date and takes the largest |U| of each block
  // and group from `origin` to `limit` (limit >= origin).
  void summarise_flow(OneBased<const double> U);
  std::size_t block_of(std::size_t m) const { return (m - origin) / kBlock; }
  std::size_t block_start(std::size_t b) const { return origin + b * kBlock; }
  std::size_t block_end(std::size_t b) const {
    return std::min(block_start(b) + kBlock - 1, limit);
  }
  std::size_t group_end(std::size_t g) const {
    return std::min(block_start(g * kGroup) + kGroup * kBlock - 1, limit);
  }
};

// A crossing that a search with running sums found, its value waiting for
// the displacement summed step by step: many such sums side by side
// interleave, where one alone is a long chain of dependent subtractions.
struct PendingCrossing {
  std::size_t i = 0;             // sample
  std::size_t first = 0, m = 0;  // search start; Z changes sign from m - 1 to m
  double X_first = 0.0, offset = 0.0;
  double c_before = 0.0, P_before = 0.0, c_here = 0.0, P_here = 0.0;
  bool new_wake = false;
};

// Puts the value of every pending crossing into old_values or new_values
// (by sample, 0-based), from the same sums and in the same order as a
// search without running sums.
void settle_pending_crossings(std::span<const double> steps,
                              std::span<const PendingCrossing> pending,
                              std::span<double> old_values, std::span<double> new_values);

// Tracking state of code 1 within one call: flow displacement and time
// since the start of the current half cycle, and the same of the previous.
struct WakeTrackingState {
  double X_prev = 0.0, X = 0.0;
  double tau_prev = 0.0, tau = 0.0;
  // Largest |U| from the sample before the current half cycle up to now.
  double current_peak = 0.0;
  std::span<const double> steps;  // flow displacement per step, when known
  // Optional, for speed only, all or none: running sums of `steps`
  // (step_sums[k - 1] = steps of samples 1 .. k), a bound on how far a
  // displacement taken from them can lie from the one summed step by step,
  // and the search memories.  With them a search takes signs from the sums
  // and the memory, and sums step by step only where a value enters the
  // result or a sign is too close to call.
  std::span<const double> step_sums;
  double sum_error = 0.0;
  WakeSignMemory* old_memory = nullptr;
  WakeSignMemory* new_memory = nullptr;
  // Optional with the above: crossings are left in `pending` (the step's
  // result then lacks them) and the old and new wake of every sample go to
  // old_values and new_values, for settle_pending_crossings.
  std::vector<PendingCrossing>* pending = nullptr;
  std::span<double> old_values, new_values;
};

// Bound on the distance between a displacement summed step by step from a
// start value and the same displacement taken as a difference of running
// sums, for a series of n steps whose |steps| add up to `path`.
double step_sum_error(std::size_t n, double path);

// Code 1 wake velocity at sample i (1-based) of half cycle p; call for
// i = 1, 2, ... n in order.
double wake_displacement_step(std::span<const double> t, std::span<const double> U,
                              std::size_t i, const HalfCycleTable& half_cycles,
                              std::size_t p, double load_diameter,
                              const WakeAdvanceModel& advance,
                              WakeTrackingState& state);

// State of the code-2 flow-type-2 wake shape within one call.
struct WakeShapeState {
  double h_prev = 0.0;
  bool suppress = false;
};

// Code 2, flow type 2 wake velocity at a sample of half cycle p with time
// t_i and flow U_i; `new_half_cycle` is set on the first sample of p.
double wake_velocity_shape(const WakeModelCoefficients& coefficients,
                           const HalfCycleTable& half_cycles, std::size_t p,
                           double t_i, double U_i, double U_c,
                           double U_m, bool new_half_cycle, WakeShapeState& state);

// Central difference of the wake velocity over the spacing h, taken as 0
// when one neighbour exceeds the other by more than 10 % in ratio (a jump,
// not a trend).
double guarded_wake_acceleration(double U_w_before, double U_w_after, double h);

// Centred running mean over about one second of samples, the window
// shrinking symmetrically at both ends; the end samples stay as they are.
void running_average(std::span<const double> t, std::span<const double> values,
                     std::span<double> averaged);

// The model's work arrays (n values each, zero on every call wherever the
// model does not write them) and the coefficient set of the
// last call.  One analysis owns one and hands it to every seed, so that the
// seed loop does not allocate after its first seed and nothing carries over
// from an earlier analysis.
struct WakeWorkspace {
  WakeModelCoefficients coefficients;
  std::vector<double> U_w, U_e, s, dC_L, dC_D, C_L, C_D, F_D, F_I;
  std::vector<double> U_w_smooth;
  HalfCycleTable half_cycles;
  WakeSignMemory old_wake, new_wake;  // code 1 only
  std::vector<double> steps, step_sums, old_values, new_values;
  std::vector<PendingCrossing> pending;
  // For a call on n samples; `smoothed`: the call smooths the wake.
  void reset(std::size_t n, bool code1_tracking, bool smoothed);
};

}  // namespace korva
