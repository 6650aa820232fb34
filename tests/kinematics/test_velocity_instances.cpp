// The u and v instances: one sea surface with the elevation, v = tan(theta) u
// for a long-crested sea, the extrapolation term, the random stream, the
// direction setter, table rebuild and Rayleigh factors against the set-up
// and the advance, and the refused grids.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/random_directions.h"
#include "tests/kinematics/second_order_fixture.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using testing_support::kDepth;
using testing_support::Series3;
using Complex = std::complex<double>;

class VelocityInstances : public testing_support::SecondOrderTest {
 protected:
  struct Linear {
    std::vector<double> linear, extrapolation;
  };
  static Linear linear(WaveKinematics& w) {
    const std::size_t n = static_cast<std::size_t>(w.get_fft_length());
    Linear out{std::vector<double>(n, 7.0), std::vector<double>(n, 7.0)};
    ::testing::internal::CaptureStdout();
    w.linear_response_fft(out.linear, out.extrapolation);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " *** Linear response ***\n");
    return out;
  }
  static std::vector<double> scaled(const std::vector<double>& a, double factor) {
    std::vector<double> out(a);
    for (double& v : out) v *= factor;
    return out;
  }
};

// A long-crested sea at theta: every wave vector and every pair sum or
// difference points along theta, so v = tan(theta) u in every series, at a
// point off the origin and with an extrapolation height.
TEST_F(VelocityInstances, LongCrestedVIsTanThetaTimesU) {
  const double theta = 0.5;
  set_long_crested(theta, 1);
  set_up_all(256, 0.5, theta);
  const std::array<double, 3> point{12.0, -5.0, -8.0};
  u_kinematics().prepare_velocity_point(point, 1.5);
  v_kinematics().prepare_velocity_point(point, 1.5);
  const Linear lu = linear(u_kinematics());
  const Linear lv = linear(v_kinematics());
  const Series3 su = second_order(u_kinematics());
  const Series3 sv = second_order(v_kinematics());
  ASSERT_GT(largest(lu.linear), 0.0);
  ASSERT_GT(largest(lu.extrapolation), 0.0);
  ASSERT_GT(largest(su.sum), 0.0);
  ASSERT_GT(largest(su.difference), 0.0);
  const double t = std::tan(theta);
  // Tolerance relative to max|u| of each series.
  expect_series_near(lv.linear, scaled(lu.linear, t), 1e-12);
  expect_series_near(lv.extrapolation, scaled(lu.extrapolation, t), 1e-12);
  expect_series_near(sv.sum, scaled(su.sum, t), 1e-12);
  expect_series_near(sv.difference, scaled(su.difference, t), 1e-12);
  expect_series_near(sv.total, scaled(su.total, t), 1e-12);
}

// All drawn directions 0 and grid direction 0: v is identically 0 in every
// series, while u is not.
TEST_F(VelocityInstances, DirectionsAlongXGiveZeroV) {
  set_up_all(128, 0.5);
  for (WaveKinematics* w : {&u_kinematics(), &v_kinematics()}) {
    w->prepare_velocity_point({3.0, 4.0, -6.0}, 2.0);
  }
  const Linear lv = linear(v_kinematics());
  const Series3 sv = second_order(v_kinematics());
  for (const std::vector<double>* s :
       {&lv.linear, &lv.extrapolation, &sv.sum, &sv.difference, &sv.total}) {
    for (double x : *s) EXPECT_EQ(x, 0.0);
  }
  EXPECT_GT(largest(linear(u_kinematics()).linear), 0.0);
  EXPECT_GT(largest(second_order(u_kinematics()).sum), 0.0);
}

// extrapolation_line_value(i) = h k_i w_i cos(theta_min) A(1, i) for u
// (sin for v), w_i = sqrt(g k_i tanh(k_i depth)), at the origin whatever the
// drawn direction; also for h <= 0; 0 outside 1 .. nfreq and above the
// extrapolation cut-off.
TEST_F(VelocityInstances, ExtrapolationLineValue) {
  const double theta_min = 0.3;
  set_cos2s_spreading(-0.4, 4, 1);  // drawn directions differ from the grid's
  set_up_all(64, 1.0, theta_min);
  ASSERT_NE(get_component_direction(10), theta_min);
  const WaveKinematics& eta = elevation_kinematics();
  struct Case {
    WaveKinematics* w;
    double direction_factor;
  };
  const Case cases[] = {{&u_kinematics(), std::cos(theta_min)},
                        {&v_kinematics(), std::sin(theta_min)}};
  for (const Case& c : cases) {
    for (double h : {1.5, -2.0}) {
      SCOPED_TRACE(h);
      c.w->prepare_velocity_point({0.0, 0.0, 0.0}, h);
      for (std::int32_t i = 1; i <= eta.get_frequency_count(); ++i) {
        const double k = eta.get_frequency_wave_number(i);
        const double w = std::sqrt(9.81 * k * std::tanh(k * kDepth));
        const Complex expected = h * k * w * c.direction_factor * eta.amplitudes().current[i - 1];
        const Complex actual = c.w->extrapolation_line_value(i);
        const double tol = 1e-13 * std::abs(expected) + 1e-300;
        EXPECT_NEAR(actual.real(), expected.real(), tol) << i;
        EXPECT_NEAR(actual.imag(), expected.imag(), tol) << i;
      }
      EXPECT_EQ(c.w->extrapolation_line_value(0), Complex(0.0));
      EXPECT_EQ(c.w->extrapolation_line_value(eta.get_frequency_count() + 1), Complex(0.0));
    }
  }
  // A cut-off between lines 7 and 8 leaves out lines 8 and up.
  const double cut = 7.5 * eta.get_frequency_step();
  v_kinematics().init_wave_components(64, 1.0, theta_min, theta_min, 0.1, kDepth, 9.81, 0, cut);
  v_kinematics().prepare_velocity_point({0.0, 0.0, 0.0}, 1.0);
  EXPECT_NE(v_kinematics().extrapolation_line_value(7), Complex(0.0));
  EXPECT_EQ(v_kinematics().extrapolation_line_value(8), Complex(0.0));
}

// The extrapolation series is zero for h <= 0 and for a cut-off of 0; the
// linear series does not depend on h.
TEST_F(VelocityInstances, ExtrapolationSeriesSwitches) {
  set_cos2s_spreading(0.4, 6, 1);
  set_up_all(128, 0.5);
  WaveKinematics& u = u_kinematics();
  u.prepare_velocity_point({0.0, 0.0, 0.0}, 1.0);
  const Linear on = linear(u);
  ASSERT_GT(largest(on.extrapolation), 0.0);
  for (double h : {0.0, -1.0}) {
    SCOPED_TRACE(h);
    u.prepare_velocity_point({0.0, 0.0, 0.0}, h);
    const Linear off = linear(u);
    EXPECT_EQ(off.linear, on.linear);
    for (double x : off.extrapolation) EXPECT_EQ(x, 0.0);
  }
  u.init_wave_components(128, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, 0.0);
  u.prepare_velocity_point({0.0, 0.0, 0.0}, 1.0);
  const Linear cut = linear(u);
  EXPECT_EQ(cut.linear, on.linear);
  for (double x : cut.extrapolation) EXPECT_EQ(x, 0.0);
}

// Each velocity set-up consumes phase skip + ncomp generator values; a
// simulation (point, linear, second order) none.  The velocity phases enter
// no series: the u series follow the elevation's amplitudes alone.
TEST_F(VelocityInstances, RandomStreamAndOneSeaSurface) {
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0);
  for (WaveKinematics* w : {&u_kinematics(), &v_kinematics()}) {
    RandomGenerator reference;
    reference.put_state(random_state());
    w->init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 5, -1.0);
    reference.discard(5 + w->grid().ncomp);
    EXPECT_EQ(random_state(), reference.state());
  }
  draw_wave_directions(0, eta.get_frequency_count(), eta.get_frequency_step());
  const RandomStateWords before = random_state();
  u_kinematics().prepare_velocity_point({1.0, 2.0, -3.0}, 1.0);
  linear(u_kinematics());
  const Series3 first = second_order(u_kinematics());
  EXPECT_EQ(random_state(), before);
  // Other velocity phases, same number of draws: the same series.
  u_kinematics().draw_random_phases(17);
  u_kinematics().prepare_velocity_point({1.0, 2.0, -3.0}, 1.0);
  EXPECT_EQ(second_order(u_kinematics()).sum, first.sum);
}

// The direction-range setter and the table rebuild, after another grid and
// table, give back the grid and the table of the set-up bit for bit, and
// draw the phases from the same generator values.
TEST_F(VelocityInstances, DirectionRangeAndTableRebuildAsTheSetUp) {
  struct Case {
    double theta_min, theta_max, dtheta;
    std::int32_t ndir;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.3, 4},    // step stretched to 1/3
      {-0.5, 0.5, 0.25, 5},  // whole steps
      {0.3, 0.3, 0.7, 1},    // equal angles: one direction, step 1
      {0.0, 0.1, 0.3, 1},    // below half a step
  };
  WaveKinematics& v = v_kinematics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta_max);
    elevation_kinematics().init_wave_components(64, 0.5, c.theta_min, c.theta_max, c.dtheta,
                                                kDepth, 9.81, 0, -1.0);
    put_random_state(RandomStateWords{});
    v.init_wave_components(64, 0.5, c.theta_min, c.theta_max, c.dtheta, kDepth, 9.81, 3, -1.0);
    const WaveGrid set_up = v.grid();
    const WaveComponentTable table = v.table();
    const RandomStateWords after_set_up = random_state();
    ASSERT_EQ(set_up.ndir, c.ndir);

    // Another grid: table and amplitudes follow it at once, each frequency
    // keeping its wave number, so that reading them stays inside.
    v.set_direction_range(1.0, 2.0, 0.5);
    EXPECT_EQ(v.get_direction_count(), 3);
    EXPECT_EQ(v.grid().ncomp, 3 * 16);
    ASSERT_EQ(v.table().rows(), 3 * 16);
    EXPECT_TRUE(v.amplitudes().has_shape(3, 16));
    EXPECT_EQ(v.get_row_direction(3 * 16), 2.0);
    EXPECT_EQ(v.get_frequency_wave_number(16), table.wave_number.back());
    EXPECT_EQ(v.extrapolation_line_value(16), Complex(0.0));  // zero amplitudes
    v.rebuild_component_table(2.0, 9.81);  // shallow: other wave numbers
    EXPECT_NE(v.get_frequency_wave_number(16), table.wave_number.back());

    v.set_direction_range(c.theta_min, c.theta_max, c.dtheta);
    EXPECT_EQ(v.get_direction_count(), set_up.ndir);
    EXPECT_EQ(v.get_direction_step(), set_up.dtheta);
    EXPECT_EQ(v.get_theta_min(), set_up.theta_min);
    EXPECT_EQ(v.grid().theta_max, set_up.theta_max);
    EXPECT_EQ(v.grid().ncomp, set_up.ncomp);
    put_random_state(RandomStateWords{});
    v.rebuild_component_table(kDepth, 9.81);
    EXPECT_EQ(v.table().wave_number, table.wave_number);
    EXPECT_EQ(v.table().direction, table.direction);
    EXPECT_EQ(v.table().omega, table.omega);
    EXPECT_EQ(v.table().phase, table.phase);
    EXPECT_EQ(random_state(), after_set_up);
  }
}

// The Rayleigh factors alone draw what the stochastic branch of advancing
// the components draws: after an advance with the switch off they give the
// advance with the switch on, and they are sqrt(-ln u) of the generator's
// values after the amplitude skip.
TEST_F(VelocityInstances, RayleighFactorsAsTheStochasticAdvance) {
  set_cos2s_spreading(0.4, 6, 1);
  set_up_all(64, 0.5);
  for (WaveKinematics* w : {&u_kinematics(), &v_kinematics()}) {
    const RandomStateWords start = random_state();
    w->set_stochastic_amplitudes(4, true);
    w->advance_wave_components(3);
    const std::vector<Complex> stochastic = w->amplitudes().current;
    const RandomStateWords after = random_state();
    ASSERT_NE(stochastic, w->amplitudes().base);

    w->init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0);
    w->set_stochastic_amplitudes(4, false);
    put_random_state(start);
    w->advance_wave_components(3);
    EXPECT_EQ(w->amplitudes().current, w->amplitudes().base);
    RandomGenerator reference;
    reference.put_state(random_state());
    w->set_stochastic_amplitudes(7, true);
    w->apply_rayleigh_factors();
    EXPECT_EQ(w->amplitudes().current, stochastic);
    EXPECT_EQ(random_state(), after);

    reference.discard(7);
    const ComponentAmplitudes& a = w->amplitudes();
    for (std::int32_t i = 1; i <= a.nfreq; ++i) {
      const double factor = std::sqrt(-std::log(reference.uniform()));
      EXPECT_EQ(a.current[a.element(1, i)], factor * a.base[a.element(1, i)]) << i;
    }
  }
}

// A velocity grid that differs from the elevation's, a velocity member on
// the elevation instance and a short output stop with an error line.
TEST_F(VelocityInstances, RefusedGridsAndOutputs) {
  set_up_all(64, 0.5);
  WaveKinematics& u = u_kinematics();
  KORVA_EXPECT_STOP(u.init_wave_components(128, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0),
                    "Error: .*init_wave_components.*1 directions by 32 frequencies.*1 by 16");
  KORVA_EXPECT_STOP(u.init_wave_components(64, 0.5, 0.0, 0.2, 0.1, kDepth, 9.81, 0, -1.0),
                    "Error: .*init_wave_components.*3 directions");
  // Set up again as the elevation, then the elevation changes its grid.
  u.init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0);
  elevation_kinematics().init_wave_components(32, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0);
  KORVA_EXPECT_STOP(u.prepare_velocity_point({0.0, 0.0, -1.0}, -1.0),
                    "Error: .*prepare_velocity_point.*16 frequencies.*1 by 8");
  KORVA_EXPECT_STOP(elevation_kinematics().prepare_velocity_point({0.0, 0.0, -1.0}, -1.0),
                    "Error: .*prepare_velocity_point.*elevation instance");
  std::vector<double> full(64), short_one(63);
  KORVA_EXPECT_STOP(u.linear_response_fft(full, short_one), "Error: .*shorter than 64");
  KORVA_EXPECT_STOP(u.second_order_response_fft(full, full, short_one),
                    "Error: .*shorter than 64");
}

}  // namespace
}  // namespace korva
