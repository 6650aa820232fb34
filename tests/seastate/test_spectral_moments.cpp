// Spectral moments and statistics: Pierson-Moskowitz closed forms, the
// exact windowed JONSWAP moments of tests/tools/windowed_moments_reference.py,
// grid sums against the integrals, and the guards of the band and grid forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/foundation/quadrature.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/wave_number.h"
#include "tests/seastate/seastate_fixture.h"

namespace {

using korva::testing_support::stdout_of;
using std::numbers::pi;

class SpectralMoments : public korva::testing_support::FreshSeaState {
 protected:
  static void jonswap(double hs, double tp, double gamma, int slot) {
    stdout_of([&] { korva::set_jonswap_spectrum(hs, tp, 9.81, gamma, slot); });
  }
  static void analysis_window(double hs) {
    korva::set_frequency_window(0.1, std::sqrt(19.62 / hs), 0.01, 0.01);
  }
};

// Exact windowed moments (40-digit tanh-sinh quadrature) of JONSWAP Hs 4 m,
// Tp 10 s, gamma 3.3 under the analysis window.
constexpr double kExactWindowedHs = 3.9842644400869134;
constexpr double kExactWindowedTz = 8.0800468582914585;

TEST_F(SpectralMoments, PiersonMoskowitzClosedForms) {
  korva::set_pm_spectrum(4.0, 10.0, 9.81, 1);
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  // m0 = Hs^2 / 16, Tz = Tp / (1.25 pi)^(1/4), T1 = Tp / (1.25^(1/4) Gamma(3/4)).
  EXPECT_NEAR(korva::spectral_moment(0, 1), 1.0, 1e-3);
  EXPECT_NEAR(korva::significant_wave_height(), 4.0, 4e-3);
  const double tz = 10.0 / std::pow(1.25 * pi, 0.25);
  const double t1 = 10.0 / (std::pow(1.25, 0.25) * std::tgamma(0.75));
  EXPECT_NEAR(korva::zero_crossing_period(), tz, 1e-3 * tz);
  EXPECT_NEAR(korva::mean_period_t1(1), t1, 1e-3 * t1);
  // Grid sums on a fine grid reach the same closed forms.
  EXPECT_NEAR(korva::significant_wave_height_discrete(0.001, 1, 100000), 4.0, 1e-3);
  EXPECT_NEAR(korva::zero_crossing_period_discrete(0.001, 1, 100000), tz, 1e-3 * tz);
}

TEST_F(SpectralMoments, WindowedJonswapAgainstTheExactMoments) {
  jonswap(4.0, 10.0, 3.3, 1);
  analysis_window(4.0);
  const double hs = korva::significant_wave_height();
  EXPECT_NEAR(hs, 3.984148, 1e-6);  // the 0.001 tolerance stops short of
  EXPECT_NEAR(hs, kExactWindowedHs, 2e-4);
  EXPECT_LT(hs, 4.0);
  // The same two integrations by hand, counting the evaluations.
  std::int32_t evaluations = 0;
  const double wp = korva::slot_peak_frequency(1);
  korva::wave_spectra().moment_control = {0, 1};
  for (const auto& [a, b] : {std::pair{0.0, wp}, std::pair{wp, 100 * wp}}) {
    evaluations +=
        korva::INTEGRATE_ANCS_REAL(korva::spectral_moment_integrand, a, b, 0.001).evaluations;
  }
  EXPECT_EQ(evaluations, 154);
  // The band over the whole window, and the grid sum, near the exact values.
  const double lo = korva::spectrum_lower_cutoff();
  const double hi = korva::spectrum_upper_cutoff();
  EXPECT_NEAR(korva::significant_wave_height_band(lo, hi), kExactWindowedHs, 2e-3);
  EXPECT_NEAR(korva::zero_crossing_period_band(lo, hi), kExactWindowedTz, 1e-3 * kExactWindowedTz);
  EXPECT_NEAR(korva::significant_wave_height_discrete(1e-4, 1, 30000), kExactWindowedHs, 1e-6);
  EXPECT_NEAR(korva::zero_crossing_period_discrete(1e-4, 1, 30000), kExactWindowedTz, 1e-6);
}

TEST_F(SpectralMoments, SlotFormsReadTheirOwnSlot) {
  jonswap(4.0, 10.0, 3.3, 1);
  jonswap(2.0, 6.0, 1.0, 2);
  analysis_window(2.0);
  const double hs2 = korva::slot_significant_wave_height(2);
  EXPECT_NEAR(korva::spectral_moment(0, 2), hs2 * hs2 / 16.0, 1e-15);
  EXPECT_NE(hs2, korva::significant_wave_height());
  EXPECT_EQ(korva::slot_significant_wave_height_band(0.5, 1.5, 2),
            4.0 * std::sqrt(korva::spectral_moment_band(0, 0.5, 1.5, 2)));
  EXPECT_EQ(korva::slot_zero_crossing_period_band(0.5, 1.5, 1),
            korva::zero_crossing_period_band(0.5, 1.5));
  EXPECT_EQ(korva::slot_significant_wave_height_discrete(0.01, 1, 300, 2),
            4.0 * std::sqrt(korva::spectral_moment_discrete(0, 0.01, 1, 300, 2)));
  EXPECT_EQ(korva::slot_zero_crossing_period_discrete(0.01, 1, 300, 1),
            korva::zero_crossing_period_discrete(0.01, 1, 300));
  const double tz2 = korva::slot_zero_crossing_period(2);
  EXPECT_NEAR(tz2, 2 * pi * std::sqrt(korva::spectral_moment(0, 2) / korva::spectral_moment(2, 2)),
              1e-14);
}

TEST_F(SpectralMoments, GuardsAndEmptyRanges) {
  jonswap(4.0, 10.0, 3.3, 1);
  analysis_window(4.0);
  EXPECT_EQ(korva::zero_crossing_period_band(5.0, 6.0), 0.0);  // beyond the window
  EXPECT_EQ(korva::spectral_moment_discrete(0, 0.01, 10, 9, 1), 0.0);
  EXPECT_EQ(korva::significant_wave_height_discrete(0.01, 10, 9), 0.0);
  EXPECT_EQ(korva::zero_crossing_period_discrete(0.01, 10, 9), 0.0);
  // Slot 2 never set up: 0 / 0.
  EXPECT_TRUE(std::isnan(korva::slot_zero_crossing_period(2)));
}

TEST_F(SpectralMoments, IntegrandPowersAndTheControl) {
  jonswap(4.0, 10.0, 3.3, 2);
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  korva::wave_spectra().moment_control = {3, 2};
  EXPECT_DOUBLE_EQ(korva::spectral_moment_integrand(0.7),
                   korva::slot_spectral_density(0.7, 2) * 0.343);
  korva::wave_spectra().moment_control = {0, 1};
  EXPECT_EQ(korva::spectral_moment_integrand(0.7), 0.0);  // slot 1 never set up
  korva::mean_period_t1(2);
  EXPECT_EQ(korva::wave_spectra().moment_control.power, 1);
  EXPECT_EQ(korva::wave_spectra().moment_control.slot, 2);
  // Grid sums neither read nor set the control.
  korva::spectral_moment_discrete(4, 0.1, 1, 10, 1);
  EXPECT_EQ(korva::wave_spectra().moment_control.power, 1);
  EXPECT_EQ(korva::wave_spectra().moment_control.slot, 2);
}

TEST_F(SpectralMoments, TmaMomentsReachOneHundredPeakFrequencies) {
  // k h passes 355 near 10.8 rad/s, well below 100 wp = 62.8 rad/s.
  stdout_of([] { korva::set_tma_spectrum(4.0, 10.0, 9.81, 3.3, 30.0, 1); });
  korva::set_dispersion_constants(30.0, 9.81, 1e-6);
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  const double tma = korva::significant_wave_height();
  ASSERT_TRUE(std::isfinite(tma));
  korva::testing_support::name_slot(1, "JONSWAP");
  const double deep = korva::significant_wave_height();
  EXPECT_LT(tma, deep);  // the depth factor is below 1
  // The recursive quadrature at a tight tolerance over the same range.
  const double wp = korva::slot_peak_frequency(1);
  const auto density = [](double w) { return korva::tma_density(w, 1); };
  const double m0 = korva::integrate_adaptive(density, 0.0, wp, 1e-10).integral +
                    korva::integrate_adaptive(density, wp, 100 * wp, 1e-10).integral;
  EXPECT_NEAR(tma, 4.0 * std::sqrt(m0), 2e-3);
}

}  // namespace
