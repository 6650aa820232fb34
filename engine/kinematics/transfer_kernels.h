// Transfer kernels of the wave kinematics: the complex contribution of one
// wave component (linear kernels) or of a pair of components (second-order
// sum- and difference-frequency kernels of finite-depth irregular-wave
// theory) to the surface elevation or the horizontal/vertical flow velocity
// at a point.  The kernels know nothing of amplitudes, bins or time.
//
// Two groups keep their own gravity and depth: the elevation group and the
// velocity group.  The sum-frequency potential coefficient belongs to the
// elevation group and reads its constants, also when the velocity kernels
// call it.  Frequencies (rad/s) and wave numbers (rad/m) must be positive:
// the formulas divide by them; only an exactly zero sum frequency (sum
// kernels) and exactly equal frequencies (difference kernels) give 0.
#pragma once

#include <complex>
#include <cstdint>

namespace korva {

// A horizontal wave-number vector (kx, ky), rad/m.
struct WaveVector {
  double x = 0.0;
  double y = 0.0;
};

// A point in the horizontal plane, m.
struct PlanePoint {
  double x = 0.0;
  double y = 0.0;
};

// A point in space, m; z upwards, 0 at the mean water level, -h at the seabed.
struct SpacePoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Which horizontal velocity a velocity kernel gives: u along x, v along y.
// The values are the component indices of the generic forms.
enum class VelocityComponent : std::int32_t { u = 1, v = 2 };

// Gravity (m/s^2) and water depth (m) of one kernel group.
struct KernelConstants {
  double g = 0.0;
  double h = 0.0;
};

// The two groups' constants.  Process state, zero at load: the kinematics
// set-ups fill them once per analysis before any kernel runs, and they stay
// until the next set-up.
struct TransferKernelConstants {
  KernelConstants elevation;
  KernelConstants velocity;
};
TransferKernelConstants& transfer_kernel_constants();

// Stores g (m/s^2) and h (m) for the elevation group (and the sum potential
// coefficient).
void set_elevation_kernel_constants(double g, double h);
// Stores g (m/s^2) and h (m) for the velocity group.
void set_velocity_kernel_constants(double g, double h);

// sqrt(a^2 + b^2).
double wave_vector_length(double a, double b);

// exp(-i (Kx x + Ky y)): the phase factor of wave vector K at a point.
std::complex<double> phase_factor(WaveVector k, double x, double y);

// ---- Elevation group (elevation constants) ----

// Linear elevation transfer: the phase factor of k at the point.
std::complex<double> elevation_transfer_linear(WaveVector k, PlanePoint p);
// Sum-frequency coefficient C of the second-order potential; 0 when
// w1 + w2 is exactly 0.
double sum_potential_coefficient(WaveVector k1, WaveVector k2, double w1, double w2);
// Real factor H of the elevation sum kernel (1/m); 0 when w1 + w2 is exactly 0.
double elevation_kernel_sum_value(WaveVector k1, WaveVector k2, double w1, double w2);
// Elevation sum kernel: H times the phase factor of k1 + k2 (1/m).
std::complex<double> elevation_kernel_sum(WaveVector k1, WaveVector k2, double w1,
                                          double w2, PlanePoint p);
// Elevation difference kernel: the sum factor at (k1, -k2, w1, -w2) times the
// phase factor of k1 - k2 (1/m); 0 when w1 equals w2 exactly.  The second
// component is the one whose amplitude the synthesis conjugates.
std::complex<double> elevation_kernel_difference(WaveVector k1, WaveVector k2,
                                                 double w1, double w2, PlanePoint p);

// ---- Velocity group (velocity constants; C from the elevation group) ----

// Horizontal depth factor F(kappa, z) >= 0 of all horizontal velocity
// kernels: cosh(kappa (z + h)) / cosh(kappa h) for kappa h < 625, else the
// overflow-free form cosh(kappa z) + sinh(kappa z) tanh(kappa h) while
// kappa z > -700, else 0.
double horizontal_depth_factor(double kappa, double z);
// The same factor as numerator / denominator, whose quotient gives its bits:
// the two cosh for kappa h < 625, else the factor over 1.  For evaluating
// many factors with the divisions done together.
struct DepthFactorRatio {
  double numerator;
  double denominator;
};
DepthFactorRatio horizontal_depth_factor_ratio(double kappa, double z);
// Vertical depth factor G(kappa, z): sinh in place of cosh (and cosh in
// place of sinh in the second branch), 0 when kappa z <= `limit` in deep
// water.
double vertical_depth_factor(double kappa, double z, double limit);

// sqrt(g k tanh(k h)) with the velocity constants (rad/s).
double omega_of_k(double k);

// Linear horizontal velocity transfer (m/s per m of elevation):
// (g k_c / w) F(|k|, z) exp(-i k.(x, y)), k_c the component's part of k.
std::complex<double> velocity_transfer_linear(WaveVector k, SpacePoint p,
                                              VelocityComponent c);
// Second-order horizontal velocity, sum frequency:
// -C (k1 + k2)_c F(|k1 + k2|, z) exp(-i (k1 + k2).(x, y)).
std::complex<double> velocity_kernel_sum(WaveVector k1, WaveVector k2, double w1,
                                         double w2, SpacePoint p, VelocityComponent c);
// Difference frequency: C at (k1, -k2, w1, -w2), K = k1 - k2.
std::complex<double> velocity_kernel_difference(WaveVector k1, WaveVector k2, double w1,
                                                double w2, SpacePoint p,
                                                VelocityComponent c);
// The increment z dU/dz of the linear velocity at the mean water level: the
// linear transfer at (x, y, 0) times kappa tanh(kappa h) times the point's z
// (the extrapolation height above the mean water level).
std::complex<double> velocity_extrapolation(WaveVector k, SpacePoint p,
                                            VelocityComponent c);

// Generic forms: the component as a trailing index, 1 = x, 2 = y; any other
// index stops with an error line (status 1).
std::complex<double> velocity_transfer_linear_component(WaveVector k, SpacePoint p,
                                                        std::int32_t index);
std::complex<double> velocity_kernel_sum_component(WaveVector k1, WaveVector k2,
                                                   double w1, double w2, SpacePoint p,
                                                   std::int32_t index);
std::complex<double> velocity_kernel_difference_component(WaveVector k1, WaveVector k2,
                                                          double w1, double w2,
                                                          SpacePoint p,
                                                          std::int32_t index);
std::complex<double> velocity_extrapolation_component(WaveVector k, SpacePoint p,
                                                      std::int32_t index);

// Vertical velocity forms (no direction factor).
// i (g kappa / w) G(kappa, z) exp(-i k.(x, y)), deep-water limit -625.
std::complex<double> vertical_velocity_transfer_linear(WaveVector k, SpacePoint p);
// -C |K| G(|K|, z) i exp(-i K.(x, y)), K = k1 + k2, limit -700.
std::complex<double> vertical_velocity_kernel_sum(WaveVector k1, WaveVector k2,
                                                  double w1, double w2, SpacePoint p);
// The same with C at (k1, -k2, w1, -w2) and K = k1 - k2.
std::complex<double> vertical_velocity_kernel_difference(WaveVector k1, WaveVector k2,
                                                         double w1, double w2,
                                                         SpacePoint p);
// z kappa coth(kappa h) times the vertical linear transfer at (x, y, 0).
std::complex<double> vertical_velocity_extrapolation(WaveVector k, SpacePoint p);

}  // namespace korva
