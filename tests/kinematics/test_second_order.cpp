// Second-order synthesis of the three instances: the tabulated FFT form
// against the literal pair loop, the direct sums in time and Stokes'
// second-order closed forms; bins, weights, exclusions and console lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/fft.h"
#include "engine/foundation/random_generator.h"
#include "engine/kinematics/second_order_store.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/spectral_moments.h"
#include "tests/kinematics/second_order_fixture.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using testing_support::kDepth;
using testing_support::SecondOrderTest;
using testing_support::Series3;
using Complex = std::complex<double>;

WaveKinematics& instance(KinematicsQuantity q) {
  switch (q) {
    case KinematicsQuantity::elevation: return elevation_kinematics();
    case KinematicsQuantity::u: return u_kinematics();
    default: return v_kinematics();
  }
}

const char* name_of(KinematicsQuantity q) {
  return q == KinematicsQuantity::elevation ? "elevation" : q == KinematicsQuantity::u ? "u" : "v";
}

constexpr KinematicsQuantity kAll[] = {KinematicsQuantity::elevation, KinematicsQuantity::u,
                                       KinematicsQuantity::v};

void place(KinematicsQuantity q, double x, double y, double z) {
  if (q == KinematicsQuantity::elevation) {
    elevation_kinematics().set_response_point(x, y);
  } else {
    instance(q).prepare_velocity_point({x, y, z}, -1.0);
  }
}

// ------------------------------------------------------------ fast = literal

// Short-crested draw, a window whose cut-off lies inside the grid and a
// positive bandwidth factor (so both exclusions cut pairs), off the origin:
// the tabulated loop equals the literal one; and after a new point, a new
// draw and a new window it equals a fresh literal evaluation (the tables
// follow their inputs).
TEST_F(SecondOrderTest, FastFormEqualsLiteralPairLoopAndFollowsItsInputs) {
  set_cos2s_spreading(0.4, 6, 1);
  set_up_all(256, 0.5, 0.0, 1.0);
  const WaveKinematics& eta = elevation_kinematics();
  // The exclusions do cut: cut-off below w_max, band below w_max - w_min.
  ASSERT_LT(spectrum_upper_cutoff(), eta.grid().w_max);
  ASSERT_LT(eta.get_max_difference_frequency(), spectrum_upper_cutoff() - eta.grid().w_min);

  struct Step {
    const char* what;
    void (*change)();
  };
  const Step steps[] = {
      {"first evaluation", [] {}},
      {"new point",
       [] {
         for (KinematicsQuantity q : kAll) place(q, -41.0, 17.0, -3.5);
       }},
      {"new draw", [] { draw_wave_directions(977, 64, elevation_kinematics().get_frequency_step()); }},
      {"new window", [] { set_frequency_window(0.2, 1.5, 0.05, 0.2); }},
  };
  for (KinematicsQuantity q : kAll) place(q, 30.0, -12.0, -8.0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (KinematicsQuantity q : kAll) {
      SCOPED_TRACE(name_of(q));
      WaveKinematics& w = instance(q);
      const Series3 fast = second_order(w);
      const Series3 literal = literal_second_order(w);
      ASSERT_GT(largest(literal.sum), 0.0);
      ASSERT_GT(largest(literal.difference), 0.0);
      expect_series_near(fast.sum, literal.sum, 1e-12);
      expect_series_near(fast.difference, literal.difference, 1e-12);
      expect_series_near(fast.total, literal.total, 1e-12);
    }
  }
}

// u and v read one velocity table; seeds and points in the plane reuse the
// tables, a new z rebuilds the velocity table only.
TEST_F(SecondOrderTest, TablesAreSharedAndReused) {
  set_cos2s_spreading(0.4, 6, 1);
  set_up_all(128, 0.5);
  const SecondOrderTableStore& store = second_order_table_store();
  for (std::int32_t seed : {3, 11}) {
    put_random_state(RandomStateWords{});
    elevation_kinematics().reseed_wave_components(seed, 0);
    place(KinematicsQuantity::elevation, 5.0, 2.0, 0.0);
    second_order(elevation_kinematics());
    for (KinematicsQuantity q : {KinematicsQuantity::u, KinematicsQuantity::v}) {
      place(q, 5.0 * seed, 2.0, -8.0);
      second_order(instance(q));
    }
  }
  EXPECT_EQ(store.elevation.builds, 1);
  EXPECT_EQ(store.velocity.builds, 1);
  place(KinematicsQuantity::u, 0.0, 0.0, -9.0);
  second_order(u_kinematics());
  EXPECT_EQ(store.elevation.builds, 1);
  EXPECT_EQ(store.velocity.builds, 2);
}

// The stored factors are the kernel functions' values bit for bit: w H for
// the elevation, w (-C) F for the velocity, whether the velocity rows were
// laid down by the elevation's build (C shared) or built on their own.
TEST_F(SecondOrderTest, TablesHoldTheKernelValuesBitForBit) {
  set_cos2s_spreading(0.4, 6, 1);
  set_up_all(128, 0.5, 0.0, 1.0);
  const double z = -8.0;
  place(KinematicsQuantity::u, 0.0, 0.0, z);
  SecondOrderTableStore& store = second_order_table_store();
  second_order(u_kinematics());  // velocity rows built on their own
  PairFactorTable alone = store.velocity.table;
  reset_second_order_table_store_for_testing();
  second_order(elevation_kinematics());
  ASSERT_TRUE(store.velocity.awaiting_depth_factor);
  second_order(u_kinematics());  // velocity rows finished from the shared C
  ASSERT_FALSE(store.velocity.awaiting_depth_factor);
  EXPECT_EQ(store.velocity.builds, 1);

  PairTableFamily& e = store.elevation;
  PairFactorTable& v = store.velocity.table;
  const PairBounds& bounds = e.table.bounds();
  ASSERT_GT(bounds.difference_pairs, 0);
  ASSERT_EQ(e.table.stored_rows(), bounds.included_count);
  ASSERT_EQ(v.stored_rows(), bounds.included_count);
  ASSERT_EQ(alone.stored_rows(), bounds.included_count);
  const auto vec = [&](std::int32_t i) { return WaveVector{e.kx[i - 1], e.ky[i - 1]}; };
  const auto omega = [&](std::int32_t i) { return e.omega[i - 1]; };
  for (std::int32_t m = 1; m <= bounds.included_count; ++m) {
    const WaveVector km = vec(m), minus_km{-km.x, -km.y};
    for (std::int32_t n = m; n <= bounds.last[m - 1]; ++n) {
      const WaveVector kn = vec(n);
      const double w = n == m ? 1.0 : 2.0;
      const double f = horizontal_depth_factor(wave_vector_length(kn.x + km.x, kn.y + km.y), z);
      ASSERT_EQ(e.table.sum_row(m)[n - m],
                w * elevation_kernel_sum_value(kn, km, omega(n), omega(m)));
      ASSERT_EQ(v.sum_row(m)[n - m],
                w * (-sum_potential_coefficient(kn, km, omega(n), omega(m)) * f));
      ASSERT_EQ(alone.sum_row(m)[n - m], v.sum_row(m)[n - m]);
      if (n == m) continue;
      const double fd = horizontal_depth_factor(wave_vector_length(kn.x - km.x, kn.y - km.y), z);
      ASSERT_EQ(e.table.difference_row(m)[n - m - 1],
                2.0 * elevation_kernel_sum_value(kn, minus_km, omega(n), -omega(m)));
      ASSERT_EQ(v.difference_row(m)[n - m - 1],
                2.0 * (-sum_potential_coefficient(kn, minus_km, omega(n), -omega(m)) * fd));
      ASSERT_EQ(alone.difference_row(m)[n - m - 1], v.difference_row(m)[n - m - 1]);
    }
  }
}

// v takes the bins that u's pass over the velocity table computed for it
// only when its inputs are the same bits: the same series as v's own pass,
// and after u moved to another point v still follows its own point.
TEST_F(SecondOrderTest, VTakesUsBinsOnlyForTheSameInputs) {
  set_cos2s_spreading(0.4, 6, 1);
  set_up_all(128, 0.5);
  SecondOrderTableStore& store = second_order_table_store();
  place(KinematicsQuantity::u, 7.0, -3.0, -8.0);
  place(KinematicsQuantity::v, 7.0, -3.0, -8.0);
  second_order(u_kinematics());
  ASSERT_TRUE(store.v_sum.valid);
  ASSERT_TRUE(store.v_difference.valid);
  const Series3 taken = second_order(v_kinematics());
  store.v_sum.valid = false;
  store.v_difference.valid = false;
  const Series3 own = second_order(v_kinematics());
  EXPECT_EQ(taken.sum, own.sum);
  EXPECT_EQ(taken.difference, own.difference);
  place(KinematicsQuantity::u, -20.0, 5.0, -8.0);
  second_order(u_kinematics());
  const Series3 after = second_order(v_kinematics());
  EXPECT_EQ(after.sum, own.sum);
  EXPECT_EQ(after.difference, own.difference);
  const Series3 literal = literal_second_order(v_kinematics());
  expect_series_near(after.sum, literal.sum, 1e-12);
  expect_series_near(after.difference, literal.difference, 1e-12);
}

// ------------------------------------------------------------ closed forms

// One component (N = 4, nfreq = 1), depth 20 m, dt = 2.5 s: omega = 0.6283
// rad/s, kh ~ 1.04; long-crested at theta.  Stokes' second-order elevation
// and velocity at the sum frequency 2 omega; no difference series; only sum
// bin 2 is filled.
TEST_F(SecondOrderTest, OneComponentGivesStokesSecondOrder) {
  const double theta = 0.6;
  set_long_crested(theta, 1);
  set_up_all(4, 2.5, theta);
  const WaveKinematics& eta = elevation_kinematics();
  const double k = eta.get_frequency_wave_number(1);
  const double w = eta.get_frequency_value(1);
  ASSERT_NEAR(w, 0.6283185307179586, 1e-15);
  ASSERT_NEAR(k * kDepth, 1.04, 0.01);
  const Complex amplitude = eta.amplitudes().current[0];
  const double a = std::abs(amplitude);
  const double phi = std::arg(amplitude);
  ASSERT_GT(a, 0.0);
  const double kh = k * kDepth;
  const double z = -10.0;
  const double eta_factor = (k * a * a / 4.0) * std::cosh(kh) * (2.0 + std::cosh(2.0 * kh)) /
                            std::pow(std::sinh(kh), 3);
  const double u_factor = 0.75 * w * k * a * a * std::cosh(2.0 * k * (z + kDepth)) /
                          std::pow(std::sinh(kh), 4);
  struct Case {
    KinematicsQuantity q;
    double factor;
  };
  const Case cases[] = {{KinematicsQuantity::elevation, eta_factor},
                        {KinematicsQuantity::u, u_factor * std::cos(theta)},
                        {KinematicsQuantity::v, u_factor * std::sin(theta)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.q));
    place(c.q, 0.0, 0.0, z);
    WaveKinematics& wk = instance(c.q);
    const Series3 s = second_order(wk);
    for (std::int32_t n = 1; n <= 4; ++n) {
      const double expected = c.factor * std::cos(std::numbers::pi * n + 2.0 * phi);
      EXPECT_NEAR(s.sum[n - 1], expected, 1e-9 * std::abs(c.factor)) << n;
      EXPECT_EQ(s.difference[n - 1], 0.0) << n;
      EXPECT_EQ(s.total[n - 1], s.sum[n - 1]) << n;
    }
    for (std::int32_t b = 0; b <= 4; ++b) {
      EXPECT_EQ(wk.difference_bin_value(b), Complex(0.0)) << b;
      if (b != 2) {
        EXPECT_EQ(wk.sum_bin_value(b), Complex(0.0)) << b;
      }
    }
    EXPECT_NE(wk.sum_bin_value(2), Complex(0.0));
  }
}

// ------------------------------------------------------------ bins, weights, limits

// Two components (N = 8, nfreq = 2) at the origin: the pair (1, 1) and
// (2, 2) weigh 1, the pair (2, 1) 2, in the sum; the difference pair (2, 1)
// 2.  Bins 0, sum bin 1 and difference bin nfreq stay 0.
TEST_F(SecondOrderTest, PairWeightsAndEmptyBins) {
  set_up_all(8, 1.5);
  WaveKinematics& eta = elevation_kinematics();
  ASSERT_EQ(eta.get_frequency_count(), 2);
  const Complex a1 = eta.amplitudes().current[0], a2 = eta.amplitudes().current[1];
  ASSERT_GT(std::abs(a1), 0.0);
  ASSERT_GT(std::abs(a2), 0.0);
  const double k1 = eta.get_frequency_wave_number(1), k2 = eta.get_frequency_wave_number(2);
  const double w1 = eta.get_frequency_value(1), w2 = eta.get_frequency_value(2);
  const WaveVector kv1{k1, 0.0}, kv2{k2, 0.0};
  const double h11 = elevation_kernel_sum_value(kv1, kv1, w1, w1);
  const double h21 = elevation_kernel_sum_value(kv2, kv1, w2, w1);
  const double h22 = elevation_kernel_sum_value(kv2, kv2, w2, w2);
  const double d21 = elevation_kernel_difference(kv2, kv1, w2, w1, PlanePoint{}).real();
  const double tol = 1e-13 * std::norm(a1 + a2) * std::abs(h22);
  const auto near = [tol](Complex actual, Complex expected) {
    EXPECT_NEAR(actual.real(), expected.real(), tol);
    EXPECT_NEAR(actual.imag(), expected.imag(), tol);
  };
  near(eta.sum_pair_value(1, 1), h11 * a1 * a1);
  near(eta.sum_pair_value(2, 1), 2.0 * h21 * a2 * a1);
  near(eta.sum_pair_value(2, 2), h22 * a2 * a2);
  near(eta.difference_pair_value(2, 1), 2.0 * d21 * a2 * std::conj(a1));
  near(eta.sum_bin_value(3), 2.0 * h21 * a2 * a1);
  near(eta.difference_bin_value(1), 2.0 * d21 * a2 * std::conj(a1));
  EXPECT_EQ(eta.sum_bin_value(0), Complex(0.0));
  EXPECT_EQ(eta.sum_bin_value(1), Complex(0.0));
  EXPECT_EQ(eta.difference_bin_value(0), Complex(0.0));
  EXPECT_EQ(eta.difference_bin_value(2), Complex(0.0));
  // Out of range: 0, no access outside the arrays.
  EXPECT_EQ(eta.sum_pair_value(3, 1), Complex(0.0));
  EXPECT_EQ(eta.difference_pair_value(0, 1), Complex(0.0));

  // The FFT series has the mean of each line zero: bin 0 is empty, so the
  // samples sum to 0 in both halves.
  const Series3 s = second_order(eta);
  double sum_mean = 0.0, difference_mean = 0.0;
  for (std::size_t i = 0; i < 8; ++i) {
    sum_mean += s.sum[i];
    difference_mean += s.difference[i];
  }
  EXPECT_NEAR(sum_mean, 0.0, 1e-15);
  EXPECT_NEAR(difference_mean, 0.0, 1e-15);
}

// The upper cut-off on a grid frequency keeps it; just below, every pair
// with that frequency is left out of both halves.  The FFT form follows the
// literal loop in both cases.
TEST_F(SecondOrderTest, CutOffIsInclusiveAtEquality) {
  set_up_all(64, 1.0);
  WaveKinematics& eta = elevation_kinematics();
  const std::int32_t i = 12;
  const double wi = eta.get_frequency_value(i);
  // Window upper limit and taper that add up to omega_i exactly.
  const double taper = 0.0625;
  set_frequency_window(0.1, wi - taper, 0.01, taper);
  ASSERT_EQ(spectrum_upper_cutoff(), wi);
  ASSERT_NE(eta.amplitudes().current[i - 2], Complex(0.0));
  struct Case {
    const char* what;
    double upper;  // window upper limit; the taper stays
    bool kept;
  };
  const Case cases[] = {{"cut-off equal to omega_i", wi - taper, true},
                        {"cut-off just below omega_i", std::nextafter(wi - taper, 0.0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_frequency_window(0.1, c.upper, 0.01, taper);
    ASSERT_EQ(spectrum_upper_cutoff() == wi, c.kept);
    ASSERT_LE(spectrum_upper_cutoff(), wi);
    // Pairs of omega_i with a lower frequency that has energy.
    EXPECT_EQ(eta.sum_pair_value(i, i - 1) != Complex(0.0), c.kept);
    EXPECT_EQ(eta.difference_pair_value(i, i - 1) != Complex(0.0), c.kept);
    EXPECT_EQ(eta.sum_pair_value(i + 1, i - 1), Complex(0.0));
    const Series3 fast = second_order(eta);
    const Series3 literal = literal_second_order(eta);
    expect_series_near(fast.sum, literal.sum, 1e-12);
    expect_series_near(fast.difference, literal.difference, 1e-12);
  }
}

// A max difference frequency below dw leaves out every difference pair (and,
// by the same rule, every sum pair of two different frequencies): with one
// frequency the sum series is that of the default limit, with several it is
// the diagonal pairs' alone.
TEST_F(SecondOrderTest, DifferenceLimitBelowFrequencyStep) {
  struct Case {
    std::int32_t n;
    double dt;
  };
  for (const Case c : {Case{4, 2.5}, Case{64, 1.0}}) {
    SCOPED_TRACE(c.n);
    put_random_state(RandomStateWords{});
    set_up_all(c.n, c.dt, 0.0, -1.0);
    WaveKinematics& eta = elevation_kinematics();
    const Series3 wide = second_order(eta);
    // factor 2 pi / T1 = dw / 2.
    const double factor =
        0.5 * eta.get_frequency_step() / (2.0 * std::numbers::pi / mean_period_t1(1));
    put_random_state(RandomStateWords{});
    set_up_all(c.n, c.dt, 0.0, factor);
    ASSERT_LT(eta.get_max_difference_frequency(), eta.get_frequency_step());
    const Series3 narrow = second_order(eta);
    for (double v : narrow.difference) EXPECT_EQ(v, 0.0);
    // Only the diagonal pairs, as the literal loop sums them.
    const std::int32_t n = eta.get_fft_length();
    std::vector<Complex> lines(static_cast<std::size_t>(n));
    for (std::int32_t m = 1; m <= eta.get_frequency_count(); ++m) {
      lines[static_cast<std::size_t>(2 * m)] = eta.sum_pair_value(m, m);
      if (m > 1) {
        EXPECT_EQ(eta.sum_pair_value(m, m - 1), Complex(0.0));
      }
    }
    fft_backward(n, lines.data());
    std::vector<double> diagonal(static_cast<std::size_t>(n));
    for (std::int32_t s = 1; s <= n; ++s) diagonal[s - 1] = lines[s % n].real();
    expect_series_near(narrow.sum, diagonal, 1e-12);
    if (c.n == 4) {
      EXPECT_EQ(narrow.sum, wide.sum);
    }
  }
}

// ------------------------------------------------------------ direct forms

// Long-crested sea whose drawn direction equals the grid direction,
// deterministic amplitudes: the FFT form equals both direct forms, at the
// origin and off it, for the three instances.
TEST_F(SecondOrderTest, FftFormEqualsBothDirectForms) {
  const double theta = 0.35;
  set_long_crested(theta, 1);
  set_up_all(32, 1.0, theta, -1.0, true);
  const std::array<double, 3> points[] = {{0.0, 0.0, -6.0}, {23.0, -9.0, -2.5}};
  for (const auto& p : points) {
    for (KinematicsQuantity q : kAll) {
      SCOPED_TRACE(name_of(q));
      SCOPED_TRACE(p[0]);
      place(q, p[0], p[1], p[2]);
      WaveKinematics& w = instance(q);
      const Series3 fft = second_order(w);
      ASSERT_GT(largest(fft.sum), 0.0);
      for (bool triangular : {false, true}) {
        SCOPED_TRACE(triangular ? "triangular" : "all ordered pairs");
        const Series3 direct = second_order_direct(w, triangular);
        expect_series_near(direct.sum, fft.sum, 1e-10);
        expect_series_near(direct.difference, fft.difference, 1e-10);
        expect_series_near(direct.total, fft.total, 1e-10);
      }
    }
  }
}

// ------------------------------------------------------------ console, errors

std::string progress(std::int32_t count, std::int32_t total) {
  char line[64];
  std::snprintf(line, sizeof line, " %12d/%12d\n", count, total);
  return line;
}

// Elevation, u and v in order, each with the two titles and their progress
// lines: N = 4096 gives 10 sum lines (200 .. 2000 of 2048) and 5 difference
// lines (200 .. 1000 of 1024).
TEST_F(SecondOrderTest, ConsoleLinesOfTheThreeInstances) {
  set_frequency_window(0.1, 0.3, 0.01, 0.01);  // few pairs: a quick run
  set_up_all(4096, 0.5);
  std::string one;
  one += " *** Second-order response - sum frequencies ***\n";
  for (std::int32_t c = 200; c <= 2000; c += 200) one += progress(c, 2048);
  one += " *** Second-order response - difference frequencies ***\n";
  for (std::int32_t c = 200; c <= 1000; c += 200) one += progress(c, 1024);
  Series3 s(4096);
  ::testing::internal::CaptureStdout();
  elevation_kinematics().second_order_response_fft(s.total, s.sum, s.difference);
  u_kinematics().prepare_velocity_point({0.0, 0.0, -19.0}, -1.0);
  u_kinematics().second_order_response_fft(s.total, s.sum, s.difference);
  v_kinematics().prepare_velocity_point({0.0, 0.0, -19.0}, -1.0);
  v_kinematics().second_order_response_fft(s.total, s.sum, s.difference);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), one + one + one);
}

// The direct forms' progress: "Initializing" per direction (all pairs) or per
// 200th frequency (triangular), "Timestep" every 10 steps.
TEST_F(SecondOrderTest, DirectFormProgressLines) {
  set_up_all(20, 1.0);
  Series3 s(20);
  const std::string steps = "     Timestep     10 /    20\n     Timestep     20 /    20\n";
  ::testing::internal::CaptureStdout();
  elevation_kinematics().second_order_response_direct(s.total, s.sum, s.difference);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            " *** Second-order response ***\n     Initializing      1 /     1\n" + steps);
  ::testing::internal::CaptureStdout();
  elevation_kinematics().second_order_response_direct_triangular(s.total, s.sum, s.difference);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " *** Second-order response ***\n" + steps);
}

TEST_F(SecondOrderTest, InputRaoOptionGivesZeroSeries) {
  set_up_all(64, 1.0);
  WaveKinematics& eta = elevation_kinematics();
  eta.set_kinematics_option("input-rao");
  Series3 s(64);
  std::fill(s.sum.begin(), s.sum.end(), 7.0);
  s.total = s.difference = s.sum;
  ::testing::internal::CaptureStdout();
  eta.second_order_response_fft(s.total, s.sum, s.difference);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  for (const auto* v : {&s.total, &s.sum, &s.difference}) {
    for (double x : *v) EXPECT_EQ(x, 0.0);
  }
}

TEST_F(SecondOrderTest, OutputShorterThanSeriesStops) {
  set_up_all(64, 1.0);
  std::vector<double> full(64), short_one(63);
  KORVA_EXPECT_STOP(elevation_kinematics().second_order_response_fft(full, short_one, full),
                    "Error: .*second_order_response_fft.*63.*64");
  KORVA_EXPECT_STOP(elevation_kinematics().sum_frequency_response_fft(short_one),
                    "Error: .*shorter than 64");
  KORVA_EXPECT_STOP(u_kinematics().second_order_response_direct(full, full, short_one),
                    "Error: .*shorter than 64");
}

}  // namespace
}  // namespace korva
