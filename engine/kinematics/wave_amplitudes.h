// Complex amplitudes of single wave components from the sea state: the
// modulus follows from the windowed spectral density at the component's
// frequency and the frequency step (a^2 / 2 = S(w) dw), the argument is the
// component's phase.  Only one sea state with one direction per frequency is
// implemented; two sea states or a frequency-direction grid stop the run.
#pragma once

#include <complex>

namespace korva {

// The component grid's steps.  Process state, zero at load: set at every
// set-up of the elevation kinematics; until then every amplitude is 0.
struct AmplitudeSteps {
  double dw = 0.0;         // frequency step, rad/s
  double dtheta = 0.0;     // direction step, rad
  double dw_dtheta = 0.0;  // their product
};
AmplitudeSteps& amplitude_steps();

// Stores dw (rad/s), dtheta (rad) and their product.
void set_amplitude_steps(double dw, double dtheta);

// Amplitude (m) of the component of frequency w (rad/s) and grid direction
// theta (rad), read from the sea-state options at every call:
//   one sea state, one direction per frequency: sqrt(2 S(w) dw);
//   one sea state, frequency-direction grid: `ampl1s2d` (stops);
//   two sea states: `ampl2s` (stops);
//   any other options: 0.
// theta enters no case that returns.
double wave_amplitude(double w, double theta);

// a (cos phase, sin phase) with a = wave_amplitude(w, theta) (m).
std::complex<double> complex_wave_amplitude(double w, double theta, double phase);

// a (cos phase, -sin phase).
std::complex<double> complex_wave_amplitude_conjugate(double w, double theta, double phase);

// sqrt(2 S(w) dw) without reading the options (m).
double wave_amplitude_one_spectrum(double w);

// The two cases not implemented: print their error line and stop (status 1,
// no run-log line).
[[noreturn]] double ampl1s2d(double w, double theta);
[[noreturn]] double ampl2s(double w, double theta);

}  // namespace korva
