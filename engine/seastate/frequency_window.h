// The frequency window common to both slots: factor 1 on [omega_lo,
// omega_hi], raised-cosine tapers of widths delta_lo below and delta_hi
// above, 0 beyond them (rad/s).  State in `wave_spectra().window`.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/seastate/wave_spectra.h"

namespace korva {

// Sets the window with fallbacks: omega_lo = a if 0 <= a < b else 0;
// omega_hi = b if b > 0 else 1000; delta_lo = c if 0 <= c <= a else a (the
// argument a as given); delta_hi = d if d > 0 else 1.
void set_frequency_window(double a, double b, double c, double d);

// Factor in [0, 1] at omega (rad/s) of the window in force.
double frequency_window_factor(double omega);

// omega_lo - delta_lo (below it the factor is 0) and omega_hi + delta_hi
// (above it the factor is 0), rad/s.
double spectrum_lower_cutoff();
double spectrum_upper_cutoff();

// The factor of a given window, inline for the densities and the moment
// integrand.  Strict comparisons at the outer ends; a zero taper width
// gives 0 outside the band without dividing.
inline double window_factor(const FrequencyWindow& w, double omega) {
  if (omega < w.omega_lo) {
    if (omega > w.omega_lo - w.delta_lo) {
      return 0.5 -
             0.5 * std::cos(std::numbers::pi * ((omega - w.omega_lo) - w.delta_lo) / w.delta_lo);
    }
    return 0.0;
  }
  if (omega <= w.omega_hi) return 1.0;
  if (omega < w.omega_hi + w.delta_hi) {
    return 0.5 + 0.5 * std::cos(std::numbers::pi * (omega - w.omega_hi) / w.delta_hi);
  }
  return 0.0;
}

}  // namespace korva
