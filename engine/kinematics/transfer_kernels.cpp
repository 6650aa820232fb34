/*
 * Evaluates the complex factor that turns a wave component, or a pair of components, into
 * elevation or velocity at a point. Each kernel multiplies a phase factor by a real gain; the
 * second-order velocity gains combine the potential coefficient, the pair's wave number and a
 * depth factor. Difference kernels reuse the sum formulas with the second wave vector and
 * frequency negated. Gravity and depth come from shared constants in two groups, and the
 * second-order velocity kernels read both, so both setters must run before them.
 */
#include "engine/kinematics/transfer_kernels.h"

#include <cmath>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/numeric.h"
#include "engine/kinematics/pair_kernel_terms.h"

namespace korva {

namespace {

// Deep-water switch of the depth factors and the underflow limits of kappa z.
constexpr double kDeepWater = 625.0;
// exp(-700) is about 1e-304, still a normal double; below these limits the depth factors return 0
// instead of working with vanishing values.
constexpr double kHorizontalLimit = -700.0;
constexpr double kVerticalLinearLimit = -625.0;
constexpr double kVerticalPairLimit = -700.0;

// Both groups start with zero gravity and depth, which give no usable velocity until the setters
// have run.
TransferKernelConstants g_constants;

const KernelConstants& elevation() { return g_constants.elevation; }
const KernelConstants& velocity() { return g_constants.velocity; }

WaveVector plus(WaveVector a, WaveVector b) { return {a.x + b.x, a.y + b.y}; }
WaveVector minus(WaveVector a, WaveVector b) { return {a.x - b.x, a.y - b.y}; }
WaveVector negated(WaveVector a) { return {-a.x, -a.y}; }

double part(WaveVector k, VelocityComponent c) {
  return c == VelocityComponent::u ? k.x : k.y;
}

// Complex value times a real factor: both parts divided/multiplied by it.
std::complex<double> scaled(std::complex<double> z, double factor) {
  return {z.real() * factor, z.imag() * factor};
}
// i times z.
std::complex<double> times_i(std::complex<double> z) { return {-z.imag(), z.real()}; }

// Linear dispersion frequency of |k| with the velocity constants.
double velocity_omega(double kappa) {
  const KernelConstants& c = velocity();
  return std::sqrt(c.g * kappa * std::tanh(kappa * c.h));
}

VelocityComponent component_of_index(std::int32_t index) {
  if (index == 1) return VelocityComponent::u;
  if (index == 2) return VelocityComponent::v;
  stop_with_error("Velocity kernel: component index " + std::to_string(index) +
                  " is not 1 (x) or 2 (y)");
}

}  // namespace

// The reference is to the live constants: a change made through it affects the next kernel call.
TransferKernelConstants& transfer_kernel_constants() { return g_constants; }

// This also changes the second-order velocities, whose potential coefficient is computed with
// these constants. Setting only the velocity group would leave that coefficient with the old g and
// h.
void set_elevation_kernel_constants(double g, double h) {
  g_constants.elevation = KernelConstants{g, h};
}

void set_velocity_kernel_constants(double g, double h) {
  g_constants.velocity = KernelConstants{g, h};
}

double wave_vector_length(double a, double b) { return std::sqrt(a * a + b * b); }

// The modulus is 1, so this shifts the phase and leaves the size to the real gain. An angle of 0
// gives 1, and a quarter turn gives -i.
std::complex<double> phase_factor(WaveVector k, double x, double y) {
  const double angle = k.x * x + k.y * y;
  return {std::cos(angle), -std::sin(angle)};
}

std::complex<double> elevation_transfer_linear(WaveVector k, PlanePoint p) {
  return phase_factor(k, p.x, p.y);
}

double sum_potential_coefficient(WaveVector k1, WaveVector k2, double w1, double w2) {
  // The test is for an exact zero: 0.8 and -0.8 return 0, while nearly opposite frequencies still
  // go through the formula.
  if (w1 + w2 == 0.0) return 0.0;
  const KernelConstants& c = elevation();
  // With a negated second vector this is the length of k1 - k2, which is how the difference
  // kernels get their own wave number from the same code.
  const double kappa =
      std::sqrt(pair_terms::sum_wave_number_squared(k1.x, k1.y, k2.x, k2.y));
  return pair_terms::potential_coefficient(k1.x, k1.y, k2.x, k2.y, w1, w2, kappa,
                                           std::tanh(kappa * c.h), c.g);
}

double elevation_kernel_sum_value(WaveVector k1, WaveVector k2, double w1, double w2) {
  if (w1 + w2 == 0.0) return 0.0;
  const double coefficient = sum_potential_coefficient(k1, k2, w1, w2);
  return pair_terms::elevation_sum_value(k1.x, k1.y, k2.x, k2.y, w1, w2, coefficient,
                                         elevation().g);
}

std::complex<double> elevation_kernel_sum(WaveVector k1, WaveVector k2, double w1,
                                          double w2, PlanePoint p) {
  if (w1 + w2 == 0.0) return 0.0;
  const WaveVector sum = plus(k1, k2);
  return scaled(phase_factor(sum, p.x, p.y), elevation_kernel_sum_value(k1, k2, w1, w2));
}

std::complex<double> elevation_kernel_difference(WaveVector k1, WaveVector k2,
                                                 double w1, double w2, PlanePoint p) {
  // Negating (k2, w2) is exact, so this is the written-out difference form.
  if (w1 - w2 == 0.0) return 0.0;
  // Equal to adding the negated k2, so the phase and the real factor below belong to the same wave
  // vector.
  const WaveVector difference = minus(k1, k2);
  return scaled(phase_factor(difference, p.x, p.y),
                elevation_kernel_sum_value(k1, negated(k2), w1, -w2));
}

DepthFactorRatio horizontal_depth_factor_ratio(double kappa, double z) {
  const double h = velocity().h;
  // cosh overflows a double near 710, so the direct quotient is used only while kappa h is well
  // below that. With kappa = 0.1, h = 50 and z = -10 it is cosh(4) / cosh(5), about 0.37.
  if (kappa * h < kDeepWater) return {std::cosh(kappa * (z + h)), std::cosh(kappa * h)};
  if (kappa * z > kHorizontalLimit) {
    // The addition theorem for cosh(kappa z + kappa h), divided through by cosh(kappa h), so that
    // the huge cosh is never formed. At z = 0 it gives exactly 1.
    return {std::cosh(kappa * z) + std::sinh(kappa * z) * std::tanh(kappa * h), 1.0};
  }
  return {0.0, 1.0};
}

double horizontal_depth_factor(double kappa, double z) {
  const DepthFactorRatio r = horizontal_depth_factor_ratio(kappa, z);
  return r.numerator / r.denominator;
}

// At the seabed z = -h the first form is sinh(0) = 0, so no flow passes through the bottom. In
// deep water the caller's limit decides: kappa z = -650 gives 0 for the linear kernel but is still
// evaluated for the pair kernels.
double vertical_depth_factor(double kappa, double z, double limit) {
  const double h = velocity().h;
  if (kappa * h < kDeepWater) return std::sinh(kappa * (z + h)) / std::cosh(kappa * h);
  if (kappa * z > limit) {
    return std::sinh(kappa * z) + std::cosh(kappa * z) * std::tanh(kappa * h);
  }
  return 0.0;
}

double omega_of_k(double k) { return velocity_omega(k); }

std::complex<double> velocity_transfer_linear(WaveVector k, SpacePoint p,
                                              VelocityComponent c) {
  const double kappa = wave_vector_length(k.x, k.y);
  const double w = velocity_omega(kappa);
  // w comes from the dispersion relation, not from the caller. A zero wave vector would give 0 / 0
  // here, so k must not be zero.
  const double factor = (velocity().g * part(k, c) / w) * horizontal_depth_factor(kappa, p.z);
  return scaled(phase_factor(k, p.x, p.y), factor);
}

std::complex<double> velocity_kernel_sum(WaveVector k1, WaveVector k2, double w1,
                                         double w2, SpacePoint p, VelocityComponent c) {
  // When the frequencies add up to exactly 0 the coefficient is 0, and the whole kernel becomes 0
  // without a test of its own.
  const double coefficient = sum_potential_coefficient(k1, k2, w1, w2);
  const WaveVector sum = plus(k1, k2);
  const double kappa = wave_vector_length(sum.x, sum.y);
  const double factor = -coefficient * part(sum, c) * horizontal_depth_factor(kappa, p.z);
  return scaled(phase_factor(sum, p.x, p.y), factor);
}

std::complex<double> velocity_kernel_difference(WaveVector k1, WaveVector k2, double w1,
                                                double w2, SpacePoint p,
                                                VelocityComponent c) {
  // Exactly equal frequencies make the coefficient 0 even when the two waves run in different
  // directions.
  const double coefficient = sum_potential_coefficient(k1, negated(k2), w1, -w2);
  const WaveVector difference = minus(k1, k2);
  const double kappa = wave_vector_length(difference.x, difference.y);
  const double factor =
      -coefficient * part(difference, c) * horizontal_depth_factor(kappa, p.z);
  return scaled(phase_factor(difference, p.x, p.y), factor);
}

std::complex<double> velocity_extrapolation(WaveVector k, SpacePoint p,
                                            VelocityComponent c) {
  const double kappa = wave_vector_length(k.x, k.y);
  const std::complex<double> at_surface =
      velocity_transfer_linear(k, SpacePoint{p.x, p.y, 0.0}, c);
  // The depth factor is 1 at z = 0 and its slope there is kappa tanh(kappa h), hence this
  // multiplier. The result grows linearly with p.z and is 0 at the mean water level.
  return scaled(scaled(at_surface, kappa * std::tanh(kappa * velocity().h)), p.z);
}

// In the four index forms the index is converted before the kernel runs, so a bad index stops the
// program before anything is computed.
std::complex<double> velocity_transfer_linear_component(WaveVector k, SpacePoint p,
                                                        std::int32_t index) {
  return velocity_transfer_linear(k, p, component_of_index(index));
}

std::complex<double> velocity_kernel_sum_component(WaveVector k1, WaveVector k2,
                                                   double w1, double w2, SpacePoint p,
                                                   std::int32_t index) {
  return velocity_kernel_sum(k1, k2, w1, w2, p, component_of_index(index));
}

std::complex<double> velocity_kernel_difference_component(WaveVector k1, WaveVector k2,
                                                          double w1, double w2,
                                                          SpacePoint p,
                                                          std::int32_t index) {
  return velocity_kernel_difference(k1, k2, w1, w2, p, component_of_index(index));
}

std::complex<double> velocity_extrapolation_component(WaveVector k, SpacePoint p,
                                                      std::int32_t index) {
  return velocity_extrapolation(k, p, component_of_index(index));
}

std::complex<double> vertical_velocity_transfer_linear(WaveVector k, SpacePoint p) {
  const double kappa = wave_vector_length(k.x, k.y);
  const double w = velocity_omega(kappa);
  const double factor =
      (velocity().g * kappa / w) * vertical_depth_factor(kappa, p.z, kVerticalLinearLimit);
  // The factor i puts the vertical velocity a quarter period away from the horizontal one: at the
  // origin the horizontal transfer is real and this one is imaginary.
  return times_i(scaled(phase_factor(k, p.x, p.y), factor));
}

std::complex<double> vertical_velocity_kernel_sum(WaveVector k1, WaveVector k2,
                                                  double w1, double w2, SpacePoint p) {
  const double coefficient = sum_potential_coefficient(k1, k2, w1, w2);
  const WaveVector sum = plus(k1, k2);
  const double kappa = wave_vector_length(sum.x, sum.y);
  const double factor =
      -coefficient * kappa * vertical_depth_factor(kappa, p.z, kVerticalPairLimit);
  return times_i(scaled(phase_factor(sum, p.x, p.y), factor));
}

std::complex<double> vertical_velocity_kernel_difference(WaveVector k1, WaveVector k2,
                                                         double w1, double w2,
                                                         SpacePoint p) {
  const double coefficient = sum_potential_coefficient(k1, negated(k2), w1, -w2);
  const WaveVector difference = minus(k1, k2);
  const double kappa = wave_vector_length(difference.x, difference.y);
  const double factor =
      -coefficient * kappa * vertical_depth_factor(kappa, p.z, kVerticalPairLimit);
  return times_i(scaled(phase_factor(difference, p.x, p.y), factor));
}

std::complex<double> vertical_velocity_extrapolation(WaveVector k, SpacePoint p) {
  const double kappa = wave_vector_length(k.x, k.y);
  const std::complex<double> at_surface =
      vertical_velocity_transfer_linear(k, SpacePoint{p.x, p.y, 0.0});
  // The vertical depth factor at z = 0 is tanh(kappa h) and its slope is kappa. The coth cancels
  // the tanh already contained in at_surface, which leaves that slope times p.z.
  return scaled(at_surface, p.z * kappa * coth(kappa * velocity().h));
}

}  // namespace korva
