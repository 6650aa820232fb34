#include "engine/solver/load_sampling.h"

#include <cmath>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/numeric.h"

namespace korva {

namespace {

double value_at(std::span<const double> column, std::size_t row) {
  return row >= 1 && row <= column.size() ? column[row - 1] : 0.0;
}

// Row r (1-based) of every column, the last row standing in for any later one.
LoadSample row_sample(const InputSeries& s, std::size_t row) {
  const std::size_t n = s.t.size();
  if (row > n) row = n;
  return {value_at(s.U, row), value_at(s.dUdt, row), value_at(s.F_h, row),
          value_at(s.F_v, row)};
}

LoadSample interpolate_rows(const InputSeries& s, std::size_t j, double tau) {
  const std::size_t n = s.t.size();
  const std::size_t hi_row = j > n ? n : j;
  const std::size_t lo_row = j - 1 > n ? n : j - 1;
  const LoadSample lo = row_sample(s, lo_row);
  const LoadSample hi = row_sample(s, hi_row);
  const double x1 = value_at(s.t, lo_row);
  const double x2 = value_at(s.t, hi_row);
  return {interpolate_linear(tau, x1, x2, lo.U, hi.U),
          interpolate_linear(tau, x1, x2, lo.dUdt, hi.dUdt),
          interpolate_linear(tau, x1, x2, lo.F_h, hi.F_h),
          interpolate_linear(tau, x1, x2, lo.F_v, hi.F_v)};
}

void shift(LoadSampleWindow& w) {
  w.previous = w.current;
  w.current = w.next;
}

LoadSample with_acceleration(const LoadSample& current, double dUdt, bool given) {
  LoadSample out = current;
  if (!given) out.dUdt = dUdt;
  return out;
}

// A series finer than the analysis step, or one that starts well before
// t_start, leaves the bracket behind the analysis time, and the
// interpolation would run off its two rows into extrapolated loads: stop
// instead.  The margin absorbs rounding of equal
// steps over any storm length.
void refuse_lagging_bracket(const InputSeries& s, std::size_t j, double tau) {
  const double t_j = value_at(s.t, j);
  const double spacing = t_j - value_at(s.t, j - 1);
  if (tau > t_j + 1e-6 * std::abs(spacing)) {
    stop_with_error(kSeriesFallsBehindText);
  }
}

// Next sample of step i + 1 when the series is interpolated.  The bracket
// moves by at most one row per step; at the last row the series ends and
// its last value holds.
LoadSample next_interpolated(LoadSampleWindow& w, const InputSeries& s,
                             const SamplingGrid& g, std::int32_t i) {
  const std::size_t n = s.t.size();
  const double tau = g.t_start + static_cast<double>(i + 1) * g.dt;
  if (tau > value_at(s.t, w.j)) {
    if (w.j >= n) return row_sample(s, n);
    ++w.j;
    if (w.j < n) refuse_lagging_bracket(s, w.j, tau);
  }
  return interpolate_rows(s, w.j, tau);
}

}  // namespace

LoadSample sample_load_series(LoadSampleWindow& w, const InputSeries& s,
                              const SamplingGrid& g, std::int32_t i) {
  const bool one_row_per_step = static_cast<std::size_t>(g.Nt) == s.t.size();
  if (i == 0) {
    w.j = 2;
    w.current = row_sample(s, 1);
    w.previous = w.current;
    w.next = one_row_per_step ? row_sample(s, 2) : interpolate_rows(s, 2, g.t_start + g.dt);
    return with_acceleration(w.current, (w.next.U - w.current.U) / g.dt,
                             g.acceleration_given);
  }
  shift(w);
  if (i >= g.Nt - 1) {
    return with_acceleration(w.current, (w.current.U - w.previous.U) / g.dt,
                             g.acceleration_given);
  }
  w.next = one_row_per_step ? row_sample(s, static_cast<std::size_t>(i) + 2)
                            : next_interpolated(w, s, g, i);
  return with_acceleration(w.current, central_difference(w.previous.U, w.next.U, g.dt),
                           g.acceleration_given);
}

}  // namespace korva
