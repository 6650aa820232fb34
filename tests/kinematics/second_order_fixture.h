// A sea and the three kinematics instances set up as the wave generation
// sets them up, for the second-order and velocity tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/foundation/fft.h"
#include "engine/foundation/random_generator.h"
#include "engine/kinematics/second_order_store.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/wave_spectra.h"

#include "tests/kinematics/kinematics_state.h"

namespace korva::testing_support {

inline constexpr double kDepth = 20.0;

struct Series3 {
  std::vector<double> total, sum, difference;
  explicit Series3(std::size_t n) : total(n), sum(n), difference(n) {}
};

class SecondOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    set_up_example_sea();
  }
  void TearDown() override { reset_all(); }

  static void reset_all() { reset_kinematics_process_state(); }

  // The three set-ups (one direction theta_grid), then the directions drawn
  // from the spreading in force.  With same_phases the generator starts
  // again before each set-up, so the velocity instances draw the elevation's
  // phases (their direct forms recompute amplitudes from their own phases).
  static void set_up_all(std::int32_t n, double dt, double theta_grid = 0.0,
                         double bandwidth_factor = -1.0, bool same_phases = false) {
    WaveKinematics& eta = elevation_kinematics();
    if (same_phases) put_random_state(RandomStateWords{});
    eta.init_wave_components(n, dt, theta_grid, theta_grid, 0.1, kDepth, 9.81, 0,
                             bandwidth_factor);
    if (same_phases) put_random_state(RandomStateWords{});
    u_kinematics().init_wave_components(n, dt, theta_grid, theta_grid, 0.1, kDepth, 9.81, 0,
                                        -1.0);
    if (same_phases) put_random_state(RandomStateWords{});
    v_kinematics().init_wave_components(n, dt, theta_grid, theta_grid, 0.1, kDepth, 9.81, 0,
                                        -1.0);
    draw_wave_directions(0, eta.get_frequency_count(), eta.get_frequency_step());
  }

  static Series3 second_order(WaveKinematics& w) {
    Series3 s(static_cast<std::size_t>(w.get_fft_length()));
    ::testing::internal::CaptureStdout();
    w.second_order_response_fft(s.total, s.sum, s.difference);
    ::testing::internal::GetCapturedStdout();
    return s;
  }

  static Series3 second_order_direct(WaveKinematics& w, bool triangular) {
    Series3 s(static_cast<std::size_t>(w.get_fft_length()));
    ::testing::internal::CaptureStdout();
    if (triangular) {
      w.second_order_response_direct_triangular(s.total, s.sum, s.difference);
    } else {
      w.second_order_response_direct(s.total, s.sum, s.difference);
    }
    ::testing::internal::GetCapturedStdout();
    return s;
  }

  // The series of the literal lines (bin by bin, kernel per pair), through
  // the same transform and sample order.
  static Series3 literal_second_order(const WaveKinematics& w) {
    const std::int32_t n = w.get_fft_length();
    std::vector<std::complex<double>> cs(static_cast<std::size_t>(n)),
        cd(static_cast<std::size_t>(n));
    for (std::int32_t b = 0; b < n; ++b) {
      cs[static_cast<std::size_t>(b)] = w.sum_bin_value(b);
      cd[static_cast<std::size_t>(b)] = w.difference_bin_value(b);
    }
    fft_backward(n, cs.data());
    fft_backward(n, cd.data());
    Series3 s(static_cast<std::size_t>(n));
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::size_t line = static_cast<std::size_t>(i % n);
      const std::size_t at = static_cast<std::size_t>(i - 1);
      s.sum[at] = cs[line].real();
      s.difference[at] = cd[line].real();
      s.total[at] = s.sum[at] + s.difference[at];
    }
    return s;
  }

  static double largest(const std::vector<double>& a) {
    double m = 0.0;
    for (double v : a) m = std::max(m, std::abs(v));
    return m;
  }

  // Every sample within tolerance times the largest of `expected`.
  static void expect_series_near(const std::vector<double>& actual,
                                 const std::vector<double>& expected, double relative) {
    ASSERT_EQ(actual.size(), expected.size());
    const double tol = relative * std::max(largest(expected), 1e-300);
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i], expected[i], tol) << "sample " << i + 1;
    }
  }
};

}  // namespace korva::testing_support
