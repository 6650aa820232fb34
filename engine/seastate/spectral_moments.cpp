/*
 * Integrates or sums a slot's windowed density times a power of omega, then turns the moments into
 * wave heights and periods. The quadrature takes a function of omega alone, so integrate_moment
 * first puts power and slot into the shared moment control, and spectral_moment_integrand reads
 * them back at each evaluation. Grid sums pass both directly to moment_term. Forms without a slot
 * forward to the slot form with slot 1.
 */
#include "engine/seastate/spectral_moments.h"

#include <cmath>

#include "engine/foundation/quadrature.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/wave_spectra.h"

namespace korva {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kUpperLimitFactor = 100.0;

// omega^k, an integer power (omega^0 = 1, also at omega = 0).
double integer_power(double omega, std::int32_t k) {
  // Binary exponentiation: base runs through omega, omega^2, omega^4 and so on, and result takes
  // those whose bit is set in n. For k = 5 (binary 101) it takes omega and omega^4. A negative k
  // gives the reciprocal, so omega = 2 with k = -2 returns 0.25.
  double result = 1.0;
  double base = omega;
  std::int32_t n = k < 0 ? -k : k;
  while (n > 0) {
    if (n & 1) result *= base;
    base *= base;
    n >>= 1;
  }
  return k < 0 ? 1.0 / result : result;
}

// The windowed density times omega^k of the slot (no state involved).
double moment_term(double omega, std::int32_t k, std::int32_t slot) {
  return slot_type_density(omega, slot) * window_factor(wave_spectra().window, omega) *
         integer_power(omega, k);
}

void set_control(std::int32_t k, std::int32_t slot) {
  wave_spectra().moment_control = MomentControl{k, slot};
}

double integrate_moment(std::int32_t k, std::int32_t slot, double a, double b) {
  // Must come before the quadrature call, which would otherwise evaluate the power and slot of the
  // previous integration.
  set_control(k, slot);
  return INTEGRATE_ANCS_REAL(spectral_moment_integrand, a, b, kMomentTolerance).integral;
}

double ratio_period(double m0, double m2) {
  // 0 / 0 gives NaN, which fails the comparison and so returns 0 as well; an infinite ratio passes
  // and returns infinity.
  const double ratio = m0 / m2;
  return ratio > 0.0 ? kTwoPi * std::sqrt(ratio) : 0.0;
}

}  // namespace

double spectral_moment_integrand(double omega) {
  const MomentControl& control = wave_spectra().moment_control;
  return moment_term(omega, control.power, control.slot);
}

double spectral_moment(std::int32_t k, std::int32_t slot) {
  const double omega_p = sea_state_slot(slot).omega_p;
  // The split puts the peak on an interval end, where the JONSWAP width also switches from sigma_a
  // to sigma_b, so neither integration has to cross that change.
  const double below = integrate_moment(k, slot, 0.0, omega_p);
  const double above = integrate_moment(k, slot, omega_p, kUpperLimitFactor * omega_p);
  return below + above;
}

double spectral_moment_band(std::int32_t k, double a, double b, std::int32_t slot) {
  sea_state_slot(slot);  // refuses a slot other than 1 or 2 before it is stored
  return integrate_moment(k, slot, a, b);
}

double spectral_moment_discrete(std::int32_t k, double d_omega, std::int32_t i1, std::int32_t i2,
                                std::int32_t slot) {
  // Checked up front because an empty range (i2 < i1) never reaches moment_term, which would
  // otherwise be the first to look the slot up.
  sea_state_slot(slot);
  double sum = 0.0;
  for (std::int32_t i = i1; i <= i2; ++i) {
    // With d_omega = 0.1, i1 = 5 and i2 = 7 the terms sit at omega 0.5, 0.6 and 0.7.
    sum += moment_term(i * d_omega, k, slot) * d_omega;
  }
  return sum;
}

double significant_wave_height() { return slot_significant_wave_height(1); }

double slot_significant_wave_height(std::int32_t slot) {
  return 4.0 * std::sqrt(spectral_moment(0, slot));
}

double significant_wave_height_band(double a, double b) {
  return slot_significant_wave_height_band(a, b, 1);
}

double slot_significant_wave_height_band(double a, double b, std::int32_t slot) {
  return 4.0 * std::sqrt(spectral_moment_band(0, a, b, slot));
}

double significant_wave_height_discrete(double d_omega, std::int32_t i1, std::int32_t i2) {
  return slot_significant_wave_height_discrete(d_omega, i1, i2, 1);
}

double slot_significant_wave_height_discrete(double d_omega, std::int32_t i1, std::int32_t i2,
                                             std::int32_t slot) {
  return 4.0 * std::sqrt(spectral_moment_discrete(0, d_omega, i1, i2, slot));
}

double zero_crossing_period() { return slot_zero_crossing_period(1); }

double slot_zero_crossing_period(std::int32_t slot) {
  const double m0 = spectral_moment(0, slot);
  const double m2 = spectral_moment(2, slot);
  return kTwoPi * std::sqrt(m0 / m2);
}

double zero_crossing_period_band(double a, double b) {
  return slot_zero_crossing_period_band(a, b, 1);
}

double slot_zero_crossing_period_band(double a, double b, std::int32_t slot) {
  const double m0 = spectral_moment_band(0, a, b, slot);
  const double m2 = spectral_moment_band(2, a, b, slot);
  return ratio_period(m0, m2);
}

double zero_crossing_period_discrete(double d_omega, std::int32_t i1, std::int32_t i2) {
  return slot_zero_crossing_period_discrete(d_omega, i1, i2, 1);
}

double slot_zero_crossing_period_discrete(double d_omega, std::int32_t i1, std::int32_t i2,
                                          std::int32_t slot) {
  const double s0 = spectral_moment_discrete(0, d_omega, i1, i2, slot);
  const double s2 = spectral_moment_discrete(2, d_omega, i1, i2, slot);
  return ratio_period(s0, s2);
}

double mean_period_t1(std::int32_t slot) {
  const double m0 = spectral_moment(0, slot);
  const double m1 = spectral_moment(1, slot);
  return kTwoPi * m0 / m1;
}

}  // namespace korva
