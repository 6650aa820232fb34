#include "engine/seastate/frequency_window.h"

namespace korva {

void set_frequency_window(double a, double b, double c, double d) {
  FrequencyWindow& w = wave_spectra().window;
  w.omega_lo = (a >= 0.0 && a < b) ? a : 0.0;
  w.omega_hi = b > 0.0 ? b : 1000.0;
  // The taper test and its fallback use a as given, even where the lower
  // end fell back to 0.
  w.delta_lo = (c >= 0.0 && c <= a) ? c : a;
  w.delta_hi = d > 0.0 ? d : 1.0;
}

double frequency_window_factor(double omega) { return window_factor(wave_spectra().window, omega); }

double spectrum_lower_cutoff() {
  const FrequencyWindow& w = wave_spectra().window;
  return w.omega_lo - w.delta_lo;
}

double spectrum_upper_cutoff() {
  const FrequencyWindow& w = wave_spectra().window;
  return w.omega_hi + w.delta_hi;
}

}  // namespace korva
