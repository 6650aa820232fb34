/*
 * Keeps one process-wide time grid with its eight series, fills them from the elevation and
 * velocity instances, and hands out copies. set_time_grid has to run first, because it fixes N and
 * sizes the vectors that the later steps write into. A simulation then computes elevation, u and v
 * in turn, fetches each result into the store and differentiates u last. The copy functions only
 * read, so they return whatever the latest simulation left there. A grid with N = 0 leaves the
 * series empty, and copying them writes nothing.
 */
#include "engine/kinematics/point_series.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/foundation/fatal_error.h"

namespace korva {

namespace {

constexpr double kLn2 = 0.6931471805599453;

PointSeriesStore& store() {
  static PointSeriesStore state;
  return state;
}

std::size_t length() { return static_cast<std::size_t>(std::max(store().grid.n, 0)); }

void copy_series(const std::vector<double>& from, std::span<double> out, std::string_view what) {
  // A longer destination is accepted, and its elements past N keep their old values.
  const std::size_t n = std::min(length(), from.size());
  if (out.size() < n) {
    stop_with_error("Point series, " + std::string(what) + ": destination holds " +
                    std::to_string(out.size()) + " values, fewer than the " + std::to_string(n) +
                    " samples of the grid");
  }
  std::copy_n(from.begin(), n, out.begin());
}

}  // namespace

PointSeriesStore& point_series_store() { return store(); }

void reset_point_series_store_for_testing() { store() = PointSeriesStore{}; }

// Rounds up to a power of two: T = 10800 s with dt = 0.35 s gives a ratio of about 30857, whose
// base-2 logarithm is about 14.9, so k = 15 and N = 32768. A ratio below 0.5 gives a negative k,
// which time_grid_length turns into N = 0.
std::int32_t time_grid_exponent(double duration, double dt) {
  const double ratio = duration / dt;
  if (std::isnan(ratio) || !(ratio > 0.0)) return -1;
  // Converting an infinite double to int32 is undefined, so infinity gets an exponent just past
  // the limit, which also ends in N = 0.
  if (std::isinf(ratio)) return kLargestGridExponent + 1;
  // |ln ratio| stays below 745 for every finite positive double, so the
  // truncation to int32 is always defined.
  return static_cast<std::int32_t>(std::ceil(std::log(ratio) / kLn2));
}

std::int32_t time_grid_length(std::int32_t k) {
  if (k < 0 || k > kLargestGridExponent) return 0;
  return std::int32_t{1} << k;
}

TimeGrid make_time_grid(double duration, double dt) {
  TimeGrid g;
  g.dt = dt;
  g.k = time_grid_exponent(duration, dt);
  g.n = time_grid_length(g.k);
  // The span really generated, not the requested T: 32768 x 0.35 = 11468.8 s for the 10800 s case.
  g.duration = g.n * dt;
  return g;
}

void set_time_grid(double duration, double dt) {
  PointSeriesStore& s = store();
  s.grid = make_time_grid(duration, dt);
  // length() reads the stored grid, so this must follow the assignment above.
  const std::size_t n = length();
  for (std::vector<double>* v :
       {&s.series.linear_elevation, &s.series.total_elevation, &s.series.linear_u,
        &s.series.total_u, &s.series.linear_v, &s.series.total_v, &s.series.linear_u_rate,
        &s.series.total_u_rate}) {
    v->assign(n, 0.0);
  }
}

std::int32_t get_step_count() { return store().grid.n; }

void fill_series_time_vector(std::span<double> values) {
  const std::size_t n = length();
  if (values.size() < n) {
    stop_with_error("Point series, fill_series_time_vector: destination holds " +
                    std::to_string(values.size()) + " values, fewer than the " +
                    std::to_string(n) + " samples of the grid");
  }
  const double dt = store().grid.dt;
  // Each time is a single product, so rounding does not accumulate over the grid as it would with
  // repeated addition.
  for (std::size_t i = 1; i <= n; ++i) values[i - 1] = static_cast<double>(i) * dt;
}

void difference_rate(std::span<const double> s, double dt, std::span<double> rate) {
  const std::size_t n = std::min(s.size(), rate.size());
  if (n < 2) {
    std::fill_n(rate.begin(), n, 0.0);
    return;
  }
  // The factor is computed once, as the series' own derivative always was.
  const double half_over_dt = 0.5 / dt;
  rate[0] = (s[1] - s[0]) / dt;
  // For s = 0, 1, 4, 9 and dt = 0.5 the factor is 1, and the rates are 2, 4, 8, 10. With two
  // samples this loop is skipped and both ends get the same difference.
  for (std::size_t i = 1; i + 1 < n; ++i) rate[i] = (s[i + 1] - s[i - 1]) * half_over_dt;
  rate[n - 1] = (s[n - 1] - s[n - 2]) / dt;
}

void linear_u_rate() {
  PointSeries& p = store().series;
  difference_rate(p.linear_u, store().grid.dt, p.linear_u_rate);
}

void total_u_rate() {
  PointSeries& p = store().series;
  difference_rate(p.total_u, store().grid.dt, p.total_u_rate);
}

void simulate_point_kinematics(std::int32_t simulation, const KinematicsPoint& point,
                               std::int32_t point_number, bool linear_only) {
  PointSeries& p = store().series;
  // The fetches below fill vectors sized by set_time_grid, so the instances' FFT length has to
  // equal that size before anything is computed.
  if (static_cast<std::size_t>(std::max(elevation_kinematics().get_fft_length(), 0)) !=
      p.linear_u.size()) {
    stop_with_error("Point series: the kinematics instances are not set up for the time grid");
  }
  compute_elevation_series(simulation, point, point_number, false, linear_only);
  get_linear_elevation(p.linear_elevation);
  get_total_elevation(p.total_elevation);
  compute_velocity_u_series(simulation, point, point_number, true, false, linear_only);
  get_linear_u_series(p.linear_u);
  get_total_u_series(p.total_u);
  compute_velocity_v_series(simulation, point, point_number, true, false, linear_only);
  get_linear_v_series(p.linear_v);
  get_total_v_series(p.total_v);
  linear_u_rate();
  // In a linear run the total rate is left untouched: zeros after set_time_grid, or the values of
  // an earlier second-order run on the same grid.
  if (!linear_only) total_u_rate();
}

void copy_linear_elevation(std::span<double> out) {
  copy_series(store().series.linear_elevation, out, "copy_linear_elevation");
}
void copy_total_elevation(std::span<double> out) {
  copy_series(store().series.total_elevation, out, "copy_total_elevation");
}
void copy_linear_u(std::span<double> out) {
  copy_series(store().series.linear_u, out, "copy_linear_u");
}
void copy_total_u(std::span<double> out) {
  copy_series(store().series.total_u, out, "copy_total_u");
}
void copy_linear_v(std::span<double> out) {
  copy_series(store().series.linear_v, out, "copy_linear_v");
}
void copy_total_v(std::span<double> out) {
  copy_series(store().series.total_v, out, "copy_total_v");
}
void copy_linear_u_rate(std::span<double> out) {
  copy_series(store().series.linear_u_rate, out, "copy_linear_u_rate");
}
void copy_total_u_rate(std::span<double> out) {
  copy_series(store().series.total_u_rate, out, "copy_total_u_rate");
}

}  // namespace korva
