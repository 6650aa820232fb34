// Linear dispersion relation omega^2 = g k tanh(k h): the wave number of an
// angular frequency with the process's depth, gravity and tolerance.
#pragma once

namespace korva {

// Process state of the dispersion relation: set by every kinematics set-up
// (depth, 9.81, 1e-6), read by every wave number; all 0 when the library is
// loaded.  One owner, reached through `dispersion_constants()`.
struct DispersionConstants {
  double depth = 0.0;      // h, m
  double g = 0.0;          // m/s^2
  double tolerance = 0.0;  // epsilon, absolute on the residual, rad^2/s^2
};

DispersionConstants& dispersion_constants();

// Tests only: the constants back to 0.
void reset_dispersion_constants_for_testing();

// Failure value of `wave_number`.
inline constexpr double kWaveNumberFailure = -1.0;

// Stores depth (m), gravity (m/s^2) and tolerance.
void set_dispersion_constants(double depth, double g, double tolerance);

// k (rad/m) of omega (rad/s).  k0 = omega^2 / g is returned as it is when
// h k0 > 9; otherwise Newton from k0 (at most 51 updates; stops when
// |residual| <= epsilon or the derivative is 0).  -1.0 when the final
// residual exceeds epsilon, is NaN, or k is negative or NaN (so also before
// any set-up, and for h = 0 with omega^2 > epsilon).
double wave_number(double omega);

// g k tanh(k h) - omega^2.
double dispersion_residual(double omega, double k);

// d residual / dk = g tanh(k h) + g h k / (cosh(k h) cosh(k h)).
double dispersion_derivative(double k);

// epsilon.
double dispersion_tolerance();

// Free-format lines: an empty line, 37 dashes, "WaveNumber information",
// "Depth  " h, "Gravity" g, "Epsilon" epsilon, 37 dashes.
void print_wave_number_info();

// One free-format line: omega^2 - g k tanh(k h), then epsilon.
void print_dispersion_residual(double omega, double k);

// Writes "wk.txt" in the working folder: for i = 1..1000 the free-format
// line omega, k, omega^2 / g with omega = i * 0.01 formed in single
// precision.  Returns false when the file cannot be written.
bool write_wave_number_table();

}  // namespace korva
