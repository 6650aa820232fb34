/*
 * Checks how a wave amplitude follows from the spectral density and the grid steps, and how the
 * sea-state options decide between a value, a silent zero and a stop. Spectrum, window and steps
 * are process-wide, so the fixture rebuilds them before a test and clears spectra and steps
 * afterwards. A test must choose its options before it asks for an amplitude.
 */
#include "engine/kinematics/wave_amplitudes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/foundation/process_exit.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

constexpr double kDw = 0.01;

class WaveAmplitudes : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_wave_spectra_for_testing();
    ::testing::internal::CaptureStdout();
    set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1);
    ::testing::internal::GetCapturedStdout();
    // The upper edge is sqrt(4.905) = 2.2147 rad/s, so the frequencies 0.3 to 1.5 used below lie
    // inside the window and 2.5 lies above it.
    set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
    set_amplitude_steps(kDw, 1.0);
  }
  void TearDown() override {
    reset_wave_spectra_for_testing();
    amplitude_steps() = {};
  }
};

TEST_F(WaveAmplitudes, HalfTheSquaredAmplitudeIsTheBandVariance) {
  set_sea_state_options(1, 1);
  for (double w : {0.3, 0.6283185307179586, 0.9, 1.5}) {
    const double s = spectral_density(w);
    ASSERT_GT(s, 0.0);
    const double a = wave_amplitude(w, 2.0);
    // The amplitude is sqrt(2 S dw): S = 2 with dw = 0.01 gives 0.2, and half its square is 0.02 =
    // S dw.
    EXPECT_NEAR(0.5 * a * a, s * kDw, 1e-15 * s * kDw) << w;
    EXPECT_EQ(wave_amplitude_one_spectrum(w), a);
    EXPECT_EQ(complex_wave_amplitude(w, 0.0, 0.0), std::complex<double>(a, 0.0));
    const std::complex<double> quarter = complex_wave_amplitude(w, -1.0, std::numbers::pi / 2);
    // cos(pi / 2) is about 6e-17 in double precision, so the real part needs a tolerance while the
    // imaginary part can be compared exactly.
    EXPECT_NEAR(quarter.real(), 0.0, 1e-16 * a);
    EXPECT_EQ(quarter.imag(), a);
    const double p = 0.7;
    EXPECT_EQ(complex_wave_amplitude_conjugate(w, 0.0, p),
              std::conj(complex_wave_amplitude(w, 0.0, p)));
    EXPECT_NEAR(std::arg(complex_wave_amplitude(w, 0.0, p)), p, 1e-15);
  }
  // Outside the window the density and so the amplitude are 0.
  EXPECT_EQ(wave_amplitude(0.05, 0.0), 0.0);
  EXPECT_EQ(wave_amplitude(2.5, 0.0), 0.0);
  // Before the steps are set dw is 0: every amplitude 0.
  amplitude_steps() = {};
  EXPECT_EQ(wave_amplitude(0.6, 0.0), 0.0);
  set_amplitude_steps(0.5, 0.25);
  // The product 0.5 * 0.25 is exact in binary, which allows an equality test.
  EXPECT_EQ(amplitude_steps().dw_dtheta, 0.125);
}

TEST_F(WaveAmplitudes, UnsupportedOptionsGiveZeroWithoutAMessage) {
  struct Case { int count, mode; };
  // Either value can be the unsupported one: a count of 0 or 3, or a mode of 0 or 3 with one
  // spectrum.
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{3, 1}, Case{1, 0}, Case{1, 3}}) {
    set_sea_state_options(c.count, c.mode);
    ::testing::internal::CaptureStdout();
    const double a = wave_amplitude(0.6, 0.0);
    const std::complex<double> z = complex_wave_amplitude(0.6, 0.0, 1.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.count << " " << c.mode;
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(z, std::complex<double>(0.0));
  }
}

TEST_F(WaveAmplitudes, GridModeAndTwoSpectraStop) {
  set_sea_state_options(1, 2);
  KORVA_EXPECT_STOP(wave_amplitude(0.6, 0.0),
                    "^ \\*\\*\\* Error: function ampl1s2d\\. FAST3D-option not implemented "
                    "for this wave spectrum \\*\\*\\*\n$");
  // With two spectra the mode makes no difference; all three values end in the same message.
  for (int mode : {1, 2, 0}) {
    set_sea_state_options(2, mode);
    KORVA_EXPECT_STOP(complex_wave_amplitude(0.6, 0.0, 0.0),
                      "^ \\*\\*\\* Error: function ampl2s\\. FAST3D-option not implemented "
                      "for this wave spectrum \\*\\*\\*\n$");
  }
  // The stop carries nothing more: no run-log line.
  bool stopped = false;
  ::testing::internal::CaptureStdout();
  try {
    ampl2s(0.6, 0.0);
  } catch (const EngineStop& stop) {
    stopped = true;
    EXPECT_EQ(stop.status(), 1);
    EXPECT_TRUE(stop.log_line().empty());
    EXPECT_TRUE(stop.console_error().empty());
  }
  ::testing::internal::GetCapturedStdout();
  // Without this flag a normal return from ampl2s would pass, because the expectations in the
  // handler would not run.
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace korva
