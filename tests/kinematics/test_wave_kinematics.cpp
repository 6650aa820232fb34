/*
 * Exercises the elevation, u and v instances from set-up through phases and amplitudes to the time
 * series. The instances share one process-wide random generator, so the order and number of draws
 * is part of the tested behaviour. Many tests therefore save the generator state, load it into an
 * independent generator, discard the count they expect and compare the next values. The elevation
 * must be set up before a velocity instance, which copies its amplitudes. The FFT series also
 * needs the wave directions drawn after the set-up, which the fixture's helper does in that order.
 */
#include "engine/kinematics/wave_kinematics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/kinematics/kinematics_state.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kDepth = 20.0;

// The analysis's sea: JONSWAP Hs 4 m, Tp 10 s, gamma 3.3 with its window.
class WaveKinematicsTest : public ::testing::Test {
 protected:
  // The reset precedes the sea because it clears process-wide state, including what an earlier
  // test has set.
  void SetUp() override {
    reset_all();
    testing_support::set_up_example_sea();
  }
  void TearDown() override { reset_all(); }

  static void reset_all() { testing_support::reset_kinematics_process_state(); }

  // Elevation set-up with one direction, then the long-crested draw at theta0.
  static WaveKinematics& set_up(std::int32_t n, double dt, std::int32_t skip = 0,
                                double theta0 = 0.0) {
    // The order matters: the spreading has to be in place before the directions are drawn, and the
    // draw needs the frequency count and step that the set-up works out. Equal minimum and maximum
    // angles give one grid direction, the same as the long-crested one.
    set_long_crested(theta0, 1);
    WaveKinematics& eta = elevation_kinematics();
    eta.init_wave_components(n, dt, theta0, theta0, 0.1, kDepth, 9.81, skip, -1.0);
    draw_wave_directions(0, eta.get_frequency_count(), eta.get_frequency_step());
    return eta;
  }

  static std::vector<double> linear_series(WaveKinematics& w) {
    // The length must be at least the number of time steps, otherwise linear_response_fft stops.
    // The banner it prints is captured to keep the test output readable.
    std::vector<double> series(static_cast<std::size_t>(w.get_fft_length()));
    ::testing::internal::CaptureStdout();
    w.linear_response_fft(series);
    ::testing::internal::GetCapturedStdout();
    return series;
  }
};

// ------------------------------------------------------------------ set-up

TEST_F(WaveKinematicsTest, FrequencyGridAndDifferenceLimit) {
  // 4096 * 0.5 = 2048 s gives dw = 2 pi / 2048. A quarter of the samples, 1024, are kept as
  // frequencies, which puts the highest at pi rad/s.
  WaveKinematics& eta = set_up(4096, 0.5);
  const WaveGrid& g = eta.grid();
  EXPECT_DOUBLE_EQ(g.dw, 2.0 * kPi / 2048.0);
  EXPECT_EQ(eta.get_frequency_count(), 1024);
  EXPECT_EQ(g.ncomp, 1024);
  EXPECT_EQ(g.w_min, g.dw);
  EXPECT_DOUBLE_EQ(g.w_max, kPi);
  // With the negative bandwidth factor the limit is 8 pi, far above w_max = pi, so no difference
  // between two grid frequencies reaches it.
  EXPECT_DOUBLE_EQ(eta.get_max_difference_frequency(), 8.0 * kPi);
  EXPECT_EQ(eta.get_fft_length(), 4096);
  EXPECT_EQ(eta.get_first_frequency(), g.dw);
  // Each row's k solves the dispersion relation for its frequency i dw.
  for (std::int32_t i : {1, 100, 1024}) {
    const double k = eta.get_frequency_wave_number(i);
    const double w = eta.get_frequency_value(i);
    // The equality is exact, so a frequency has to be the product i * dw; a running sum could
    // differ in its last bits.
    EXPECT_EQ(w, i * g.dw);
    // The residual of g k tanh(k h) = w^2 is tested, not k itself, because the equation has no
    // closed solution at finite depth.
    EXPECT_LE(std::abs(9.81 * k * std::tanh(k * kDepth) - w * w), 1e-6) << i;
  }
  // A positive bandwidth factor: factor times 2 pi / T1 of slot 1.
  eta.init_wave_components(4096, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, 2.0);
  EXPECT_DOUBLE_EQ(eta.get_max_difference_frequency(), 2.0 * 2.0 * kPi / mean_period_t1(1));
}

TEST_F(WaveKinematicsTest, DirectionGrid) {
  struct Case {
    double theta_min, theta_max, dtheta;
    std::int32_t ndir;
    double step;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The number of intervals is the range over the step, rounded, and the step is then stretched to
  // fit: 1.0 / 0.3 = 3.33 gives 3 intervals, 4 directions and a step of 1/3. Anything without at
  // least one interval falls back to one direction with step 1. The reversed range with step -0.3
  // has the same ratio, 3.33, so the ratio alone cannot decide.
  const Case cases[] = {
      {0.3, 0.3, 0.7, 1, 1.0},         // equal angles: one direction, step 1
      {0.0, 1.0, 0.3, 4, 1.0 / 3.0},   // n = round(3.33) = 3
      {0.0, 1.0, 0.4, 4, 1.0 / 3.0},   // 2.5 rounds away from zero
      {0.0, 0.1, 0.3, 1, 1.0},         // below half a step
      {1.0, 0.0, 0.3, 1, 1.0},         // reversed range
      {1.0, 0.0, -0.3, 1, 1.0},        // reversed range, negative step
      {0.0, 1.0, -0.3, 1, 1.0},        // negative step
      {0.0, 1.0, 0.0, 1, 1.0},         // zero step
      {0.0, 1.0, nan, 1, 1.0},         // non-finite step
  };
  WaveKinematics& eta = elevation_kinematics();
  for (const Case& c : cases) {
    eta.init_wave_components(16, 1.0, c.theta_min, c.theta_max, c.dtheta, kDepth, 9.81, 0, -1.0);
    EXPECT_EQ(eta.get_direction_count(), c.ndir) << c.theta_min << " " << c.dtheta;
    EXPECT_DOUBLE_EQ(eta.get_direction_step(), c.step) << c.theta_min << " " << c.dtheta;
    EXPECT_EQ(eta.get_theta_min(), c.theta_min);
    EXPECT_EQ(eta.grid().theta_max, c.theta_max);
    // Sixteen samples give 4 frequencies, hence 4 components per direction.
    EXPECT_EQ(eta.grid().ncomp, 4 * c.ndir);
  }
  // Needed because the loop above ended on the non-finite step, which left the shared instance
  // with one direction.
  eta.init_wave_components(16, 1.0, 0.0, 1.0, 0.3, kDepth, 9.81, 0, -1.0);
  for (std::int32_t j = 1; j <= 4; ++j) {
    EXPECT_NEAR(eta.get_grid_direction(j), (j - 1) / 3.0, 1e-15);
    // Rows of one frequency share k and omega; the direction follows j.
    for (std::int32_t i = 1; i <= 4; ++i) {
      // Direction runs fastest: frequency 2 with direction 3 is row (2 - 1) * 4 + 3 = 7.
      const std::int32_t r = (i - 1) * 4 + j;
      EXPECT_EQ(eta.get_row_wave_number(r), eta.get_frequency_wave_number(i));
      EXPECT_EQ(eta.get_row_frequency(r), eta.get_frequency_value(i));
      EXPECT_EQ(eta.get_row_direction(r), eta.get_grid_direction(j));
      // The phase getter takes the direction before the frequency; swapping them would still
      // compile, as both are integers.
      EXPECT_EQ(eta.get_component_phase(j, i), eta.get_row_phase(r));
    }
  }
}

TEST_F(WaveKinematicsTest, RefusedSetUpsAndIndices) {
  WaveKinematics& eta = elevation_kinematics();
  // The set-up refuses its arguments by stopping. After these three calls the instance still has
  // no rows, which the empty range 1 .. 0 below confirms.
  KORVA_EXPECT_STOP(eta.init_wave_components(0, 0.1, 0, 0, 1, kDepth, 9.81, 0, -1),
                    "Error: Wave kinematics: number of time steps 0 is below 1");
  KORVA_EXPECT_STOP(eta.init_wave_components(8, 0.0, 0, 0, 1, kDepth, 9.81, 0, -1),
                    "time step must be positive");
  KORVA_EXPECT_STOP(eta.init_wave_components(8, -1.0, 0, 0, 1, kDepth, 9.81, 0, -1),
                    "time step must be positive");
  // Before any set-up every index is outside its (empty) range.
  KORVA_EXPECT_STOP(eta.get_first_frequency(), "index 1 outside 1 .. 0");
  // Sixteen steps and one direction give 4 frequencies and 4 rows, so 4 is the last valid index
  // and 5 the first refused one.
  set_up(16, 1.0);
  KORVA_EXPECT_STOP(eta.get_row_phase(5), "get_row_phase: index 5 outside 1 .. 4");
  KORVA_EXPECT_STOP(eta.get_row_wave_number(0), "index 0 outside");
  KORVA_EXPECT_STOP(eta.get_frequency_value(5), "index 5 outside 1 .. 4");
  KORVA_EXPECT_STOP(eta.get_grid_direction(2), "index 2 outside 1 .. 1");
  KORVA_EXPECT_STOP(eta.get_component_phase(1, 0), "index 0 outside 1 .. 4");
  // One value short of the 16 time steps, the smallest shortage there is.
  std::vector<double> short_series(15);
  KORVA_EXPECT_STOP(eta.linear_response_fft(short_series), "shorter than 16 time steps");
  KORVA_EXPECT_STOP(eta.fill_time_vector(short_series), "shorter than 16 time steps");
}

TEST_F(WaveKinematicsTest, FewerThanFourSamplesGiveNoComponentsAndZeroSeries) {
  WaveKinematics& eta = elevation_kinematics();
  RandomGenerator reference;
  reference.discard(5);
  // The frequency count is a whole-number division, 3 / 4 = 0. This is a valid set-up with empty
  // tables and not an error.
  eta.init_wave_components(3, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 5, -1.0);
  EXPECT_EQ(eta.get_frequency_count(), 0);
  EXPECT_EQ(eta.table().rows(), 0);
  EXPECT_TRUE(eta.amplitudes().base.empty());
  // Only the skip was drawn.
  EXPECT_EQ(process_random_generator().next(), reference.next());
  // Filled with 7 beforehand, so the zeros expected below must have been written by the call.
  std::vector<double> series(3, 7.0);
  ::testing::internal::CaptureStdout();
  eta.linear_response_fft(series);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " *** Linear response ***\n");
  EXPECT_EQ(series, std::vector<double>(3, 0.0));
}

// --------------------------------------------------- phases and amplitudes

TEST_F(WaveKinematicsTest, PhasesAreTheGeneratorValuesAfterTheSkip) {
  // A negative skip counts as 0, which std::max reproduces for the reference generator.
  for (std::int32_t skip : {0, 7, -3}) {
    // Puts the shared generator back to its start state for each skip, since a newly made
    // reference begins there too.
    reset_process_random_generator_for_testing();
    WaveKinematics& eta = elevation_kinematics();
    // 8 frequencies by 3 directions make 24 rows, and the phases are drawn in row order.
    eta.init_wave_components(32, 1.0, 0.0, 1.0, 0.5, kDepth, 9.81, skip, -1.0);
    ASSERT_EQ(eta.grid().ncomp, 24);
    RandomGenerator reference;  // an independent instance from the start state
    reference.discard(std::max(skip, 0));
    for (std::int32_t r = 1; r <= 24; ++r) {
      EXPECT_EQ(eta.get_row_phase(r), 2.0 * kPi * reference.uniform()) << skip << " " << r;
    }
    // Equal next values show that the set-up took the skip and 24 phases and nothing more.
    EXPECT_EQ(process_random_generator().next(), reference.next()) << skip;
  }
}

TEST_F(WaveKinematicsTest, ReseedsFromOneStateAgreeAndStochasticOffKeepsBase) {
  WaveKinematics& eta = set_up(256, 0.5);
  // Saved after the set-up has used the generator, so this is not the start state. Restoring it is
  // what makes the second reseed repeat the first.
  const RandomStateWords start = random_state();
  eta.reseed_wave_components(11, 0);
  const std::vector<double> first_phases = eta.table().phase;
  const std::vector<Complex> first = eta.amplitudes().current;
  EXPECT_EQ(eta.grid().phase_skip, 11);
  put_random_state(start);
  eta.reseed_wave_components(11, 0);
  EXPECT_EQ(eta.table().phase, first_phases);
  EXPECT_EQ(eta.amplitudes().current, first);
  // With stochastic amplitudes off no factor is applied, and the current amplitudes are the base
  // ones bit for bit.
  EXPECT_EQ(eta.amplitudes().base, eta.amplitudes().current);
  // The seed's phases are values 12 .. 11 + ncomp of the restored stream.
  RandomGenerator reference;
  reference.put_state(start);
  reference.discard(11);
  EXPECT_EQ(eta.get_row_phase(1), 2.0 * kPi * reference.uniform());
  // Amplitudes: modulus sqrt(2 S dw), argument the phase.
  const std::int32_t i = 20;
  const Complex a = eta.amplitudes().current[static_cast<std::size_t>(i - 1)];
  // The discrete zeroth moment from line i to line i is the single term S dw, so sqrt(2 m0) is the
  // expected modulus.
  EXPECT_NEAR(std::abs(a), std::sqrt(2.0 * spectral_moment_discrete(0, eta.get_frequency_step(),
                                                                    i, i, 1)),
              1e-15);
  // std::arg returns values up to pi while a phase runs up to 2 pi. A phase of 4.0 comes back as
  // -2.283; the remainder by 2 pi removes that whole turn.
  EXPECT_NEAR(std::remainder(std::arg(a) - eta.get_component_phase(1, i), 2.0 * kPi), 0.0, 1e-14);
}

// The generator values one analysis consumes, in the order the wave
// generation calls: the elevation, u and v set-ups (skip + ncomp each), the
// random directions (their skip + nfreq); then every seed from the start
// state (its skip + ncomp), whatever the seeds before it did.
TEST_F(WaveKinematicsTest, GeneratorStreamOfOneAnalysis) {
  set_cos2s_spreading(0.3, 4, 1);
  const RandomStateWords start = random_state();
  const std::int32_t first_skip = 4;
  const std::int32_t crest_skip = 6;
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, first_skip, -1.0);
  u_kinematics().init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, first_skip, -1.0);
  v_kinematics().init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, first_skip, -1.0);
  const std::int32_t ncomp = eta.grid().ncomp;
  const std::int32_t nfreq = eta.get_frequency_count();
  ASSERT_EQ(ncomp, 16);
  draw_wave_directions(crest_skip, nfreq, eta.get_frequency_step());
  RandomGenerator reference;
  reference.put_state(start);
  // Here 3 * (4 + 16) + 6 + 16 = 82 values. One draw more or fewer in any of the steps would shift
  // all later phases.
  reference.discard(3 * (first_skip + ncomp) + crest_skip + nfreq);
  EXPECT_EQ(process_random_generator().next(), reference.next());

  std::vector<double> first_seed;
  // Skip 9 comes twice with another seed in between, to show that the result depends on the
  // restored state and the skip and not on the seed before.
  for (std::int32_t skip : {9, 0, 9}) {
    put_random_state(start);
    eta.reseed_wave_components(skip, 0);
    RandomGenerator seed;
    seed.put_state(start);
    seed.discard(skip);
    for (std::int32_t r = 1; r <= ncomp; ++r) {
      EXPECT_EQ(eta.get_row_phase(r), 2.0 * kPi * seed.uniform()) << skip << " " << r;
    }
    EXPECT_EQ(process_random_generator().next(), seed.next()) << skip;
    // The first pass fills the reference phases; the pass with skip 0 is not compared, and the
    // last must repeat the first.
    if (first_seed.empty()) {
      first_seed = eta.table().phase;
    } else if (skip == 9) {
      EXPECT_EQ(eta.table().phase, first_seed);
    }
  }
}

TEST_F(WaveKinematicsTest, StochasticFactorsComeAfterTheAmplitudeSkip) {
  WaveKinematics& eta = elevation_kinematics();
  eta.set_stochastic_amplitudes(4, true);
  const RandomStateWords start = random_state();
  eta.init_wave_components(64, 1.0, 0.0, 0.0, 0.1, kDepth, 9.81, 2, -1.0);
  const std::int32_t nfreq = eta.get_frequency_count();
  RandomGenerator reference;
  reference.put_state(start);
  // 2 + 16 + 4 = 22 values pass before the first factor.
  reference.discard(2 + nfreq + 4);  // phases, then the amplitude skip
  for (std::int32_t i = 1; i <= nfreq; ++i) {
    // The factor is sqrt(-ln u): u = 0.5 gives 0.833. Its square has mean 1 for uniform u, so the
    // energy is kept on average though not in a single draw.
    const double factor = std::sqrt(-std::log(reference.uniform()));
    const std::size_t e = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(eta.amplitudes().current[e], factor * eta.amplitudes().base[e]) << i;
  }
  EXPECT_EQ(process_random_generator().next(), reference.next());
}

TEST_F(WaveKinematicsTest, ADrawnZeroCountsAsTheSmallestUniformValue) {
  WaveKinematics& eta = set_up(64, 0.1);  // frequency 1 at 0.98 rad/s
  eta.set_stochastic_amplitudes(0, true);
  // A state whose second word is 0 gives the output 0 first: uniform 0.
  put_random_state(RandomStateWords{1, 0, 0, 0, 5, 0, 7, 0});
  RandomGenerator reference;
  reference.put_state(RandomStateWords{1, 0, 0, 0, 5, 0, 7, 0});
  // Confirms the premise first; if this state did not give 0, the rest would test an ordinary
  // draw.
  ASSERT_EQ(reference.uniform(), 0.0);
  eta.build_component_amplitudes();
  ASSERT_GT(std::abs(eta.amplitudes().base[0]), 0.0);
  // The logarithm of 0 would make the amplitude infinite, so 0 is replaced by 2^-53. That gives
  // sqrt(53 ln 2) = 6.06, the largest factor possible.
  EXPECT_EQ(eta.amplitudes().current[0], std::sqrt(53.0 * std::log(2.0)) * eta.amplitudes().base[0]);
  // One value per frequency was drawn, the zero included.
  reference.discard(eta.get_frequency_count() - 1);
  EXPECT_EQ(process_random_generator().next(), reference.next());
}

TEST_F(WaveKinematicsTest, AdvanceMovesBothSkips) {
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(64, 1.0, 0.0, 0.0, 0.1, kDepth, 9.81, 3, -1.0);
  // Switched on after the set-up, so no factor has been drawn yet when the state is saved on the
  // next line.
  eta.set_stochastic_amplitudes(1, true);
  const RandomStateWords before = random_state();
  // An advance of 0 draws nothing and leaves the generator untouched.
  eta.advance_wave_components(0);
  EXPECT_EQ(random_state(), before);
  // The advance is added to both skips, 3 + 2 = 5 and 1 + 2 = 3, before the amplitudes are
  // expected in their new form.
  eta.advance_wave_components(2);
  EXPECT_EQ(eta.grid().phase_skip, 5);
  EXPECT_EQ(eta.grid().amplitude_skip, 3);
  // New phases after a skip of 5, the factors of the build (skip 1), then
  // the factors again after a skip of 3.
  const std::int32_t nfreq = eta.get_frequency_count();
  RandomGenerator reference;
  reference.put_state(before);
  reference.discard(5);
  EXPECT_EQ(eta.get_row_phase(1), 2.0 * kPi * reference.uniform());
  // After phase 1 come 15 more phases, a skip of 1, 16 factors from the build and a skip of 3, in
  // total 35 values. The second set of factors is the one that stays in the current amplitudes.
  reference.discard((nfreq - 1) + 1 + nfreq + 3);
  const double factor = std::sqrt(-std::log(reference.uniform()));
  EXPECT_EQ(eta.amplitudes().current[0], factor * eta.amplitudes().base[0]);
}

TEST_F(WaveKinematicsTest, FocusedWave) {
  set_focused_wave(0.0, 0.0, 0.0, 2.5, true);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(512, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0);
  double moduli = 0.0;
  for (const Complex& a : eta.amplitudes().current) moduli += std::abs(a);
  // The component amplitudes add up to the focus height, so with all crests in step the wave
  // reaches 2.5 at the focus.
  EXPECT_NEAR(moduli, 2.5, 1e-12);
  // Focus at the origin at t = 0: every phase is 0.
  EXPECT_EQ(eta.get_row_phase(100), 0.0);
  eta.set_stochastic_amplitudes(0, true);
  // Switching the option on is accepted; the stop comes when the amplitudes are next built.
  KORVA_EXPECT_STOP(eta.build_component_amplitudes(),
                    "^ \\*\\*\\* Error: Stochastic wave amplitudes are not valid for "
                    "FOCUSED-WAVE \\*\\*\\*\n$");
}

TEST_F(WaveKinematicsTest, CopyComplexAmplitudes) {
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(16, 1.0, 0.0, 1.0, 0.5, kDepth, 9.81, 0, -1.0);  // 3 x 4
  // The marker values -1 and -2 reveal whether a call has written to the arrays and whether the
  // two were exchanged.
  std::vector<Complex> base(12, Complex(-1.0)), current(12, Complex(-2.0));
  // A request for 0 frequencies returns without writing, although the instance holds 4.
  eta.copy_complex_amplitudes(3, 0, base, current);
  EXPECT_EQ(base, std::vector<Complex>(12, Complex(-1.0)));
  EXPECT_EQ(current, std::vector<Complex>(12, Complex(-2.0)));
  eta.copy_complex_amplitudes(3, 4, base, current);
  EXPECT_EQ(base, eta.amplitudes().base);
  EXPECT_EQ(current, eta.amplitudes().current);
  // The requested shape must equal the instance's own. A smaller request is refused rather than
  // cut.
  KORVA_EXPECT_STOP(eta.copy_complex_amplitudes(1, 4, base, current),
                    "amplitudes of 3 directions by 4 frequencies asked for as 1 by 4");
  std::vector<Complex> short_copy(11);
  KORVA_EXPECT_STOP(eta.copy_complex_amplitudes(3, 4, short_copy, current), "shorter");
}

TEST_F(WaveKinematicsTest, VelocitySetUpCopiesTheElevationAmplitudes) {
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, -1.0);
  // Taken between the two set-ups, so the reference below follows the draws of u alone.
  const RandomStateWords after_elevation = random_state();
  WaveKinematics& u = u_kinematics();
  u.init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 9, -1.0);
  EXPECT_EQ(u.amplitudes().base, eta.amplitudes().base);
  EXPECT_EQ(u.amplitudes().current, eta.amplitudes().current);
  EXPECT_EQ(u.get_max_difference_frequency(), eta.get_max_difference_frequency());
  // For a velocity instance the last argument sets the extrapolation cut-off: a negative value
  // selects 4 pi / dt, here 25.13 rad/s, while 0 and positive values are taken as given.
  EXPECT_DOUBLE_EQ(u.grid().extrapolation_cutoff, 4.0 * kPi / 0.5);
  EXPECT_EQ(transfer_kernel_constants().velocity.h, kDepth);
  EXPECT_EQ(transfer_kernel_constants().velocity.g, 9.81);
  // Its own phases: skip 9, then one value per component.
  RandomGenerator reference;
  reference.put_state(after_elevation);
  reference.discard(9);
  EXPECT_EQ(u.get_row_phase(1), 2.0 * kPi * reference.uniform());
  // One phase has been read already, leaving ncomp - 1. No further draws follow, as the amplitudes
  // are copied.
  reference.discard(u.grid().ncomp - 1);
  EXPECT_EQ(process_random_generator().next(), reference.next());
  v_kinematics().init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, 0.0);
  EXPECT_EQ(v_kinematics().grid().extrapolation_cutoff, 0.0);
  v_kinematics().init_wave_components(64, 0.5, 0.0, 0.0, 0.1, kDepth, 9.81, 0, 1.5);
  EXPECT_EQ(v_kinematics().grid().extrapolation_cutoff, 1.5);
}

TEST_F(WaveKinematicsTest, OptionAndGridReset) {
  WaveKinematics& eta = set_up(64, 1.0);
  EXPECT_FALSE(eta.uses_input_rao());
  eta.set_kinematics_option("input-rao");
  EXPECT_TRUE(eta.uses_input_rao());
  // The option is a fixed field of 20 characters, padded with blanks and not ended by a null, so
  // the length has to be given.
  EXPECT_EQ(std::string(eta.grid().option.data(), 20), "input-rao           ");
  eta.set_kinematics_option("input-rao and then some more");
  EXPECT_EQ(std::string(eta.grid().option.data(), 20), "input-rao and then s");
  // The whole field is compared, so text that merely begins with "input-rao" does not switch the
  // option on.
  EXPECT_FALSE(eta.uses_input_rao());
  eta.reset_frequency_grid();
  EXPECT_EQ(eta.get_frequency_count(), 16);
  EXPECT_EQ(eta.grid().w_max, 16 * eta.grid().dw);
}

// ------------------------------------------------------- linear synthesis

TEST_F(WaveKinematicsTest, OneComponentIsACosineAtTheOrigin) {
  // Four samples leave a single component, at dw = 2 pi / 10 rad/s, which is the spectral peak for
  // the 10 s period.
  WaveKinematics& eta = set_up(4, 2.5, 0, 0.8);
  ASSERT_EQ(eta.get_frequency_count(), 1);
  const Complex a = eta.amplitudes().current[0];
  ASSERT_GT(std::abs(a), 0.0);
  std::vector<double> series(4);
  ::testing::internal::CaptureStdout();
  eta.linear_response_fft(series);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " *** Linear response ***\n");
  // Sample n belongs to the time n dt, so the series starts at dt and not at 0; the last of the
  // four completes the cycle.
  for (int n = 1; n <= 4; ++n) {
    EXPECT_NEAR(series[n - 1], std::abs(a) * std::cos(2.0 * kPi * n / 4.0 + std::arg(a)),
                1e-15) << n;
  }
  // Off the origin the drawn direction enters: a cos(w t - k.(x, y) + phi).
  eta.set_response_point(30.0, -12.0);
  const double k = eta.get_frequency_wave_number(1);
  const std::vector<double> off = linear_series(eta);
  for (int n = 1; n <= 4; ++n) {
    // The shift is k (x cos theta + y sin theta) with theta = 0.8 and y = -12, which explains the
    // minus sign.
    const double shift = k * (30.0 * std::cos(0.8) - 12.0 * std::sin(0.8));
    EXPECT_NEAR(off[n - 1],
                std::abs(a) * std::cos(2.0 * kPi * n / 4.0 - shift + std::arg(a)), 1e-14) << n;
  }
}

TEST_F(WaveKinematicsTest, DrawnDirectionMattersOffTheOriginOnly) {
  auto series_for = [&](double theta0, double x, double y) {
    // Both calls must start from the same generator state; otherwise the phases would differ too
    // and hide the effect of the direction.
    reset_process_random_generator_for_testing();
    WaveKinematics& eta = set_up(512, 0.5, 0, theta0);
    eta.set_response_point(x, y);
    return linear_series(eta);
  };
  // At the origin k.(x, y) is 0 whatever the direction, so the two series agree exactly.
  EXPECT_EQ(series_for(0.0, 0.0, 0.0), series_for(1.2, 0.0, 0.0));
  const std::vector<double> a = series_for(0.0, 40.0, 25.0);
  const std::vector<double> b = series_for(1.2, 40.0, 25.0);
  double largest_change = 0.0;
  for (std::size_t n = 0; n < a.size(); ++n) {
    largest_change = std::max(largest_change, std::abs(a[n] - b[n]));
  }
  EXPECT_GT(largest_change, 0.1);
}

TEST_F(WaveKinematicsTest, MeanSquareIsHalfTheSquaredAmplitudesAndTheDiscreteMoment) {
  WaveKinematics& eta = set_up(4096, 0.5, 3);
  eta.set_response_point(15.0, 5.0);
  const std::vector<double> series = linear_series(eta);
  double mean_square = 0.0;
  for (double v : series) mean_square += v * v;
  mean_square /= static_cast<double>(series.size());
  double half_energy = 0.0;
  for (const Complex& a : eta.amplitudes().current) half_energy += 0.5 * std::norm(a);
  const double moment =
      spectral_moment_discrete(0, eta.get_frequency_step(), 1, eta.get_frequency_count(), 1);
  ASSERT_GT(moment, 0.5);  // Hs 4 m: m0 close to 1 m^2
  // Each component makes whole cycles within the record and lies below the Nyquist line (1024 of
  // 2048), so cross terms cancel and the mean square is the sum of |a|^2 / 2.
  EXPECT_NEAR(mean_square, half_energy, 1e-12 * half_energy);
  EXPECT_NEAR(mean_square, moment, 1e-12 * moment);
}

TEST_F(WaveKinematicsTest, DirectFormEqualsTheFftForm) {
  WaveKinematics& eta = set_up(256, 0.5, 0, 0.6);  // drawn = grid direction 0.6
  eta.set_response_point(-20.0, 35.0);
  const std::vector<double> fft = linear_series(eta);
  std::vector<double> direct(256);
  ::testing::internal::CaptureStdout();
  eta.linear_response_direct(direct);
  const std::string console = ::testing::internal::GetCapturedStdout();
  // Progress is reported at step 200, so 256 steps print one such line, followed by a line holding
  // one blank.
  EXPECT_EQ(console, " *** Linear response ***\n     Timestep    200 /   256\n \n");
  double largest = 0.0;
  for (double v : fft) largest = std::max(largest, std::abs(v));
  // The tolerance below scales with the largest value, so a series of zeros would make the
  // comparison meaningless.
  ASSERT_GT(largest, 0.5);
  for (std::size_t n = 0; n < fft.size(); ++n) {
    EXPECT_NEAR(direct[n], fft[n], 1e-10 * largest) << n;
  }
}

TEST_F(WaveKinematicsTest, TimeVectorAndLineValues) {
  WaveKinematics& eta = set_up(64, 0.25);
  std::vector<double> t(64);
  eta.fill_time_vector(t);
  EXPECT_EQ(t.front(), 0.25);
  EXPECT_EQ(t.back(), 16.0);
  // Lines outside 1 .. 16 return 0 here, unlike the index getters, which stop.
  EXPECT_EQ(eta.linear_line_value(0), Complex(0.0));
  EXPECT_EQ(eta.linear_line_value(17), Complex(0.0));
  EXPECT_EQ(eta.linear_line_value_rao(0), Complex(0.0));
  // At the origin line i is the current amplitude itself.
  EXPECT_EQ(eta.linear_line_value(5), eta.amplitudes().current[4]);
}

}  // namespace
}  // namespace korva
