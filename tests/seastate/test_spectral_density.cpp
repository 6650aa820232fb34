// Spectral densities: published Pierson-Moskowitz values, the JONSWAP peak
// and its widths, the dispatch by name, the window, and the TMA depth
// factor against its literal form and its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/wave_number.h"
#include "tests/seastate/seastate_fixture.h"

namespace {

using korva::jonswap_density;
using korva::pm_density;
using korva::slot_spectral_density;
using korva::spectral_density;
using korva::tma_density;
using korva::tma_depth_factor;
using korva::testing_support::name_slot;
using korva::testing_support::stdout_of;

class SpectralDensity : public korva::testing_support::FreshSeaState {
 protected:
  static void jonswap(double hs, double tp, double gamma, int slot) {
    stdout_of([&] { korva::set_jonswap_spectrum(hs, tp, 9.81, gamma, slot); });
  }
};

TEST_F(SpectralDensity, PublishedPiersonMoskowitzValues) {
  // WAFO (models.py, Bretschneider), Hs 6.5 m, Tp 10 s.
  korva::set_pm_spectrum(6.5, 10.0, 9.81, 1);
  const struct {
    double omega, s;
  } published[] = {{0.0, 0.0}, {1.0, 1.69350993}, {2.0, 0.06352698}, {3.0, 0.00844783}};
  for (const auto& p : published) EXPECT_NEAR(pm_density(p.omega, 1), p.s, 5e-9) << p.omega;
  // Windowed through the dispatch: the same inside a wide window.
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  EXPECT_EQ(spectral_density(1.0), pm_density(1.0, 1));
}

TEST_F(SpectralDensity, JonswapPeakAndItsTwoWidths) {
  jonswap(4.0, 10.0, 3.3, 1);
  const double wp = 6.283185307179586 / 10.0;
  const double alpha = korva::jonswap_level(3.3);
  // At the peak r = 1: alpha Hs^2 wp^-1 e^-1.25 gamma.
  EXPECT_NEAR(jonswap_density(wp, 1), alpha * 16.0 / wp * std::exp(-1.25) * 3.3, 1e-13);
  // 10 % either side: sigma 0.07 below, 0.09 above.
  for (const double factor : {0.9, 1.1}) {
    const double w = factor * wp;
    const double sigma = factor < 1.0 ? 0.07 : 0.09;
    const double r = std::exp(-std::pow(w - wp, 2) / (2 * sigma * sigma * wp * wp));
    const double shape =
        alpha * 16.0 * std::pow(wp, 4) / std::pow(w, 5) * std::exp(-1.25 * std::pow(wp / w, 4));
    EXPECT_NEAR(jonswap_density(w, 1), shape * std::pow(3.3, r), 1e-12) << factor;
  }
}

TEST_F(SpectralDensity, GammaOneIsThePiersonMoskowitzShapeAtItsOwnLevel) {
  jonswap(4.0, 10.0, 1.0, 1);
  korva::set_pm_spectrum(4.0, 10.0, 9.81, 2);  // level 5/16 in the same shape
  for (double w : {0.3, 0.628, 1.0, 2.5}) {
    EXPECT_NEAR(jonswap_density(w, 1) / pm_density(w, 2), korva::jonswap_level(1.0) / (5.0 / 16.0),
                1e-14)
        << w;
  }
}

TEST_F(SpectralDensity, NonPositiveFrequenciesGiveZero) {
  jonswap(4.0, 10.0, 3.3, 1);
  korva::set_pm_spectrum(4.0, 10.0, 9.81, 2);
  korva::set_dispersion_constants(30.0, 9.81, 1e-6);
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  for (double w : {0.0, -0.5, -3.0}) {
    EXPECT_EQ(pm_density(w, 2), 0.0);
    EXPECT_EQ(jonswap_density(w, 1), 0.0);
    EXPECT_EQ(tma_density(w, 1), 0.0);
    EXPECT_EQ(spectral_density(w), 0.0);
    EXPECT_EQ(slot_spectral_density(w, 2), 0.0);
  }
  EXPECT_EQ(tma_depth_factor(0.0, 1), 0.0);
  // Far below the peak the density tends to 0; at 1e-70 rad/s w^-5 alone
  // overflows, and the product must not turn into inf * 0.
  for (double w : {0.05, 1e-70}) {
    EXPECT_EQ(pm_density(w, 2), 0.0) << w;
    EXPECT_EQ(jonswap_density(w, 1), 0.0) << w;
    EXPECT_EQ(tma_density(w, 1), 0.0) << w;
  }
}

TEST_F(SpectralDensity, WindowCutsTheBandExactly) {
  jonswap(4.0, 10.0, 3.3, 1);
  korva::set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  const double hi = std::sqrt(19.62 / 4.0);
  for (double w : {0.05, 0.09, hi + 0.01, hi + 0.5, 5.0}) EXPECT_EQ(spectral_density(w), 0.0) << w;
  EXPECT_EQ(spectral_density(0.6), jonswap_density(0.6, 1));
  EXPECT_NEAR(spectral_density(0.095), 0.5 * jonswap_density(0.095, 1), 1e-15);
  EXPECT_GT(spectral_density(hi + 0.005), 0.0);
}

TEST_F(SpectralDensity, OnlyTheExactNamesSelectADensity) {
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  EXPECT_EQ(slot_spectral_density(0.7, 1), 0.0);  // never set up
  jonswap(4.0, 10.0, 3.3, 1);
  ASSERT_GT(slot_spectral_density(0.7, 1), 0.0);
  // The two-peak names give 0 until their densities join the dispatch.
  for (const char* name :
       {"jonswap", "JONSWAP-", " JONSWAP", "TORSETHAUGEN", "TORSETHAUGEN-2004", ""}) {
    name_slot(1, name);
    EXPECT_EQ(slot_spectral_density(0.7, 1), 0.0) << name;
    EXPECT_EQ(spectral_density(0.7), 0.0) << name;
  }
  name_slot(1, "JONSWAP");
  EXPECT_EQ(spectral_density(0.7), jonswap_density(0.7, 1));
}

// sinh^2(kh) / (cosh^2(kh) + kh cosh(kh) / sinh(kh)): finite below kh 355.
double literal_depth_factor(double kh) {
  const double s = std::sinh(kh);
  const double c = std::cosh(kh);
  return s * s / (c * c + kh * c / s);
}

TEST_F(SpectralDensity, TmaDepthFactorEqualsTheLiteralFormAndItsLimits) {
  jonswap(4.0, 10.0, 3.3, 1);
  korva::set_dispersion_constants(10.0, 9.81, 1e-9);
  korva::sea_state_slot(1).depth = 10.0;
  for (double w : {0.05, 0.3, 1.0, 3.0, 9.0}) {
    const double kh = korva::wave_number(w) * 10.0;
    EXPECT_NEAR(tma_depth_factor(w, 1), literal_depth_factor(kh), 1e-14) << w;
  }
  // Shallow: kh = 1e-3 gives (kh)^2 / 2 to a relative (kh)^2.
  korva::set_dispersion_constants(1.0, 9.81, 1e-14);
  const double w_shallow = 1e-3 * std::sqrt(9.81);
  korva::sea_state_slot(1).depth = 1.0;
  const double kh = korva::wave_number(w_shallow);
  EXPECT_NEAR(kh, 1e-3, 1e-9);
  EXPECT_NEAR(tma_depth_factor(w_shallow, 1), 0.5 * kh * kh, 0.5 * kh * kh * 1e-6);
  // Deep: kh = 400, where the literal form is inf / inf.
  korva::set_dispersion_constants(100.0, 9.81, 1e-6);
  korva::sea_state_slot(1).depth = 400.0 / (4.0 / 9.81);
  EXPECT_EQ(tma_depth_factor(2.0, 1), 1.0);
  EXPECT_TRUE(std::isnan(literal_depth_factor(400.0)));
  EXPECT_EQ(tma_density(2.0, 1), jonswap_density(2.0, 1));
  // Depth 0 in the slot: kh = 0, factor 0 (no 0/0).
  korva::sea_state_slot(1).depth = 0.0;
  EXPECT_EQ(tma_depth_factor(2.0, 1), 0.0);
}

}  // namespace
