// The wave time-series file: a header (seeds, steps, time step, steady
// current, acceleration word) and one row per time step with the time and,
// per seed, the flow velocity at the pipe and optionally its acceleration.
#pragma once

#include <cstdint>
#include <iostream>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace korva::console {

struct WaveTimeSeries {
  std::int32_t seeds = 0;
  std::int32_t steps = 0;     // rows n
  double time_step = 0.0;     // [s]; replaced when the acceleration is computed
  std::vector<double> time;          // [s], n
  std::vector<double> velocity;      // [m/s], n x seeds, column-major, without the current
  std::vector<double> acceleration;  // [m/s2], read or computed
};

// Reads the wave file `path` (trailing blanks ignored).  `U_c` [m/s] comes
// in as the case's steady current and leaves as the file's (a difference is
// noticed).  `acceleration_given` tells whether the file held the
// acceleration; otherwise it is computed from the velocity by differences,
// which needs at least two rows and times that increase over every
// difference (else an error line and a stop with status 1).  Read failures
// are reported after the pass with a re-read offered on `in`; a no stops
// with status 1, a missing file or folder with status 2 or 3.
WaveTimeSeries read_wave_series(std::string_view path, double& U_c, bool& acceleration_given,
                                std::istream& in = std::cin, std::ostream& out = std::cout);

// Acceleration of one seed from its velocity `v` at the times `t` (n >= 2,
// every difference interval > 0): forward difference at the first row,
// central differences inside, and at the last row the last difference over
// the half span of the last central difference (t(2) - t(1) when n is 2).
// Returns that last half span, the signal's time step from then on.
double differentiate_velocity(std::span<const double> t, std::span<const double> v,
                              std::span<double> a);

}  // namespace korva::console
