// Spectral moments of a slot's windowed density and the statistics derived
// from them.  Full-range moments integrate omega^k S W from 0 to omega_p and
// from omega_p to 100 omega_p (explicit-stack quadrature, tolerance 0.001
// each); band moments integrate once over [a, b]; grid sums add
// (i dw)^k S W dw over i = i1..i2 (0 when i2 < i1).  The integrating forms
// set the moment control (power, slot) right before each integration; the
// grid sums leave it alone.  Forms without a slot use slot 1.  Not
// re-entrant (the integrand reads process state).
#pragma once

#include <cstdint>

namespace korva {

// Tolerance of every moment integral.
inline constexpr double kMomentTolerance = 0.001;

// S(omega) W(omega) omega^k for the power and slot of the moment control.
double spectral_moment_integrand(double omega);

// m_k (full range), m_k[a, b], s_k[i1, i2; dw].
double spectral_moment(std::int32_t k, std::int32_t slot);
double spectral_moment_band(std::int32_t k, double a, double b, std::int32_t slot);
double spectral_moment_discrete(std::int32_t k, double d_omega, std::int32_t i1, std::int32_t i2,
                                std::int32_t slot);

// Hm0 = 4 sqrt(m0), m.
double significant_wave_height();
double slot_significant_wave_height(std::int32_t slot);
double significant_wave_height_band(double a, double b);
double slot_significant_wave_height_band(double a, double b, std::int32_t slot);
double significant_wave_height_discrete(double d_omega, std::int32_t i1, std::int32_t i2);
double slot_significant_wave_height_discrete(double d_omega, std::int32_t i1, std::int32_t i2,
                                             std::int32_t slot);

// Tz = 2 pi sqrt(m0 / m2), s.  The full-range forms give what the
// arithmetic gives (NaN for a never-set slot); band and grid forms give 0
// when the ratio is not positive.
double zero_crossing_period();
double slot_zero_crossing_period(std::int32_t slot);
double zero_crossing_period_band(double a, double b);
double slot_zero_crossing_period_band(double a, double b, std::int32_t slot);
double zero_crossing_period_discrete(double d_omega, std::int32_t i1, std::int32_t i2);
double slot_zero_crossing_period_discrete(double d_omega, std::int32_t i1, std::int32_t i2,
                                          std::int32_t slot);

// T1 = 2 pi m0 / m1 (full range), s.
double mean_period_t1(std::int32_t slot);

}  // namespace korva
