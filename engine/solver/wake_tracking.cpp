// Wake tracking of hydromodel 1: the wakes of the previous and the current
// half cycle are followed from every sample where they were shed; the wake
// velocity at the pipe is that of the wake front passing it.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/solver/one_based.h"
#include "engine/solver/wake_model.h"

namespace korva {

WakeAdvanceModel::WakeAdvanceModel(const WakeModelCoefficients& c, double D_L)
    : alpha_(c.alpha), beta_(c.beta) {
  b_ = alpha_ * std::sqrt(2.0 * c.C_D_inf * D_L);
  const double Q = 2.0 * c.C_D_inf * D_L / (beta_ * beta_);
  E0_ = std::sqrt(Q) - b_;
  start_limit_ = Q / (1.0 - alpha_ * beta_);
  const double bb = b_ * b_;
  // The first Newton step starts from E0 every time: its left side and
  // slope are the same for every call.
  first_side_ = E0_ * E0_ + 4.0 * b_ * E0_ + bb * std::log(E0_ * E0_);
  first_slope_ = 2.0 * (E0_ + 2.0 * b_ + bb / E0_);
  if (first_slope_ == 0.0) first_slope_ = 0.001;
  level_ = first_side_ - start_limit_;
}

WakeAdvance WakeAdvanceModel::operator()(double v, double elapsed) const {
  const double sign_v = v < 0.0 ? -1.0 : 1.0;
  const double g = std::abs(v) * elapsed;
  if (g <= start_limit_) return {beta_ * v, alpha_ * beta_ * v * elapsed};

  // Beyond the start-up distance the wake decays: solve
  // E^2 + 4bE + b^2 ln(E^2) = level + g for E by Newton's method from E0.
  const double target = level_ + g;
  const double bb = b_ * b_;
  double E = E0_;
  double residual = 0.0;
  bool solved = false;
  for (int step = 0; step < 100; ++step) {
    double slope = first_slope_;
    if (step == 0) {
      residual = first_side_ - target;
    } else {
      residual = E * E + 4.0 * b_ * E + bb * std::log(E * E) - target;
      slope = 2.0 * (E + 2.0 * b_ + bb / E);
      if (slope == 0.0) slope = 0.001;
    }
    const double change = residual / slope;
    E -= change;
    if (std::abs(residual) < 0.01 && std::abs(change) < 1e-4) {
      solved = true;
      break;
    }
  }
  if (!solved) solved = std::abs(residual) <= 0.01;
  const double spread = std::abs(E + b_);
  if (!solved || !std::isfinite(E) || spread == 0.0) return {0.0, 0.0};
  return {v * b_ / (alpha_ * spread), sign_v * (g - spread * spread)};
}

double step_sum_error(std::size_t n, double path) {
  // Summing k steps one by one from a start of at most `path` errs by at
  // most k u 2 path; each running sum by n u path, their difference and the
  // subtraction from the start by a few u path more (u = DBL_EPSILON / 2).
  // Twice that, to be safe.
  return 4.0 * (static_cast<double>(n) + 2.0) * DBL_EPSILON * path;
}

// ------------------------------------------------------------ sign memory

void WakeSignMemory::reset(std::size_t n) {
  // Sized only: every search restarts the range it looks at before it
  // reads from it (no half cycle 0), and zeroing megabytes per seed costs.
  entries.resize(n + 1);
  blocks.resize(n / kBlock + 1);
  block_flow.resize(n / kBlock + 1);
  groups.resize(n / (kBlock * kGroup) + 1);
  group_flow.resize(n / (kBlock * kGroup) + 1);
  origin = 1;
  limit = 0;
  hint = 0;
  sigma = 0.0;
  half_cycle = 0;
}

void WakeSignMemory::summarise_flow(OneBased<const double> U) {
  for (std::size_t g = 0; g <= block_of(limit) / kGroup; ++g) {
    groups[g].ready = false;
    group_flow[g] = 0.0;
  }
  for (std::size_t b = 0; b <= block_of(limit); ++b) {
    blocks[b].ready = false;
    block_flow[b] = 0.0;
    for (std::size_t m = block_start(b); m <= block_end(b); ++m)
      block_flow[b] = std::max(block_flow[b], std::abs(U[m]));
    group_flow[b / kGroup] = std::max(group_flow[b / kGroup], block_flow[b]);
  }
}

void WakeSignMemory::restart(std::size_t first, std::size_t to,
                             std::span<const double> U_series) {
  const auto U = one_based(U_series);
  for (std::size_t m = first; m <= to; ++m) entries[m].known = false;
  hint = 0;
  origin = first + 1;
  limit = to;
  if (to < origin) return;
  summarise_flow(U);
}

void WakeSignMemory::take_over(WakeSignMemory& from, std::size_t to, double offset,
                               std::span<const double> U_series) {
  const auto U = one_based(U_series);
  std::swap(entries, from.entries);
  std::swap(blocks, from.blocks);
  std::swap(groups, from.groups);
  std::swap(block_flow, from.block_flow);
  std::swap(group_flow, from.group_flow);
  origin = from.origin;
  limit = to;
  hint = 0;
  from.sigma = 0.0;
  from.half_cycle = 0;
  for (std::size_t m = origin - 1; m <= to; ++m) {
    Entry& e = entries[m];
    if (!e.known) continue;
    // The shifted key is rounded once more.
    e.error += 4.0 * DBL_EPSILON * (std::abs(e.key) + std::abs(offset));
    e.key -= offset;
  }
  if (to < origin) return;
  summarise_flow(U);
}

void WakeSignMemory::store(std::size_t m, const Entry& entry) {
  entries[m] = entry;
  if (m < origin || m > limit) return;
  blocks[block_of(m)].ready = false;
  groups[block_of(m) / kGroup].ready = false;
}

namespace {

// Allowance for the Newton tolerance in the bounds on how far a wake
// distance can move [m].
constexpr double kSlack = 0.01;
// A search tries first to step over the samples up to this many before the
// sign change that the last search found: from one sample to the next the
// change mostly moves back by a sample or stays, and the samples just
// before it are too close to a change for their signs to be recalled.
constexpr std::size_t kHintMargin = 4;
// A recalled sign stands for a distance of at least this [m].
constexpr double kLeastRecalled = 1e-3;

int sign_of(double x) { return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0); }

// (c1 |Z2| + c2 |Z1|) / (|Z1| + |Z2|): the wake velocity where Z crosses 0.
double crossing_value(double c1, double Z1, double c2, double Z2) {
  const double weight = std::abs(Z1) + std::abs(Z2);
  if (weight == 0.0) return 0.5 * (c1 + c2);
  return (c1 * std::abs(Z2) + c2 * std::abs(Z1)) / weight;
}

// An empty summary, to which samples and summaries are added.
WakeSignMemory::Block empty_summary() {
  WakeSignMemory::Block s;
  s.ready = true;
  s.complete = true;
  s.low = s.earliest = HUGE_VAL;
  s.high = -HUGE_VAL;
  return s;
}

void add_sample(WakeSignMemory::Block& s, const WakeSignMemory::Entry& e, double U_m) {
  s.complete = s.complete && e.known;
  s.low = std::min(s.low, e.key - e.error);
  s.high = std::max(s.high, e.key + e.error);
  s.rising = std::max(s.rising, U_m);
  s.falling = std::max(s.falling, -U_m);
  s.earliest = std::min(s.earliest, e.time);
}

void add_summary(WakeSignMemory::Block& s, const WakeSignMemory::Block& k) {
  s.complete = s.complete && k.complete;
  s.low = std::min(s.low, k.low);
  s.high = std::max(s.high, k.high);
  s.rising = std::max(s.rising, k.rising);
  s.falling = std::max(s.falling, k.falling);
  s.earliest = std::min(s.earliest, k.earliest);
}

// Bounds of the keys of a block and of the wake speeds that move them.
const WakeSignMemory::Block& block_summary(WakeSignMemory& memory, std::size_t b,
                                           OneBased<const double> U) {
  WakeSignMemory::Block& s = memory.blocks[b];
  if (s.ready) return s;
  s = empty_summary();
  // One pass without branches: the outcome of a test per sample would be
  // hard to foresee.
  for (std::size_t m = memory.block_start(b); m <= memory.block_end(b); ++m)
    add_sample(s, memory.entries[m], U[m]);
  return s;
}

// The same over the blocks of group g.
const WakeSignMemory::Block& group_summary(WakeSignMemory& memory, std::size_t g,
                                           OneBased<const double> U) {
  WakeSignMemory::Block& s = memory.groups[g];
  if (s.ready) return s;
  s = empty_summary();
  const std::size_t last_block = memory.block_of(memory.group_end(g));
  for (std::size_t b = g * WakeSignMemory::kGroup; b <= last_block; ++b)
    add_summary(s, block_summary(memory, b, U));
  return s;
}

// The same over the samples from the memory's origin to `to`: whole groups
// and blocks from their summaries, the rest sample by sample.
WakeSignMemory::Block leading_summary(WakeSignMemory& memory, std::size_t to,
                                      OneBased<const double> U) {
  WakeSignMemory::Block s = empty_summary();
  std::size_t b = 0;
  while (memory.block_start(b) <= to && memory.block_end(b) <= to) {
    const std::size_t g = b / WakeSignMemory::kGroup;
    if (b % WakeSignMemory::kGroup == 0 && memory.group_end(g) <= to) {
      add_summary(s, group_summary(memory, g, U));
      b += WakeSignMemory::kGroup;
    } else {
      add_summary(s, block_summary(memory, b, U));
      ++b;
    }
  }
  for (std::size_t m = memory.block_start(b); m <= to; ++m) add_sample(s, memory.entries[m], U[m]);
  return s;
}

// One wake search at sample i over m = first..last: Z_m = X_m - P_m + offset
// with X_m the flow displacement from t(m) to t(i) (X_first at m = first);
// the result is the wake velocity where Z first changes sign (for the new
// wake only where also |U(i)| <= alpha |c_m|), else 0.
struct WakeSearch {
  std::size_t first = 0, last = 0;
  double X_first = 0.0;
  double offset = 0.0;
  bool limited_by_flow = false;
  std::size_t forget_to = 0;  // end of the range the memory holds
  std::size_t half_cycle = 0;
};

class WakeSearcher {
 public:
  WakeSearcher(std::span<const double> t, std::span<const double> U, std::size_t i,
               const WakeSearch& search, double sigma, const WakeAdvanceModel& advance,
               const WakeTrackingState& state, WakeSignMemory* memory)
      : t_(one_based(t)), U_(one_based(U)), i_(i), search_(search),
        advance_(advance), steps_(state.steps), sums_(state.step_sums),
        sum_error_(state.sum_error), memory_(sums_.empty() ? nullptr : memory),
        pending_(memory_ == nullptr ? nullptr : state.pending) {
    if (memory_ != nullptr) {
      shift_ = sums_[i_ - 1];
      // Slack, and the rounding of keys and shifts, which are sums too.
      tolerance_ = kSlack + 3.0 * sum_error_;
      wake_rate_ = advance.alpha() * advance.beta() * (1.0 + 1e-9);
    }
    if (memory_ != nullptr &&
        (memory_->sigma != sigma || memory_->half_cycle != search.half_cycle)) {
      memory_->restart(search.first, search.forget_to, U);
      memory_->sigma = sigma;
      memory_->half_cycle = search.half_cycle;
    }
  }

  double run() {
    // Two points taking turns: copying a point whose fields were just
    // stored one by one would stall on the store buffer at every sample.
    std::array<Point, 2> points{};
    Point* before = &points[0];
    Point* here = &points[1];
    before->X = search_.X_first;
    before->sign = recalled_sign(search_.first);
    if (search_.limited_by_flow && before->sign == 0) before->sign = bound(search_.first, before->X);
    std::size_t m = search_.first + 1;
    skip_to_hint(m, *before);
    while (m <= search_.last) {
      if (skip_block(m, *before)) continue;
      here->reset(summed() ? summed_displacement(m) : before->X - step(m), recalled_sign(m));
      if (here->sign == 0 && !may_qualify(m)) here->sign = bound(m, here->X);
      if (may_qualify(m) && !surely_same_sign(*before, *here)) {
        if (!here->exact) evaluate(m, *here);
        if (!surely_same_sign(*before, *here)) {
          if (!before->exact) evaluate(m - 1, *before);
          if (crosses(m, *before, *here) && qualifies(*here)) {
            if (memory_ != nullptr) memory_->hint = m > search_.first + kHintMargin ? m - kHintMargin : 0;
            if (defer(m, *before, *here)) return 0.0;
            settle(m, *before, *here);
            return crossing_value(before->c, before->Z, here->c, here->Z);
          }
        }
      }
      std::swap(before, here);
      ++m;
    }
    if (memory_ != nullptr) memory_->hint = search_.last;  // no change of sign
    return 0.0;
  }

 private:
  // `exact`: c and Z evaluated; with running sums Z may still be off by up
  // to `error` (then `sign` is 0 where that could flip it) until settled.
  struct Point {
    double X = 0.0, c = 0.0, Z = 0.0, P = 0.0, error = 0.0;
    int sign = 0;
    bool exact = false;
    void reset(double X_m, int recalled) {
      X = X_m;
      c = Z = P = error = 0.0;
      sign = recalled;
      exact = false;
    }
  };

  double step(std::size_t m) const {
    if (!steps_.empty()) return steps_[m - 1];
    return 0.5 * (U_[m - 1] + U_[m]) * (t_[m] - t_[m - 1]);
  }

  bool summed() const { return !sums_.empty(); }

  // X_m from the running sums: no chain of dependent subtractions, but only
  // within sum_error of the step-by-step value.
  double summed_displacement(std::size_t m) const {
    return search_.X_first - (sums_[m - 1] - sums_[search_.first - 1]);
  }

  // X_m summed step by step from X_first, as the value that enters a result.
  double chained_displacement(std::size_t m) const {
    double X = search_.X_first;
    for (std::size_t k = search_.first + 1; k <= m; ++k) X -= steps_[k - 1];
    return X;
  }

  void evaluate(std::size_t m, Point& point) {
    const WakeAdvance w = advance_(U_[m], t_[i_] - t_[m]);
    point.c = w.c;
    point.P = w.P;
    point.Z = point.X - w.P + search_.offset;
    point.sign = sign_of(point.Z);
    point.exact = true;
    if (summed()) {
      // Add the rounding of Z itself.  A sign counts only where |Z| is
      // beyond twice the error: the true |Z| then exceeds the error, whose
      // floor keeps a product of two such values from underflowing to 0.
      point.error = std::max(sum_error_ + 4.0 * DBL_EPSILON *
                                              (std::abs(point.X) + std::abs(w.P) +
                                               std::abs(search_.offset)),
                             1e-150);
      if (std::abs(point.Z) <= 2.0 * point.error) point.sign = 0;
    }
    if (memory_ != nullptr)
      memory_->store(m, WakeSignMemory::Entry{point.Z - shift_, point.error, t_[i_], true});
  }

  // Z_(m-1) Z_m <= 0, both points evaluated.  Signs from the running sums
  // stand where they are certain; else both are settled first.
  bool crosses(std::size_t m, Point& before, Point& here) const {
    if (!summed() || (before.sign != 0 && here.sign != 0))
      return summed() ? before.sign != here.sign : before.Z * here.Z <= 0.0;
    settle(m, before, here);
    return before.Z * here.Z <= 0.0;
  }

  bool defer(std::size_t m, const Point& before, const Point& here) const {
    if (pending_ == nullptr) return false;
    pending_->push_back(PendingCrossing{i_, search_.first, m, search_.X_first, search_.offset,
                                        before.c, before.P, here.c, here.P,
                                        search_.limited_by_flow});
    return true;
  }

  // Puts the step-by-step X and Z on the evaluated pair (m - 1, m); a
  // point with no error left is so already.
  void settle(std::size_t m, Point& before, Point& here) const {
    if (!summed()) return;
    if (before.error != 0.0) settle_at(chained_displacement(m - 1), before);
    if (here.error != 0.0) settle_at(before.X - steps_[m - 1], here);
  }
  void settle_at(double X, Point& p) const {
    p.X = X;
    p.Z = p.X - p.P + search_.offset;
    p.sign = sign_of(p.Z);
    p.error = 0.0;
  }

  // Where the new wake's flow is too weak to qualify, its distance is
  // short: P_m lies between 0 and alpha beta U(m) (t(i) - t(m)) (P grows
  // with the path |U(m)| (t(i) - t(m)), never faster than the start-up
  // wake), a range that the memory keeps like an evaluated value.  The
  // sign of Z_m where that range settles it, else 0.
  int bound(std::size_t m, double X_m) {
    if (memory_ == nullptr) return 0;
    const double reach = wake_rate_ * U_[m] * (t_[i_] - t_[m]);
    const double Z_low = X_m + search_.offset - std::max(reach, 0.0);
    const double Z_high = X_m + search_.offset - std::min(reach, 0.0);
    const double middle = 0.5 * (Z_low + Z_high);
    const double error = 0.5 * (Z_high - Z_low) + sum_error_ + 1e-3 * std::abs(reach) +
                         4.0 * DBL_EPSILON * (std::abs(X_m) + std::abs(search_.offset));
    memory_->store(m, WakeSignMemory::Entry{middle - shift_, error, t_[i_], true});
    return certain_sign(middle - shift_ - error, middle - shift_ + error);
  }

  // The sign a stored Z_m still has for certain: the flow has shifted it
  // by the change of the running sum, the wake of U(m) by at most
  // drift(|U(m)|) against the sign of U(m).
  int recalled_sign(std::size_t m) const {
    if (memory_ == nullptr) return 0;
    const WakeSignMemory::Entry& e = memory_->entries[m];
    if (!e.known) return 0;
    const double lowered = drift(std::max(U_[m], 0.0), e.time);
    const double raised = drift(std::max(-U_[m], 0.0), e.time);
    return certain_sign(e.key - e.error - lowered, e.key + e.error + raised);
  }

  double drift(double speed, double since) const {
    return wake_rate_ * speed * (t_[i_] - since);
  }

  // The sign of every Z whose key less its movements is at least `low` and
  // plus them at most `high`, where that is certain.
  int certain_sign(double low, double high) const {
    return static_cast<int>(low + shift_ - tolerance_ > kLeastRecalled) -
           static_cast<int>(high + shift_ + tolerance_ < -kLeastRecalled);
  }

  int summary_sign(const WakeSignMemory::Block& s) const {
    if (!s.complete) return 0;
    return certain_sign(s.low - drift(s.rising, s.earliest),
                        s.high + drift(s.falling, s.earliest));
  }

  // From one sample to the next the first sign change seldom moves far:
  // steps over the leading samples the memory's hint names, where their
  // signs all equal that of the first sample for certain.
  void skip_to_hint(std::size_t& m, Point& before) {
    if (memory_ == nullptr || before.sign == 0 || memory_->origin != m) return;
    const std::size_t end = memory_->hint;
    if (end < m || end > search_.last || end > memory_->limit) return;
    if (summary_sign(leading_summary(*memory_, end, U_)) != before.sign) return;
    before.reset(summed_displacement(end), before.sign);
    m = end + 1;
  }

  // Steps over a whole group or block of samples that cannot hold the
  // answer: all of its signs equal that of the sample before it, or (new
  // wake) its flow is too weak for any of them to qualify.
  bool skip_block(std::size_t& m, Point& before) {
    if (memory_ == nullptr || m < memory_->origin || m > memory_->limit) return false;
    const std::size_t b = memory_->block_of(m);
    if (m != memory_->block_start(b)) return false;
    const std::size_t g = b / WakeSignMemory::kGroup;
    if (b % WakeSignMemory::kGroup == 0 &&
        skip_to(memory_->group_end(g), memory_->group_flow[g],
                [&] { return summary_sign(group_summary(*memory_, g, U_)); }, m, before))
      return true;
    return skip_to(memory_->block_end(b), memory_->block_flow[b],
                   [&] { return summary_sign(block_summary(*memory_, b, U_)); }, m, before);
  }

  template <class SignOfSpan>
  bool skip_to(std::size_t end, double flow, SignOfSpan sign_of_span, std::size_t& m,
               Point& before) const {
    if (end > search_.last) return false;
    int sign = 0;
    if (search_.limited_by_flow && !may_qualify_flow(flow)) {
      sign = recalled_sign(end);  // else the next sample looks at it afresh
    } else if (before.sign != 0 && !(before.exact && std::abs(before.Z) < kLeastRecalled)) {
      sign = sign_of_span();
      if (sign != before.sign) return false;
    } else {
      return false;
    }
    before.reset(summed_displacement(end), sign);
    m = end + 1;
    return true;
  }

  // Z_(m-1) Z_m > 0 for certain, without rounding to 0.
  static bool surely_same_sign(const Point& a, const Point& b) {
    const auto least = [](const Point& p) { return p.exact ? std::abs(p.Z) : kLeastRecalled; };
    return a.sign != 0 && a.sign == b.sign && least(a) * least(b) > 1e-290;
  }

  // |c_m| <= beta |U(m)|: a sample whose flow is too weak cannot qualify.
  bool may_qualify_flow(double U_m) const {
    return std::abs(U_[i_]) <= advance_.alpha() * advance_.beta() * (1.0 + 1e-9) * std::abs(U_m);
  }
  bool may_qualify(std::size_t m) const {
    return !search_.limited_by_flow || may_qualify_flow(U_[m]);
  }
  bool qualifies(const Point& p) const {
    return !search_.limited_by_flow || std::abs(U_[i_]) <= advance_.alpha() * std::abs(p.c);
  }

  OneBased<const double> t_, U_;
  std::size_t i_;
  const WakeSearch& search_;
  const WakeAdvanceModel& advance_;
  std::span<const double> steps_, sums_;
  double sum_error_;
  WakeSignMemory* memory_;
  std::vector<PendingCrossing>* pending_;
  double shift_ = 0.0;      // running sum of the steps up to sample i
  double tolerance_ = 0.0;  // allowance on a recalled Z
  double wake_rate_ = 0.0;  // largest wake speed per unit of flow speed
};

// The old wake's search of half cycle p looks at the same samples as the new
// wake's searches of half cycle p - 1 did, and at the same Z but for the
// first step, which the new wake's displacement counts twice: their memory
// is taken over rather than built again.
void inherit_new_wake_memory(const WakeSearch& old_search, double sigma, double first_step,
                             WakeTrackingState& state, std::span<const double> U) {
  WakeSignMemory* target = state.old_memory;
  WakeSignMemory* source = state.new_memory;
  if (target == nullptr || source == nullptr || state.step_sums.empty()) return;
  if (target->half_cycle == old_search.half_cycle && target->sigma == sigma) return;
  if (source->half_cycle + 1 != old_search.half_cycle || source->sigma != -sigma ||
      source->origin != old_search.first + 1 || source->limit < old_search.forget_to)
    return;
  target->take_over(*source, old_search.forget_to, first_step, U);
  target->sigma = sigma;
  target->half_cycle = old_search.half_cycle;
}

}  // namespace

double wake_displacement_step(std::span<const double> t_series,
                              std::span<const double> U_series, std::size_t i,
                              const HalfCycleTable& hc, std::size_t p,
                              double load_diameter, const WakeAdvanceModel& advance,
                              WakeTrackingState& state) {
  const auto t = one_based(t_series);
  const auto U = one_based(U_series);
  const auto S = [&](std::size_t k) { return hc.start[k]; };
  const auto step_displacement = [&](std::size_t m) {
    return 0.5 * (U[m - 1] + U[m]) * (t[m] - t[m - 1]);
  };

  if (i == 1) {
    state.X = 0.0;
    state.tau = 0.0;
  }
  if (p == 1) return 0.0;
  if (p >= 3 && i == S(p)) {
    state.X_prev = state.X;
    state.tau_prev = state.tau;
    state.X = 0.0;
    state.tau = 0.0;
  }
  state.tau += t[i] - t[i - 1];
  state.X += step_displacement(i);
  if (p == 2) return 0.0;

  const double sigma = U[i] < 0.0 ? -1.0 : 1.0;
  const double D = load_diameter;

  // The wake of the previous half cycle, followed back from its start.
  WakeSearch old_search;
  old_search.first = S(p - 1) - 1;
  old_search.last = S(p) - 1;
  old_search.X_first = state.X_prev + state.X;
  old_search.offset = sigma * D;
  old_search.forget_to = S(p) - 1;
  old_search.half_cycle = p;
  inherit_new_wake_memory(old_search, sigma, step_displacement(S(p - 1)), state, U_series);
  const double w_old =
      WakeSearcher(t_series, U_series, i, old_search, sigma, advance, state, state.old_memory)
          .run();

  // The wake of the current half cycle, once it has samples of its own.  A
  // wake velocity never exceeds beta |U(m)| (the decaying wake is slower
  // than the start-up wake), so while |U(i)| is above alpha beta times the
  // half cycle's peak no sample can meet the test and the search is skipped.
  state.current_peak = i == S(p) ? std::max(std::abs(U[i - 1]), std::abs(U[i]))
                                 : std::max(state.current_peak, std::abs(U[i]));
  const double reach = advance.alpha() * advance.beta() * state.current_peak;
  double w_new = 0.0;
  if (i > S(p) && std::abs(U[i]) <= reach * (1.0 + 1e-9)) {
    WakeSearch new_search;
    new_search.first = S(p) - 1;
    new_search.last = i;
    new_search.X_first = state.X + step_displacement(S(p));
    new_search.offset = -sigma * D;
    new_search.limited_by_flow = true;
    new_search.forget_to = S(std::min(p + 1, hc.count + 1));
    new_search.half_cycle = p;
    w_new = WakeSearcher(t_series, U_series, i, new_search, sigma, advance, state,
                         state.new_memory)
                .run();
  }
  if (state.pending != nullptr) {
    state.old_values[i - 1] = w_old;
    state.new_values[i - 1] = w_new;
  }
  return -(w_old + w_new);
}

namespace {

// Up to kLanes crossings of one search start: X_(m-1) summed step by step
// for all of them side by side, then Z and the crossing value as a search
// works them out.
constexpr std::size_t kLanes = 16;

void settle_lanes(std::span<const double> steps, std::span<const PendingCrossing> lanes,
                  std::span<double> old_values, std::span<double> new_values) {
  std::array<double, kLanes> X{};
  std::array<std::size_t, kLanes> to{};  // 0: lane unused, never stepped
  std::size_t longest = 0, shortest = SIZE_MAX;
  for (std::size_t j = 0; j < lanes.size(); ++j) {
    X[j] = lanes[j].X_first;
    to[j] = lanes[j].m - 1;
    longest = std::max(longest, to[j]);
    shortest = std::min(shortest, to[j]);
  }
  // Every lane steps up to the shortest (an unused lane's value is never
  // read), then each up to its own end.
  std::size_t k = lanes.front().first + 1;
  for (; k <= shortest; ++k)
    for (std::size_t j = 0; j < kLanes; ++j) X[j] -= steps[k - 1];
  for (; k <= longest; ++k)
    for (std::size_t j = 0; j < kLanes; ++j) X[j] = k <= to[j] ? X[j] - steps[k - 1] : X[j];
  for (std::size_t j = 0; j < lanes.size(); ++j) {
    const PendingCrossing& c = lanes[j];
    const double X_here = X[j] - steps[c.m - 1];
    const double Z_before = X[j] - c.P_before + c.offset;
    const double Z_here = X_here - c.P_here + c.offset;
    (c.new_wake ? new_values : old_values)[c.i - 1] =
        crossing_value(c.c_before, Z_before, c.c_here, Z_here);
  }
}

}  // namespace

void settle_pending_crossings(std::span<const double> steps,
                              std::span<const PendingCrossing> pending,
                              std::span<double> old_values, std::span<double> new_values) {
  for (std::size_t a = 0; a < pending.size();) {
    std::size_t b = a + 1;
    while (b < pending.size() && b - a < kLanes && pending[b].first == pending[a].first) ++b;
    settle_lanes(steps, pending.subspan(a, b - a), old_values, new_values);
    a = b;
  }
}

}  // namespace korva
