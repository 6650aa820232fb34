/*
 * Checks the linear and second-order transfer kernels for elevation and velocity against closed
 * forms, symmetries and exact zeros. The kernels read gravity and depth from shared constants,
 * which the fixture sets through use_depth and clears after each test, so a test has to choose a
 * depth before it calls a kernel. Most frequencies come from omega_of, which applies the
 * dispersion relation with the same gravity, so a wave number and its frequency match to rounding.
 * The last tests cover the depth-factor branches, the calls by component index and the constants
 * behind the sum coefficient.
 */
#include "engine/kinematics/transfer_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using Complex = std::complex<double>;
constexpr double kG = 9.81;

// Dispersion solved to rounding (independent of the engine's solver).
double solve_wave_number(double omega, double h) {
  // Newton iteration from the deep-water value omega^2 / g, which is not above the root because
  // tanh is at most 1.
  double k = omega * omega / kG;
  for (int i = 0; i < 200; ++i) {
    const double t = std::tanh(k * h);
    const double f = kG * k * t - omega * omega;
    // Derivative of g k tanh(kh) with respect to k; the second part comes from tanh' = 1 - tanh^2.
    const double df = kG * t + kG * h * k * (1.0 - t * t);
    const double next = k - f / df;
    // 1e-16 is less than the relative spacing of doubles, so this asks for a step that no longer
    // changes k. If the iterates alternate between neighbouring values, the limit of 200 ends the
    // loop.
    if (std::abs(next - k) <= 1e-16 * k) return next;
    k = next;
  }
  return k;
}

double omega_of(double k, double h) { return std::sqrt(kG * k * std::tanh(k * h)); }

class TransferKernels : public ::testing::Test {
 protected:
  // The two sets of constants are stored separately, and the velocity sum kernel also reads the
  // elevation set for its coefficient. Setting one alone would mix two depths.
  void use_depth(double h) {
    set_elevation_kernel_constants(kG, h);
    set_velocity_kernel_constants(kG, h);
  }
  // The constants outlive the test object; a depth left behind could hide a missing use_depth in a
  // later test.
  void TearDown() override { transfer_kernel_constants() = {}; }
};

// Second-order Stokes wave from two identical components.
TEST_F(TransferKernels, IdenticalComponentsGiveStokesSecondOrderFactors) {
  const double h = 10.0;
  use_depth(h);
  for (double kh : {0.3, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 20.0}) {
    const double k = kh / h;
    const double w = omega_of(k, h);
    const WaveVector kv{k, 0.0};
    // For kh = 1 and h = 10, k is 0.1 and this gives about 0.137; in deep water it tends to k / 2.
    const double eta = (k / 4.0) * std::cosh(kh) * (2.0 + std::cosh(2.0 * kh)) /
                       std::pow(std::sinh(kh), 3);
    EXPECT_NEAR(elevation_kernel_sum_value(kv, kv, w, w), eta, 1e-12 * eta) << kh;
    // The empty point is the origin, where the phase factor is 1, so the real part equals the
    // plain value above.
    EXPECT_NEAR(elevation_kernel_sum(kv, kv, w, w, {}).real(), eta, 1e-12 * eta) << kh;
    for (double z : {0.0, -0.25 * h, -0.5 * h, -h}) {
      const double u = 0.75 * w * k * std::cosh(2.0 * k * (z + h)) / std::pow(std::sinh(kh), 4);
      const Complex got = velocity_kernel_sum(kv, kv, w, w, {0.0, 0.0, z}, VelocityComponent::u);
      // Relative accuracy in shallow water; in deep water C is a difference
      // of nearly equal terms, so an absolute bound in units of w k.
      const double tolerance = kh <= 3.0 ? 1e-10 * u : 1e-12 * w * k;
      EXPECT_NEAR(got.real(), u, tolerance) << "kh " << kh << " z " << z;
      EXPECT_EQ(got.imag(), 0.0);
      // Vertical: i (3/4) w k sinh(2k(z+h)) / sinh^4(kh).
      const double wz = 0.75 * w * k * std::sinh(2.0 * k * (z + h)) / std::pow(std::sinh(kh), 4);
      const Complex vz = vertical_velocity_kernel_sum(kv, kv, w, w, {0.0, 0.0, z});
      EXPECT_NEAR(vz.imag(), wz, kh <= 3.0 ? 1e-10 * std::abs(wz) + 1e-300 : 1e-12 * w * k)
          << "kh " << kh << " z " << z;
    }
  }
}

TEST_F(TransferKernels, NearlyEqualFrequenciesGiveTheSetDown) {
  const double h = 10.0;
  use_depth(h);
  for (double kh : {0.3, 1.0, 3.0}) {
    const double k1 = kh / h;
    const double w1 = omega_of(k1, h);
    // The difference kernel is exactly 0 at equal frequencies, so the limit is approached with a
    // relative gap of 1e-6. k2 is solved from w2 to keep the pair on the dispersion relation.
    const double w2 = w1 * (1.0 - 1e-6);
    const double k2 = solve_wave_number(w2, h);
    const double c = w1 / k1;
    // Group velocity: it goes from c / 2 in deep water to c in shallow water.
    const double cg = 0.5 * c * (1.0 + 2.0 * kh / std::sinh(2.0 * kh));
    // For kh = 1 and h = 10, cg is about 0.776 c and the set-down about -0.097.
    const double set_down = -(kG / 2.0) * (2.0 * cg / c - 0.5) / (kG * h - cg * cg);
    const Complex got = elevation_kernel_difference({k1, 0.0}, {k2, 0.0}, w1, w2, {});
    // 3e-6 leaves room for the error of the limit itself, which is of the order of the frequency
    // gap and far above rounding.
    EXPECT_NEAR(got.real(), set_down, 3e-6 * std::abs(set_down)) << kh;
  }
}

TEST_F(TransferKernels, SwappingTheComponents) {
  use_depth(25.0);
  const double k1 = 0.05, k2 = 0.11;
  // The lengths and directions differ and the point is off the origin, so exchanging only some of
  // the arguments or losing the sign of the phase would show.
  const WaveVector a{k1 * std::cos(0.3), k1 * std::sin(0.3)};
  const WaveVector b{k2 * std::cos(-0.7), k2 * std::sin(-0.7)};
  const double w1 = omega_of(k1, 25.0), w2 = omega_of(k2, 25.0);
  const PlanePoint p{13.0, -4.0};
  const SpacePoint q{13.0, -4.0, -6.0};
  auto near = [](Complex x, Complex y) {
    // The bound is relative to x: if x is 0, y must be 0 too, and a NaN fails.
    return std::abs(x - y) <= 1e-13 * std::abs(x);
  };
  EXPECT_TRUE(near(elevation_kernel_sum(a, b, w1, w2, p), elevation_kernel_sum(b, a, w2, w1, p)));
  // Exchanging the components reverses the wave-vector difference and with it the phase, hence the
  // conjugate. The sum of the vectors is unchanged and needs none.
  EXPECT_TRUE(near(elevation_kernel_difference(a, b, w1, w2, p),
                   std::conj(elevation_kernel_difference(b, a, w2, w1, p))));
  for (VelocityComponent c : {VelocityComponent::u, VelocityComponent::v}) {
    EXPECT_TRUE(near(velocity_kernel_sum(a, b, w1, w2, q, c), velocity_kernel_sum(b, a, w2, w1, q, c)));
    EXPECT_TRUE(near(velocity_kernel_difference(a, b, w1, w2, q, c),
                     std::conj(velocity_kernel_difference(b, a, w2, w1, q, c))));
  }
}

TEST_F(TransferKernels, ExactZerosAtEqualAndOppositeFrequencies) {
  use_depth(25.0);
  const WaveVector a{0.05, 0.01}, b{0.07, -0.02};
  const SpacePoint q{1.0, 2.0, -3.0};
  // The wave vectors differ and 0.6 satisfies the dispersion relation for neither, so the zero has
  // to follow from the frequencies alone.
  EXPECT_EQ(elevation_kernel_difference(a, b, 0.6, 0.6, {1.0, 2.0}), Complex(0.0));
  EXPECT_EQ(velocity_kernel_difference(a, b, 0.6, 0.6, q, VelocityComponent::u), Complex(0.0));
  EXPECT_EQ(vertical_velocity_kernel_difference(a, b, 0.6, 0.6, q), Complex(0.0));
  EXPECT_EQ(elevation_kernel_sum(a, b, 0.6, -0.6, {1.0, 2.0}), Complex(0.0));
  EXPECT_EQ(elevation_kernel_sum_value(a, b, 0.6, -0.6), 0.0);
  EXPECT_EQ(sum_potential_coefficient(a, b, 0.6, -0.6), 0.0);
  EXPECT_EQ(velocity_kernel_sum(a, b, 0.6, -0.6, q, VelocityComponent::v), Complex(0.0));
}

TEST_F(TransferKernels, LinearKernelsAgainstClosedForms) {
  const double h = 30.0;
  use_depth(h);
  const double theta = 0.4;
  const SpacePoint q{7.0, -3.0, -12.0};
  for (double k : {0.01, 0.05, 0.2}) {
    const WaveVector kv{k * std::cos(theta), k * std::sin(theta)};
    const double w = omega_of(k, h);
    const Complex phase = std::exp(Complex(0.0, -(kv.x * q.x + kv.y * q.y)));
    const double speed = w * std::cosh(k * (q.z + h)) / std::sinh(k * h);
    const Complex u = velocity_transfer_linear(kv, q, VelocityComponent::u);
    const Complex v = velocity_transfer_linear(kv, q, VelocityComponent::v);
    EXPECT_LT(std::abs(u - speed * std::cos(theta) * phase), 1e-12 * speed) << k;
    EXPECT_LT(std::abs(v - speed * std::sin(theta) * phase), 1e-12 * speed) << k;
    const double rise = w * std::sinh(k * (q.z + h)) / std::sinh(k * h);
    // The factor i sets the vertical velocity a quarter period apart from the horizontal one. The
    // bound can use speed as its scale because sinh is below cosh, so rise is the smaller of the
    // two.
    EXPECT_LT(std::abs(vertical_velocity_transfer_linear(kv, q) - Complex(0.0, rise) * phase),
              1e-12 * speed) << k;
    EXPECT_LT(std::abs(elevation_transfer_linear(kv, {q.x, q.y}) - phase), 1e-15);
    EXPECT_NEAR(omega_of_k(k), w, 1e-15 * w);
    // Extrapolation: z k tanh(kh) times the linear velocity at z = 0.
    const SpacePoint above{q.x, q.y, 1.5};
    const Complex surface_u = w / std::tanh(k * h) * std::cos(theta) * phase;
    // tanh(kh) cancels against the 1 / tanh(kh) in surface_u, so the expected value is z k w
    // cos(theta) times the phase.
    EXPECT_LT(std::abs(velocity_extrapolation(kv, above, VelocityComponent::u) -
                       1.5 * k * std::tanh(k * h) * surface_u),
              1e-12 * speed) << k;
    EXPECT_EQ(velocity_extrapolation(kv, {q.x, q.y, 0.0}, VelocityComponent::v), Complex(0.0));
    // The slope of sinh(k(z+h)) / sinh(kh) at z = 0 is k / tanh(kh), where the horizontal profile
    // has k tanh(kh).
    EXPECT_LT(std::abs(vertical_velocity_extrapolation(kv, above) -
                       1.5 * k / std::tanh(k * h) * Complex(0.0, w) * phase),
              1e-12 * speed) << k;
  }
}

TEST_F(TransferKernels, DepthFactorBranches) {
  const double h = 100.0;
  use_depth(h);
  // z = 0: exactly 1 in both branches.
  EXPECT_EQ(horizontal_depth_factor(0.05, 0.0), 1.0);
  // kappa h is 700 here and 5 in the line before, one on each side of the switch at 625.
  EXPECT_EQ(horizontal_depth_factor(7.0, 0.0), 1.0);
  // No jump where the deep-water form takes over (kappa h = 625): relative
  // to rounding near the surface; deeper down the form cosh + sinh tanh
  // cancels, but the difference stays far below the factor's scale F(0) = 1.
  for (double z : {-0.1, -0.5}) {
    // The largest double below 6.25 gives the finite-depth form just before the switch, since 6.25
    // * 100 = 625.
    const double below = horizontal_depth_factor(std::nextafter(6.25, 0.0), z);
    const double above = horizontal_depth_factor(6.25, z);
    EXPECT_NEAR(above, below, 1e-12 * below) << z;
    // With kappa h this large the factor is practically exp(kappa z), about 0.044 at z = -0.5, a
    // value independent of both branches.
    EXPECT_NEAR(above, std::exp(6.25 * z), 1e-12 * below) << z;
    const double g_below = vertical_depth_factor(std::nextafter(6.25, 0.0), z, -700.0);
    const double g_above = vertical_depth_factor(6.25, z, -700.0);
    EXPECT_NEAR(g_above, g_below, 1e-12 * std::abs(g_below)) << z;
  }
  for (double z = -1.0; z >= -40.0; z -= 0.5) {
    // The bound is absolute because at z = -40 the true factor is about exp(-250); a relative one
    // would compare nothing but cancellation residue.
    EXPECT_NEAR(horizontal_depth_factor(6.25, z),
                horizontal_depth_factor(std::nextafter(6.25, 0.0), z), 1e-8) << z;
  }
  // kappa z <= -700 in deep water: exactly 0 (where cosh and sinh would
  // overflow to a NaN difference from kappa z = -710 on).
  EXPECT_EQ(horizontal_depth_factor(10.0, -70.0), 0.0);
  EXPECT_EQ(horizontal_depth_factor(10.0, -100.0), 0.0);
  EXPECT_EQ(vertical_depth_factor(10.0, -100.0, -700.0), 0.0);
  // The whole transfer function has to give the zero as well, not just its depth factor.
  EXPECT_EQ(vertical_velocity_transfer_linear({10.0, 0.0}, {0.0, 0.0, -100.0}), Complex(0.0));
}

TEST_F(TransferKernels, GenericFormsEqualTheNamedForms) {
  use_depth(25.0);
  const WaveVector a{0.05, 0.02}, b{0.08, -0.03};
  const double w1 = omega_of(wave_vector_length(a.x, a.y), 25.0);
  const double w2 = omega_of(wave_vector_length(b.x, b.y), 25.0);
  const SpacePoint q{3.0, 4.0, -5.0};
  EXPECT_EQ(wave_vector_length(3.0, 4.0), 5.0);
  for (std::int32_t index : {1, 2}) {
    const auto c = static_cast<VelocityComponent>(index);
    // Exact equality: the form by index has to do the same arithmetic as the named one, not a
    // rearranged version.
    EXPECT_EQ(velocity_transfer_linear_component(a, q, index), velocity_transfer_linear(a, q, c));
    EXPECT_EQ(velocity_kernel_sum_component(a, b, w1, w2, q, index),
              velocity_kernel_sum(a, b, w1, w2, q, c));
    EXPECT_EQ(velocity_kernel_difference_component(b, a, w2, w1, q, index),
              velocity_kernel_difference(b, a, w2, w1, q, c));
    EXPECT_EQ(velocity_extrapolation_component(a, {3.0, 4.0, 2.0}, index),
              velocity_extrapolation(a, {3.0, 4.0, 2.0}, c));
  }
  // 3 and 0 are the nearest values on either side of the valid indices 1 and 2.
  KORVA_EXPECT_STOP(velocity_transfer_linear_component(a, q, 3), "component index 3");
  KORVA_EXPECT_STOP(velocity_kernel_sum_component(a, b, w1, w2, q, 0), "component index 0");
}

TEST_F(TransferKernels, SumCoefficientReadsTheElevationConstants) {
  use_depth(10.0);
  const WaveVector kv{0.1, 0.0};
  const double w = omega_of(0.1, 10.0);
  const SpacePoint q{0.0, 0.0, -5.0};
  const Complex reference = velocity_kernel_sum(kv, kv, w, w, q, VelocityComponent::u);
  // Changing the elevation depth changes C; the velocity depth alone only F.
  set_elevation_kernel_constants(kG, 20.0);
  // The velocity depth is still 10, so F is the same as in reference and the change comes from C.
  const Complex changed = velocity_kernel_sum(kv, kv, w, w, q, VelocityComponent::u);
  EXPECT_NE(changed, reference);
  set_elevation_kernel_constants(kG, 10.0);
  // Equality bit for bit after restoring the depth shows that no coefficient computed for 20 m is
  // kept between calls.
  EXPECT_EQ(velocity_kernel_sum(kv, kv, w, w, q, VelocityComponent::u), reference);
}

}  // namespace
}  // namespace korva
