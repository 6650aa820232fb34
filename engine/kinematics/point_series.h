// The time grid of the irregular-wave generation and the series of one
// simulation at the kinematics point: elevation, u and v, linear and total,
// and du/dt of u.  The grid length N is a power of two and is also the FFT
// length of the kinematics instances; sample i (element i - 1) of every
// series belongs to t = i dt.  The store is sized once per analysis by
// `set_time_grid`; a simulation only overwrites it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/kinematics/simulation_results.h"

namespace korva {

inline constexpr double kDefaultGenerationTimeStep = 0.35;  // s
inline constexpr std::int32_t kLargestGridExponent = 30;

// dt (s), exponent k, N = 2^k (0 when k is outside 0 .. 30) and N dt (s).
struct TimeGrid {
  double dt = 0.0;
  std::int32_t k = 0;
  std::int32_t n = 0;
  double duration = 0.0;
};

// k = ceil(ln(T / dt) / 0.6931471805599453) in double precision, truncated
// to int32 (so T/dt = 2^29 gives 30).  A quotient that is NaN or not
// positive gives -1, an infinite one kLargestGridExponent + 1.
std::int32_t time_grid_exponent(double duration, double dt);
// 2^k for 0 <= k <= 30, else 0.
std::int32_t time_grid_length(std::int32_t k);
// The grid of a duration T (s) and step dt (s) without setting anything.
TimeGrid make_time_grid(double duration, double dt);

// The eight series of one simulation (N samples each).
struct PointSeries {
  std::vector<double> linear_elevation;
  std::vector<double> total_elevation;
  std::vector<double> linear_u;
  std::vector<double> total_u;
  std::vector<double> linear_v;
  std::vector<double> total_v;
  std::vector<double> linear_u_rate;  // du/dt of the linear u, m/s^2
  std::vector<double> total_u_rate;   // du/dt of the total u (second order only)
};

// The grid and the store.  Process state: it lives as long as the library is
// loaded; every analysis sets it up again, every simulation overwrites the
// series, which keep the last simulation's values until the next analysis.
struct PointSeriesStore {
  TimeGrid grid;
  PointSeries series;
};
PointSeriesStore& point_series_store();

// Tests only: the store as at load.
void reset_point_series_store_for_testing();

// Sets the grid of duration T (s) and step dt (s, 0.35 when not given), sizes
// the eight series to N and zeroes them.  Keeping N within what memory holds
// is the caller's.
void set_time_grid(double duration, double dt = kDefaultGenerationTimeStep);
// N of the grid in force.
std::int32_t get_step_count();
// values(i) = i dt, i = 1 .. N (element i - 1); `values` holds at least N
// values, else an error line and status 1.
void fill_series_time_vector(std::span<double> values);

// One simulation at the point, in the order elevation, u, v (extrapolation
// on, no files), then du/dt of the linear u and, unless linear_only, of the
// total u.  The kinematics instances must be set up for the grid's N.
void simulate_point_kinematics(std::int32_t simulation, const KinematicsPoint& point,
                               std::int32_t point_number, bool linear_only);

// Central differences a(i) = (s(i+1) - s(i-1)) (0.5/dt) inside, one-sided
// differences (s(2) - s(1))/dt and (s(N) - s(N-1))/dt at the ends; rate.size()
// == s.size().  Fewer than two samples give zeros.
void difference_rate(std::span<const double> s, double dt, std::span<double> rate);
// The two difference steps on the stored series.
void linear_u_rate();
void total_u_rate();

// Copy N samples of one stored series into `out` (at least N values, else an
// error line and status 1).
void copy_linear_elevation(std::span<double> out);
void copy_total_elevation(std::span<double> out);
void copy_linear_u(std::span<double> out);
void copy_total_u(std::span<double> out);
void copy_linear_v(std::span<double> out);
void copy_total_v(std::span<double> out);
void copy_linear_u_rate(std::span<double> out);
void copy_total_u_rate(std::span<double> out);

}  // namespace korva
