/*
 * Solves the dispersion relation for k by Newton iteration, with the deep-water value as start and
 * as shortcut. The solver, the public residual and derivative, and the printing all read one
 * process-wide set of constants, so set_dispersion_constants must come first and a later call
 * changes every following result.
 */
#include "engine/seastate/wave_number.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/foundation/free_format.h"

namespace korva {

namespace {

// Process state: see the header.
DispersionConstants& state() {
  static DispersionConstants constants;
  return constants;
}

// Above this h k0 the deep-water wave number is returned as it is
// (tanh 9 differs from 1 by less than 1e-7).
constexpr double kDeepWaterDepthRatio = 9.0;
constexpr int kMaxUpdates = 51;
constexpr std::string_view kDashes = "-------------------------------------";
constexpr int kTableRows = 1000;

double residual(const DispersionConstants& c, double omega, double k) {
  return c.g * k * std::tanh(k * c.depth) - omega * omega;
}

double derivative(const DispersionConstants& c, double k) {
  const double kh = k * c.depth;
  const double ch = std::cosh(kh);
  return c.g * std::tanh(kh) + c.g * c.depth * k / (ch * ch);
}

}  // namespace

DispersionConstants& dispersion_constants() { return state(); }

void reset_dispersion_constants_for_testing() { state() = DispersionConstants{}; }

void set_dispersion_constants(double depth, double g, double tolerance) {
  state() = DispersionConstants{depth, g, tolerance};
}

double wave_number(double omega) {
  const DispersionConstants& c = state();
  const double k0 = omega * omega / c.g;
  // With h = 50 m and g = 9.81, omega = 1.5 gives h k0 = 11.5 and returns here; omega = 1 gives
  // 5.1 and goes on to Newton.
  if (c.depth * k0 > kDeepWaterDepthRatio) return k0;
  // As tanh is below 1, k0 is not above the root, and the first step raises k. For omega = 0 the
  // residual is already 0 and k = 0 is returned.
  double k = k0;
  double f = residual(c, omega, k);
  double df = derivative(c, k);
  if (std::fabs(f) > c.tolerance) {
    for (int updates = 0; updates < kMaxUpdates && df != 0.0;) {
      k -= f / df;
      ++updates;
      f = residual(c, omega, k);
      df = derivative(c, k);
      if (std::fabs(f) <= c.tolerance) break;
    }
  }
  // Written so that a NaN residual or k fails too (constants never set).
  const double r = std::fabs(residual(c, omega, k));
  // k tanh(k h) is even in k, so the mirrored root -k would pass the residual test; the sign test
  // rejects it.
  if (!(r <= c.tolerance) || !(k >= 0.0)) return kWaveNumberFailure;
  return k;
}

double dispersion_residual(double omega, double k) { return residual(state(), omega, k); }

double dispersion_derivative(double k) { return derivative(state(), k); }

double dispersion_tolerance() { return state().tolerance; }

void print_wave_number_info() {
  const DispersionConstants& c = state();
  print_free(FreeLine());
  print_free(FreeLine().text(kDashes));
  print_free(FreeLine().text("WaveNumber information"));
  print_free(FreeLine().text("Depth  ").real(c.depth));
  print_free(FreeLine().text("Gravity").real(c.g));
  print_free(FreeLine().text("Epsilon").real(c.tolerance));
  print_free(FreeLine().text(kDashes));
}

void print_dispersion_residual(double omega, double k) {
  const DispersionConstants& c = state();
  print_free(FreeLine().real(-residual(c, omega, k)).real(c.tolerance));
}

bool write_wave_number_table() {
  std::FILE* file = std::fopen("wk.txt", "w");
  if (file == nullptr) return false;
  const double g = state().g;
  FreeLine line;
  for (int i = 1; i <= kTableRows; ++i) {
    // The product is rounded to single precision before widening, so the first row uses
    // 0.0099999998 rather than the double 0.01.
    const double omega = static_cast<double>(static_cast<float>(i) * 0.01F);
    // A failed solve is not skipped: its row holds -1 as k.
    line.clear().real(omega).real(wave_number(omega)).real(omega * omega / g);
    write_line(line.str(), file);
  }
  // Buffered output may reach the disk only on closing, so a late write error shows up here.
  return std::fclose(file) == 0;
}

}  // namespace korva
