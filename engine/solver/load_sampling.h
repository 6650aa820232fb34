// Sampling of a seed's input series (flow velocity, flow acceleration and the
// two loads) at the analysis steps, one step after the other.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korva {

// The refusal of a series whose rows fall behind the analysis times.
inline constexpr std::string_view kSeriesFallsBehindText =
    "The input series falls behind the analysis times t_start + i*delta_t (its time step is "
    "smaller than delta_t, or it starts before t_start): it cannot be sampled.";

struct LoadSample {
  double U = 0.0;     // flow velocity [m/s]
  double dUdt = 0.0;  // flow acceleration [m/s2]
  double F_h = 0.0;   // horizontal load [N/m]
  double F_v = 0.0;   // vertical load [N/m]
};

// The seed's input columns; t holds the n rows.  A column shorter than t
// (for instance an acceleration column that was not supplied) reads as 0
// beyond its end.
struct InputSeries {
  std::span<const double> t;
  std::span<const double> U;
  std::span<const double> dUdt;
  std::span<const double> F_h;
  std::span<const double> F_v;
};

struct SamplingGrid {
  std::int32_t Nt = 1;            // analysis time points incl. the initial one
  double t_start = 0.0;           // time of the initial state [s]
  double dt = 0.0;                // analysis time step [s]
  bool acceleration_given = false;
};

// Previous, current and next sample of every column and the 1-based bracket
// row j of the interpolation.  Step 0 sets it up afresh.
struct LoadSampleWindow {
  LoadSample previous;
  LoadSample current;
  LoadSample next;
  std::size_t j = 2;
};

// The sample of analysis step i (0 = initial state).  Steps must be asked
// for in the order 0, 1, 2, ...  With as many rows as analysis points
// (Nt = n) row i+1 belongs to step i; otherwise the series is interpolated at
// t_start + i dt.  Rows beyond n are never read: past the last row the series
// holds its last value.
LoadSample sample_load_series(LoadSampleWindow& window, const InputSeries& series,
                              const SamplingGrid& grid, std::int32_t i);

}  // namespace korva
