/*
 * Gives a wave component its complex amplitude: the modulus comes from wave_amplitude, which picks
 * a case by the number of spectra and the directional mode, and the phase turns it in the complex
 * plane. The frequency step is process-wide, so set_amplitude_steps has to run before amplitudes
 * are asked for.
 */
#include "engine/kinematics/wave_amplitudes.h"

#include <cmath>
#include <cstdint>

#include "engine/foundation/messages.h"
#include "engine/foundation/numeric.h"
#include "engine/foundation/process_exit.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"

namespace korva {

AmplitudeSteps& amplitude_steps() {
  static AmplitudeSteps steps;
  return steps;
}

void set_amplitude_steps(double dw, double dtheta) {
  amplitude_steps() = AmplitudeSteps{dw, dtheta, dw * dtheta};
}

double wave_amplitude_one_spectrum(double w) {
  // With S(w) = 2 and dw = 0.01 this is sqrt(0.04) = 0.2.
  return std::sqrt(2.0 * spectral_density(w) * amplitude_steps().dw);
}

double ampl1s2d(double, double) {
  print_error("function ampl1s2d. FAST3D-option not implemented for this wave spectrum");
  engine_exit(kFatalExitStatus);
}

double ampl2s(double, double) {
  print_error("function ampl2s. FAST3D-option not implemented for this wave spectrum");
  engine_exit(kFatalExitStatus);
}

double wave_amplitude(double w, double theta) {
  const std::int32_t count = spectrum_count();
  const std::int32_t mode = directional_mode();
  if (count == 1 && mode == 1) return wave_amplitude_one_spectrum(w);
  // No return is needed here: ampl1s2d does not come back, so control cannot reach the final 0.0.
  if (count == 1 && mode == 2) ampl1s2d(w, theta);
  if (count == 2) ampl2s(w, theta);
  return 0.0;
}

std::complex<double> complex_wave_amplitude(double w, double theta, double phase) {
  const double a = wave_amplitude(w, theta);
  return {a * std::cos(phase), a * std::sin(phase)};
}

std::complex<double> complex_wave_amplitude_conjugate(double w, double theta, double phase) {
  return conjugate(complex_wave_amplitude(w, theta, phase));
}

}  // namespace korva
