// Small stateless numeric helpers shared by the solver, the load models, the
// spreading functions and the kinematics.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace korva {

inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;
inline constexpr double kSqrtPi = 1.7724538509055159;

// y1 + (x - x1)(y2 - y1)/(x2 - x1); y1 when x1 == x2; no clamping.
double interpolate_linear(double x, double x1, double x2, double y1, double y2);
// (y_after - y_before) / (2 dt)
double central_difference(double y_before, double y_after, double dt);
// Table interpolation: 0 outside [x.front(), x.back()].
double interpolate_table(std::span<const double> x, std::span<const double> y,
                         double at);
constexpr double deg_to_rad() { return kDegToRad; }
constexpr double rad_to_deg() { return kRadToDeg; }
// Puts the angle into [0, 2 pi).
void wrap_angle(double& angle);
std::complex<double> conjugate(std::complex<double> z);
double coth(double x);
double factorial(std::int32_t n);
double odd_factorial(std::int32_t n);
double gamma_half_integer(std::int32_t n);
double gamma_function(double x);
// Correction term of the Stirling series, ln gamma(y) - ((y - 0.5) ln y - y
// + ln sqrt(2 pi)); accurate to rounding for y >= 10.
double stirling_correction(double y);

}  // namespace korva
