// Frequency window: the fallbacks of its set-up and the taper values at and
// near their ends, worked out from the raised-cosine formula.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/seastate/frequency_window.h"
#include "tests/seastate/seastate_fixture.h"

namespace {

using korva::frequency_window_factor;
using korva::set_frequency_window;
using korva::spectrum_lower_cutoff;
using korva::spectrum_upper_cutoff;

class FrequencyWindow : public korva::testing_support::FreshSeaState {};

struct SetupCase {
  const char* name;
  double a, b, c, d;
  double omega_lo, omega_hi, delta_lo, delta_hi;
};

const SetupCase kSetups[] = {
    {"analysis, Hs 4", 0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01, 0.1, std::sqrt(19.62 / 4.0), 0.01,
     0.01},
    {"c 0 gives no lower taper", 0.1, 2.0, 0.0, 0.01, 0.1, 2.0, 0.0, 0.01},
    {"a above b", 5.0, 3.0, 0.01, 0.01, 0.0, 3.0, 0.01, 0.01},
    {"a negative: taper falls back to a", -1.0, 3.0, 0.5, 0.0, 0.0, 3.0, -1.0, 1.0},
    {"b not positive", 0.5, -2.0, 0.1, 0.1, 0.0, 1000.0, 0.1, 0.1},
    {"c above a", 0.1, 2.0, 0.2, -3.0, 0.1, 2.0, 0.1, 1.0},
};

TEST_F(FrequencyWindow, SetupFallbacks) {
  for (const SetupCase& s : kSetups) {
    SCOPED_TRACE(s.name);
    set_frequency_window(s.a, s.b, s.c, s.d);
    const korva::FrequencyWindow& w = korva::wave_spectra().window;
    EXPECT_EQ(w.omega_lo, s.omega_lo);
    EXPECT_EQ(w.omega_hi, s.omega_hi);
    EXPECT_EQ(w.delta_lo, s.delta_lo);
    EXPECT_EQ(w.delta_hi, s.delta_hi);
    EXPECT_EQ(spectrum_lower_cutoff(), s.omega_lo - s.delta_lo);
    EXPECT_EQ(spectrum_upper_cutoff(), s.omega_hi + s.delta_hi);
  }
  set_frequency_window(5.0, 3.0, 0.01, 0.01);
  EXPECT_EQ(spectrum_lower_cutoff(), -0.01);
  set_frequency_window(-1.0, 3.0, 0.5, 0.0);
  EXPECT_EQ(spectrum_lower_cutoff(), 1.0);
}

TEST_F(FrequencyWindow, FactorAtTheEndsAndInsideTheTapers) {
  set_frequency_window(0.1, 2.0, 0.02, 0.5);
  EXPECT_EQ(frequency_window_factor(0.1), 1.0);
  EXPECT_EQ(frequency_window_factor(2.0), 1.0);
  EXPECT_EQ(frequency_window_factor(1.0), 1.0);
  EXPECT_EQ(frequency_window_factor(0.1 - 0.02), 0.0);  // strict at the outer ends
  EXPECT_EQ(frequency_window_factor(2.5), 0.0);
  EXPECT_EQ(frequency_window_factor(0.01), 0.0);
  EXPECT_EQ(frequency_window_factor(7.0), 0.0);
  EXPECT_EQ(frequency_window_factor(-0.5), 0.0);
  // Mid-taper: cos(3 pi / 2) and cos(pi / 2) give one half.
  EXPECT_NEAR(frequency_window_factor(0.09), 0.5, 1e-15);
  EXPECT_NEAR(frequency_window_factor(2.25), 0.5, 1e-15);
  // A quarter into the upper taper: 0.5 + 0.5 cos(pi / 4).
  EXPECT_NEAR(frequency_window_factor(2.125), 0.5 + 0.25 * std::sqrt(2.0), 1e-15);
  // Continuous with zero slope at all four ends: at a distance delta from
  // an end the factor differs from its end value by (pi delta / (2 width))^2
  // to leading order.
  const double delta = 1e-6;
  const double lower = std::pow(std::numbers::pi * delta / (2 * 0.02), 2);
  const double upper = std::pow(std::numbers::pi * delta / (2 * 0.5), 2);
  EXPECT_NEAR(frequency_window_factor(0.08 + delta), lower, 1e-15);
  EXPECT_NEAR(frequency_window_factor(0.1 - delta), 1.0 - lower, 1e-15);
  EXPECT_NEAR(frequency_window_factor(2.0 + delta), 1.0 - upper, 1e-15);
  EXPECT_NEAR(frequency_window_factor(2.5 - delta), upper, 1e-15);
}

TEST_F(FrequencyWindow, ZeroLowerTaperCutsWithoutDividing) {
  set_frequency_window(0.1, 2.0, 0.0, 0.01);
  EXPECT_EQ(frequency_window_factor(0.0999999), 0.0);
  EXPECT_EQ(frequency_window_factor(0.1), 1.0);
}

TEST_F(FrequencyWindow, BeforeAnySetupOnlyZeroPasses) {
  EXPECT_EQ(frequency_window_factor(0.0), 1.0);
  for (double omega : {1e-300, 0.5, 3.0, -1e-300, -2.0}) {
    EXPECT_EQ(frequency_window_factor(omega), 0.0) << omega;
  }
  EXPECT_EQ(spectrum_lower_cutoff(), 0.0);
  EXPECT_EQ(spectrum_upper_cutoff(), 0.0);
}

}  // namespace
