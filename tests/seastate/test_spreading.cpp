/*
 * Checks directional spreading by comparing densities with closed forms, with unit integrals from
 * a separate Simpson rule, and with the exact bits of the resolved evaluator. A set-up call fills
 * one of two shared slots, and the evaluators then read that slot, so a test must set up before it
 * evaluates. Direction-only and frequency-dependent forms have separate evaluators. The Ewans
 * forms also copy the peak frequency from the sea-state slot of the same number, which has to be
 * stored beforehand. Marker values in slots reveal fields that a set-up writes or leaves alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/fixed_text.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/torsethaugen2004_constants.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

// Three resets are needed because a set-up by name can reach beyond the spreading slot: the
// two-peak names write a sea-state slot, and one of them also the 2004 constants.
class Spreading : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_directional_spreading_for_testing();
    reset_wave_spectra_for_testing();
    reset_torsethaugen2004_constants_for_testing();
  }
};

// Composite Simpson rule with `panels` (even) panels: independent of the
// engine's adaptive quadrature.
double simpson(const std::function<double(double)>& f, double a, double b, int panels) {
  const double h = (b - a) / panels;
  double sum = f(a) + f(b);
  // Interior points get the weights 4, 2, 4, ..., 4. An odd panel count would end on a 2 and give
  // a wrong sum, so the count must be even.
  for (int i = 1; i < panels; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * f(a + i * h);
  return sum * h / 3.0;
}

// The explicit length keeps zero bytes, so an unset name comes back as 20 zero characters and
// differs from a blank one.
std::string name_of(std::int32_t slot) {
  const TypeName name = spreading_type_of_slot(slot);
  return std::string(name.data(), name.size());
}

TEST_F(Spreading, DirectionOnlyDensitiesIntegrateToOneOverTheirRange) {
  struct Case {
    bool theta2;
    std::int32_t s;
  };
  const std::vector<Case> cases = {{false, 0}, {false, 1}, {false, 4}, {false, 20},
                                   {false, 49}, {true, 1},  {true, 4}};
  const double theta0 = 0.3;
  for (const Case& c : cases) {
    if (c.theta2) {
      set_cos2s_theta2_spreading(theta0, c.s, 1);
    } else {
      set_cos2s_spreading(theta0, c.s, 1);
    }
    // The limits are read back from slot 1, so the integral also checks that the stored range
    // belongs to the density: theta0 +- pi/2 for COS2S, theta0 +- pi for COS2S-THETA2.
    const double integral = simpson([](double t) { return spreading_density(t); },
                                    spreading_lower_limit(), spreading_upper_limit(), 4000);
    EXPECT_NEAR(integral, 1.0, 1e-12) << (c.theta2 ? "COS2S-THETA2" : "COS2S") << " s " << c.s;
    EXPECT_DOUBLE_EQ(spreading_upper_limit() - spreading_lower_limit(), c.theta2 ? 2 * kPi : kPi);
  }
}

TEST_F(Spreading, FrequencyDependentDensitiesIntegrateToOneOverThetaZeroPlusMinusPi) {
  const double omega_p = 0.6;
  const double theta0 = -0.4;
  // Needed by the Ewans set-up further down, which reads the peak frequency here; windsea and
  // swell get theirs as an argument.
  sea_state_slot(1).omega_p = omega_p;
  // s0 = 64: s = 2, 64 and 64 * 2^-0.9 at the three frequencies (a smaller
  // s below the peak has a root singularity at the ends that Simpson's rule
  // resolves only slowly).
  set_sea_component_with_direction(64.0, omega_p, theta0, "windsea", 1);
  for (const double x : {0.5, 1.0, 2.0}) {
    const double omega = x * omega_p;
    // The bounds are written out because the windsea and swell set-ups leave the slot's lower and
    // upper limits untouched.
    const double windsea =
        simpson([&](double t) { return windsea_spreading_density(omega, t, 1); },
                theta0 - kPi, theta0 + kPi, 4000);
    EXPECT_NEAR(windsea, 1.0, 1e-10) << "WINDSEA x " << x;
  }
  set_ewans_spreading(theta0, 1);
  for (const double x : {0.5, 1.0, 2.0}) {
    const double omega = x * omega_p;
    const double ewans = simpson([&](double t) { return spreading_density_freq(omega, t); },
                                 spreading_lower_limit(), spreading_upper_limit(), 4000);
    EXPECT_NEAR(ewans, 1.0, 1e-10) << "EWANS x " << x;
  }
  // The Poisson kernel integrates to 1 over a full turn for any parameter below 1. The two values
  // give a flat and a sharp peak: 1.3 / (2 pi * 0.7) = 0.30 and 1.9 / (2 pi * 0.1) = 3.02.
  for (const double rho0 : {0.3, 0.9}) {
    set_sea_component_with_direction(rho0, omega_p, theta0, "swell", 1);
    for (const double x : {0.5, 1.0, 2.0}) {
      const double omega = x * omega_p;
      const double swell = simpson([&](double t) { return spreading_density_freq(omega, t); },
                                   theta0 - kPi, theta0 + kPi, 4000);
      EXPECT_NEAR(swell, 1.0, 1e-12) << "SWELL rho0 " << rho0 << " x " << x;
    }
  }
}

TEST_F(Spreading, Cos2sNormalisationAndClosedRange) {
  struct Case {
    std::int32_t s;
    double c;
  };
  // Gamma(11) / (sqrt(pi) Gamma(10.5)) = 10! / (sqrt(pi) (19!!/2^10) sqrt(pi)).
  const std::vector<Case> cases = {{0, 1.0 / kPi}, {1, 2.0 / kPi}, {10, 1.8065562537349509}};
  for (const Case& c : cases) {
    set_cos2s_spreading(1.0, c.s, 1);
    EXPECT_NEAR(spreading_slot(1).c, c.c, 4e-16 * c.c) << "s " << c.s;
    // At the mean direction the cosine is 1, so the density is the normalisation itself.
    EXPECT_NEAR(spreading_density(1.0), c.c, 4e-16 * c.c) << "s " << c.s;
  }
  // s = 0 makes the density constant inside the range, so the ends show a jump from 1/pi to 0.
  // With a larger s the cosine would already be 0 there and hide whether the end is included.
  set_cos2s_spreading(0.0, 0, 1);
  const double edge = kPi / 2;
  EXPECT_DOUBLE_EQ(spreading_density(edge), 1.0 / kPi);   // |d| = pi/2 is inside
  EXPECT_DOUBLE_EQ(spreading_density(-edge), 1.0 / kPi);
  EXPECT_EQ(spreading_density(std::nextafter(edge, 2.0)), 0.0);
  EXPECT_EQ(spreading_density(-2.0), 0.0);
  // s = 2 at d = pi/3: C cos^4 = (8/(3 pi)) / 16 (no wrap: d = pi/3 + 2 pi is 0).
  set_cos2s_spreading(0.0, 2, 1);
  EXPECT_NEAR(spreading_density(kPi / 3), 8.0 / (3.0 * kPi) / 16.0, 1e-16);
  EXPECT_EQ(spreading_density(kPi / 3 + 2 * kPi), 0.0);

  set_cos2s_theta2_spreading(0.5, 1, 1);
  // cos^2(d/2) integrates to pi over a full turn, hence C = 1/pi for s = 1.
  EXPECT_NEAR(spreading_slot(1).c, 1.0 / kPi, 1e-16);
  EXPECT_NEAR(spreading_density(0.5), 1.0 / kPi, 1e-16);
  // No range test: cos^2(d/2) at d = 3 pi / 2 is 1/2.
  EXPECT_NEAR(spreading_density(0.5 + 1.5 * kPi), 0.5 / kPi, 1e-16);

  // normalise_cos2s recomputes C from the stored s; a negative s keeps C.
  set_cos2s_spreading(0.0, 1, 1);
  // Only s is changed, from 1 to 0, so C still holds 2/pi until the next call brings it to 1/pi.
  spreading_slot(1).s = 0;
  normalise_cos2s(1);
  EXPECT_NEAR(spreading_slot(1).c, 1.0 / kPi, 1e-16);
  // s = 0 left 1/pi behind, and it survives this call. s is the integer parameter, and a negative
  // one skips the normalisation while the rest of the set-up still takes place.
  set_cos2s_spreading(0.0, -1, 1);
  EXPECT_NEAR(spreading_slot(1).c, 1.0 / kPi, 1e-16);
}

TEST_F(Spreading, LongCrestedIsOneInsideAStrictWidth) {
  set_long_crested(0.0, 1);
  struct Case {
    double theta;
    double d;
  };
  // The value is 1 for |theta - theta0| < 1e-4 and 0 from 1e-4 on. It is a marker value and not a
  // normalised density: over the full width of 2e-4 it integrates to 2e-4.
  const std::vector<Case> cases = {{0.0, 1.0},      {0.99e-4, 1.0}, {-0.99e-4, 1.0},
                                   {1e-4, 0.0},     {-1e-4, 0.0},   {0.5, 0.0}};
  for (const Case& c : cases) EXPECT_EQ(spreading_density(c.theta), c.d) << c.theta;
  EXPECT_TRUE(is_long_crested());
  EXPECT_FALSE(is_short_crested());
}

TEST_F(Spreading, NothingSetUpIsShortCrestedAndMatchesNoName) {
  EXPECT_FALSE(is_long_crested());
  // Short-crested means no more than "not long-crested", so a slot without any set-up counts as
  // short-crested too.
  EXPECT_TRUE(is_short_crested());
  EXPECT_EQ(spreading_kind(), kSpreadingNotSet);
  // The unset name is zero bytes, not blanks, so it equals no blank-padded type name.
  EXPECT_EQ(name_of(1), std::string(20, '\0'));
}

TEST_F(Spreading, EwansExponentJumpsAtThePeakAndHasAFloor) {
  sea_state_slot(1).omega_p = 0.8;
  set_ewans_spreading(0.0, 1);
  struct Case {
    double x;
    double s;
  };
  // Below the peak the exponent is 15.5 x^9.47, from the peak on 13.1 x^-1.94. The peak itself
  // belongs to the upper branch, so one step below 1 gives 15.5 and 1 gives 13.1.
  const std::vector<Case> cases = {
      {0.5, 0.5},                    // 15.5 * 0.5^9.47 = 0.0277 is raised to 0.5
      {std::nextafter(1.0, 0.0), 15.5},
      {1.0, 13.1},
      {2.0, 3.4140753667546724},     // 13.1 * 2^-1.94
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ewans_spreading_exponent(c.x * 0.8, 1), c.s, 2e-15 * c.s) << "x " << c.x;
  }
  // 15.5 * 0.9^9.47 is about 5.7, well above the floor of 0.5, so this checks the power law of the
  // lower branch itself.
  EXPECT_NEAR(ewans_spreading_exponent(0.9 * 0.8, 1), 15.5 * std::pow(0.9, 9.47), 1e-14);
}

TEST_F(Spreading, WindseaWrapsTheDifferenceOnceAndEwansDoesNot) {
  const double omega_p = 1.0;
  sea_state_slot(1).omega_p = omega_p;
  // Windsea s0 = 1 at the peak: s = 1, normalisation 1/pi, cos^2(-pi/4) = 1/2.
  set_sea_component_with_direction(1.0, omega_p, 0.0, "windsea", 1);
  // d = 1.5 pi is above pi and is shifted by -2 pi to -pi/2. The next line is the mirror case,
  // shifted up to pi/2.
  EXPECT_NEAR(windsea_spreading_density(omega_p, 1.5 * kPi, 1), 0.5 / kPi, 1e-16);
  EXPECT_NEAR(windsea_spreading_density(omega_p, -1.5 * kPi, 1), 0.5 / kPi, 1e-16);
  // Below the peak the exponent falls with the fifth power of the frequency ratio: 1 * 0.5^5 =
  // 1/32.
  EXPECT_NEAR(windsea_spreading_exponent(0.5 * omega_p, 1), 1.0 / 32.0, 1e-17);
  // Ewans at 0.5 omega_p: s = 0.5, normalisation 1/4, evaluated at d = 1.5 pi
  // itself: cos(0.75 pi) = -sqrt(2)/2.
  set_ewans_spreading(0.0, 1);
  // With s = 0.5 the cosine has the power 1, so its sign survives and the density is negative
  // here. A wrapped difference of -pi/2 would give +sqrt(2)/8. The factor 1/4 is one over the
  // integral of cos(d/2) from -pi to pi.
  EXPECT_NEAR(ewans_spreading_density(0.5 * omega_p, 1.5 * kPi, 1), -std::sqrt(2.0) / 8.0,
              1e-16);
  // The windsea wrap is one shift only: d = 3.5 pi becomes 1.5 pi.
  EXPECT_NEAR(windsea_spreading_density(omega_p, 3.5 * kPi, 1), 0.5 / kPi, 1e-15);
}

TEST_F(Spreading, SwellParameterFollowsItsTwoBranches) {
  set_sea_component_with_direction(0.6, 2.0, 0.0, "swell", 1);
  // At the peak frequency the ratio is 1 and both branches give rho0 unchanged, so the parameter
  // is continuous there, unlike the Ewans exponent.
  EXPECT_DOUBLE_EQ(swell_spreading_parameter(2.0, 1), 0.6);
  // Below the peak the ratio has the power 2.21, above it -0.35, so rho falls on both sides: to
  // 0.130 at half the peak frequency and to 0.471 at twice the peak.
  EXPECT_NEAR(swell_spreading_parameter(1.0, 1), 0.6 * std::pow(0.5, 2.21), 1e-16);
  EXPECT_NEAR(swell_spreading_parameter(4.0, 1), 0.6 * std::pow(2.0, -0.35), 1e-16);
  // Peak of the Poisson kernel at d = 0: (1 + rho) / (2 pi (1 - rho)).
  EXPECT_NEAR(swell_spreading_density(2.0, 0.0, 1), 1.6 / (2 * kPi * 0.4), 1e-15);
}

TEST_F(Spreading, EvaluatorsOfTheOtherKindPrintNotDefined) {
  struct Case {
    std::function<void()> set_up;
    bool direction_only_call;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[] { set_sea_component_with_direction(0.5, 1.0, 0.0, "swell", 1); }, true,
       " *** Error: Spreading spectrum D(theta) not defined. ***\n"},
      {[] { set_ewans_spreading(0.0, 1); }, true,
       " *** Error: Spreading spectrum D(theta) not defined. ***\n"},
      {[] { set_cos2s_spreading(0.0, 2, 1); }, false,
       " *** Error: Spreading spectrum D(w,theta) not defined. ***\n"},
      {[] { reset_directional_spreading_for_testing(); }, false,
       " *** Error: Spreading spectrum D(w,theta) not defined. ***\n"},
      {[] { reset_directional_spreading_for_testing(); }, true,
       " *** Error: Spreading spectrum D(theta) not defined. ***\n"},
  };
  // The evaluators do not stop on a slot of the other kind: they print one line and return 0, so a
  // caller sees a zero density. Output is captured after the set-up, so the text compared comes
  // from the evaluator alone.
  for (const Case& c : cases) {
    c.set_up();
    ::testing::internal::CaptureStdout();
    const double d = c.direction_only_call ? spreading_density(0.0)
                                           : spreading_density_freq(1.0, 0.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
    EXPECT_EQ(d, 0.0);
  }
}

TEST_F(Spreading, EwansTakesThePeakFrequencyOfTheSameSlotAtSetUp) {
  sea_state_slot(1).omega_p = 0.7;
  sea_state_slot(2).omega_p = 1.3;
  // Slot 2 is set up before slot 1, with different directions and peak frequencies, so a mix-up
  // between slots would show below.
  set_ewans_spreading(0.2, 2);
  set_ewans_spreading(0.1, 1);
  // Changing the sea state afterwards must not reach the spreading slot, which holds its own copy.
  sea_state_slot(1).omega_p = 5.0;
  EXPECT_EQ(spreading_slot(1).ewans.omega_p, 0.7);
  EXPECT_EQ(spreading_slot(2).ewans.omega_p, 1.3);
  // At its own peak each slot gives 13.1. Had slot 1 followed the later 5.0, the ratio would be
  // 0.14 and the exponent the floor of 0.5.
  EXPECT_DOUBLE_EQ(ewans_spreading_exponent(0.7, 1), 13.1);
  EXPECT_DOUBLE_EQ(ewans_spreading_exponent(1.3, 2), 13.1);
  // Slot 1 accessors read slot 1 only.
  EXPECT_EQ(mean_wave_direction(), 0.1);
  EXPECT_EQ(slot_spreading_kind(2), kFrequencyDependent);
}

TEST_F(Spreading, EwansSectorOutsideTheRangeStops) {
  struct Case {
    double lo;
    double hi;
    bool stops;
  };
  const double theta0 = 0.5;
  // Both ends of theta0 +- pi are allowed. The two stopping cases lie one representable number
  // outside, on either side.
  const std::vector<Case> cases = {
      {theta0 - kPi, theta0 + kPi, false},
      {0.0, 1.0, false},
      {std::nextafter(theta0 - kPi, -10.0), 1.0, true},
      {0.0, std::nextafter(theta0 + kPi, 10.0), true},
  };
  for (const Case& c : cases) {
    reset_directional_spreading_for_testing();
    // Leaves theta0 = 7.0 in the slot as a marker that tells below whether the set-up got as far
    // as writing it.
    set_long_crested(7.0, 1);
    if (c.stops) {
      KORVA_EXPECT_STOP(set_ewans_sector_spreading(theta0, c.lo, c.hi, 1),
                        "^ \\*\\*\\* Error: EWANS-SECTOR: Wrong definition of wave sector "
                        "\\*\\*\\*\n$");
      // Written before the test: kind, Ewans parameters, sector, name; not
      // theta0 and the limits.
      EXPECT_EQ(spreading_slot(1).theta0, 7.0);
    } else {
      set_ewans_sector_spreading(theta0, c.lo, c.hi, 1);
      EXPECT_EQ(spreading_slot(1).theta0, theta0);
      // The slot's general limits are the full turn around theta0, even when the sector is
      // narrower; the sector is kept in fields of its own.
      EXPECT_EQ(spreading_lower_limit(), theta0 - kPi);
    }
    // These checks apply to both outcomes, because kind, sector and name are stored before the
    // range is tested.
    EXPECT_EQ(spreading_kind(), kFrequencyDependent);
    EXPECT_EQ(sector_lower_limit(), c.lo);
    EXPECT_EQ(sector_upper_limit(), c.hi);
    EXPECT_TRUE(spreading_type_is(spreading_slot(1), "EWANS-SECTOR"));
  }
}

TEST_F(Spreading, SlotIndexOutsideOneAndTwoStops) {
  // Slots are numbered from 1. The test takes one index on either side, 3 in a set-up and 0 in an
  // evaluation.
  KORVA_EXPECT_STOP(set_cos2s_spreading(0.0, 1, 3), "Spreading slot 3 does not exist");
  KORVA_EXPECT_STOP(slot_spreading_density(0.0, 0),
                    "Spreading slot 0 does not exist");
}

// Every field of a slot set to a distinct non-zero value, so that a set-up
// that writes one field too many shows.
SpreadingSlot sentinel_slot() {
  // A field added to the slot type needs a value of its own here and a line in expect_same_slot;
  // otherwise a stray write to it goes unnoticed.
  SpreadingSlot s;
  copy_padded("SENTINEL", s.type_name.data(), s.type_name.size());
  s.kind = 9;
  s.c = 101.0;
  s.theta0 = 102.0;
  s.lower_limit = 103.0;
  s.upper_limit = 104.0;
  s.s = 105;
  // Values go in by position: peak frequency, theta0, lower, upper. The windsea and swell groups
  // below start with their parameter, followed by peak frequency and theta0.
  s.ewans = {106.0, 107.0, 108.0, 109.0};
  s.windsea = {110.0, 111.0, 112.0};
  s.swell = {113.0, 114.0, 115.0};
  s.sector_lower = 116.0;
  s.sector_upper = 117.0;
  return s;
}

void expect_same_slot(const SpreadingSlot& a, const SpreadingSlot& b, const std::string& what) {
  // Adds the case name to the message of any failure below, since many cases share these lines.
  SCOPED_TRACE(what);
  EXPECT_EQ(std::string(a.type_name.data(), 20), std::string(b.type_name.data(), 20));
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_DOUBLE_EQ(a.c, b.c);  // a normalisation, to rounding
  EXPECT_EQ(a.theta0, b.theta0);
  EXPECT_EQ(a.lower_limit, b.lower_limit);
  EXPECT_EQ(a.upper_limit, b.upper_limit);
  EXPECT_EQ(a.s, b.s);
  EXPECT_EQ(a.ewans.omega_p, b.ewans.omega_p);
  EXPECT_EQ(a.ewans.theta0, b.ewans.theta0);
  EXPECT_EQ(a.ewans.lower, b.ewans.lower);
  EXPECT_EQ(a.ewans.upper, b.ewans.upper);
  EXPECT_EQ(a.windsea.s0, b.windsea.s0);
  EXPECT_EQ(a.windsea.omega_p, b.windsea.omega_p);
  EXPECT_EQ(a.windsea.theta0, b.windsea.theta0);
  EXPECT_EQ(a.swell.rho0, b.swell.rho0);
  EXPECT_EQ(a.swell.omega_p, b.swell.omega_p);
  EXPECT_EQ(a.swell.theta0, b.swell.theta0);
  EXPECT_EQ(a.sector_lower, b.sector_lower);
  EXPECT_EQ(a.sector_upper, b.sector_upper);
}

void set_name(SpreadingSlot& s, const char* name) {
  // Filled with blanks to the full field width, which is the form the set-ups store.
  copy_padded(name, s.type_name.data(), s.type_name.size());
}

TEST_F(Spreading, EachSetUpWritesExactlyItsFields) {
  const double t = 0.25;
  const double wp = 0.9;  // omega_p of sea-state slot 2
  struct Case {
    std::string what;
    std::function<void()> set_up;
    std::function<void(SpreadingSlot&)> expected_changes;
  };
  // Each case pairs a set-up with the fields it is expected to change. The changes are applied to
  // a copy of the marker slot, so a field not named in a case must keep its marker.
  const std::vector<Case> cases = {
      {"COS2S", [&] { set_cos2s_spreading(t, 1, 2); },
       [&](SpreadingSlot& s) {
         s.s = 1;
         s.theta0 = t;
         s.c = 2.0 / kPi;
         s.upper_limit = t + kPi / 2;
         s.lower_limit = t - kPi / 2;
         set_name(s, "COS2S");
         s.kind = 1;
       }},
      {"COS2S negative s", [&] { set_cos2s_spreading(t, -2, 2); },
       [&](SpreadingSlot& s) {
         // c is absent from this list: with a negative s it keeps the marker 101, while angles,
         // name and kind are written as usual.
         s.s = -2;
         s.theta0 = t;
         s.upper_limit = t + kPi / 2;
         s.lower_limit = t - kPi / 2;
         set_name(s, "COS2S");
         s.kind = 1;
       }},
      {"COS2S-THETA2", [&] { set_cos2s_theta2_spreading(t, 1, 2); },
       [&](SpreadingSlot& s) {
         s.s = 1;
         s.theta0 = t;
         s.c = 1.0 / kPi;
         s.upper_limit = t + kPi;
         s.lower_limit = t - kPi;
         set_name(s, "COS2S-THETA2");
         s.kind = 1;
       }},
      {"LONG-CRESTED", [&] { set_long_crested(t, 2); },
       [&](SpreadingSlot& s) {
         // The limits are not written, so they keep whatever an earlier set-up of the slot left.
         s.theta0 = t;
         set_name(s, "LONG-CRESTED");
         s.kind = 1;
       }},
      {"EWANS", [&] { set_ewans_spreading(t, 2); },
       [&](SpreadingSlot& s) {
         s.kind = 2;
         // wp is not passed to the set-up; it comes from sea-state slot 2, filled in the loop
         // below. Without a given sector the sector fields get the full range.
         s.ewans = {wp, t, t - kPi, t + kPi};
         set_name(s, "EWANS");
         s.sector_lower = t - kPi;
         s.sector_upper = t + kPi;
         s.theta0 = t;
         s.lower_limit = t - kPi;
         s.upper_limit = t + kPi;
       }},
      {"EWANS-SECTOR", [&] { set_ewans_sector_spreading(t, -1.0, 2.0, 2); },
       [&](SpreadingSlot& s) {
         s.kind = 2;
         s.ewans = {wp, t, t - kPi, t + kPi};
         set_name(s, "EWANS-SECTOR");
         // The given sector goes into the sector fields alone; the Ewans range and the general
         // limits stay theta0 +- pi.
         s.sector_lower = -1.0;
         s.sector_upper = 2.0;
         s.theta0 = t;
         s.lower_limit = t - kPi;
         s.upper_limit = t + kPi;
       }},
      {"swell with direction",
       [&] { set_sea_component_with_direction(0.4, 0.5, 0.6, "swell", 2); },
       [&](SpreadingSlot& s) {
         s.kind = 2;
         // The direction 0.6 goes into the swell group alone. The slot's own theta0 and limits
         // keep their markers.
         s.swell = {0.4, 0.5, 0.6};
         set_name(s, "SWELL");
       }},
      {"windsea with direction",
       [&] { set_sea_component_with_direction(0.4, 0.5, 0.6, "windsea  ", 2); },
       [&](SpreadingSlot& s) {
         // The name was passed with two trailing blanks, which do not count in the comparison.
         s.kind = 2;
         s.windsea = {0.4, 0.5, 0.6};
         set_name(s, "WINDSEA");
       }},
      {"swell by name", [&] { set_sea_component_by_name(0.4, 0.5, "swell", 2); },
       [&](SpreadingSlot& s) {
         s.kind = 2;
         // The form without a direction leaves the group's theta0 alone, so it is still the marker
         // 115 and not 0.
         s.swell.rho0 = 0.4;
         s.swell.omega_p = 0.5;
         set_name(s, "SWELL");
       }},
      {"windsea by name", [&] { set_sea_component_by_name(0.4, 0.5, "windsea", 2); },
       [&](SpreadingSlot& s) {
         s.kind = 2;
         s.windsea.s0 = 0.4;
         s.windsea.omega_p = 0.5;
         set_name(s, "WINDSEA");
       }},
      // Case-sensitive names; the two-peak names touch only the sea-state slot.
      {"Swell", [&] { set_sea_component_by_name(0.4, 0.5, "Swell", 2); },
       [](SpreadingSlot&) {}},
      {"torsethaugen", [&] { set_sea_component_with_direction(3, 9, 1, "torsethaugen", 2); },
       [](SpreadingSlot&) {}},
      {"torsethaugen-2004", [&] { set_sea_component_by_name(3, 9, "torsethaugen-2004", 2); },
       [](SpreadingSlot&) {}},
  };
  for (const Case& c : cases) {
    reset_wave_spectra_for_testing();
    // This has to follow the reset, which would clear the peak frequency the Ewans cases copy.
    sea_state_slot(2).omega_p = wp;
    // Slot 1 starts empty, so a set-up that writes to the wrong slot fails the second comparison.
    spreading_slot(1) = {};
    spreading_slot(2) = sentinel_slot();
    SpreadingSlot expected = sentinel_slot();
    c.expected_changes(expected);
    c.set_up();
    expect_same_slot(spreading_slot(2), expected, c.what);
    expect_same_slot(spreading_slot(1), SpreadingSlot{}, c.what + " (slot 1 untouched)");
  }
}

TEST_F(Spreading, TwoPeakNamesSetUpTheSeaStateSlot) {
  struct Case {
    std::string name;
    bool with_direction;
    std::string type;
    bool constants;
  };
  // The first two numbers of the call become Hs and Tp. Only the 2004 name loads the constants,
  // and only the form without a direction knows that name.
  const std::vector<Case> cases = {
      {"torsethaugen", true, "TORSETHAUGEN", false},
      {"torsethaugen", false, "TORSETHAUGEN", false},
      {"torsethaugen-2004", false, "TORSETHAUGEN-2004", true},
      {"torsethaugen-2004", true, "", false},  // not a name of the directional form
  };
  for (const Case& c : cases) {
    reset_wave_spectra_for_testing();
    reset_torsethaugen2004_constants_for_testing();
    // Marks a field that no case may write; it is compared again after the set-up.
    sea_state_slot(2).hs2 = 77.0;
    if (c.with_direction) {
      set_sea_component_with_direction(4.0, 8.0, 1.0, c.name, 2);
    } else {
      set_sea_component_by_name(4.0, 8.0, c.name, 2);
    }
    const SeaStateSlot& sea = sea_state_slot(2);
    const std::string what = c.name + (c.with_direction ? " with direction" : " by name");
    if (c.type.empty()) {
      // An unknown name leaves the sea-state slot as the reset made it, with zero bytes for a
      // name.
      EXPECT_EQ(std::string(sea.type_name.data(), 20), std::string(20, '\0')) << what;
      EXPECT_EQ(sea.hs, 0.0) << what;
    } else {
      EXPECT_EQ(std::string(sea.type_name.data(), 20), padded(c.type, 20)) << what;
      EXPECT_EQ(sea.hs, 4.0) << what;
      EXPECT_EQ(sea.tp, 8.0) << what;
      // The peak frequency is derived from the period, 2 pi / 8 = 0.785, and stored along with it.
      EXPECT_EQ(sea.omega_p, 2 * kPi / 8.0) << what;
    }
    EXPECT_EQ(sea.hs2, 77.0) << what;
    EXPECT_EQ(sea_state_slot(1).hs, 0.0) << what;
    const Torsethaugen2004Constants& k = torsethaugen2004_constants();
    // The order must match the literal list below, because the two vectors are compared position
    // by position.
    const std::vector<double> values = {k.af, k.al, k.au, k.a10, k.a1,
                                        k.kg, k.b1, k.a20, k.a2, k.a3};
    const std::vector<double> expected =
        c.constants ? std::vector<double>{6.6, 2, 25, 0.7, 0.5, 35, 2, 0.6, 0.3, 6}
                    : std::vector<double>(10, 0.0);
    EXPECT_EQ(values, expected) << what;
  }
}

TEST_F(Spreading, TypeNameIsCopiedCutOrPadded) {
  set_cos2s_spreading(0.0, 1, 1);
  // The target's own length decides: 25 characters take the 20 stored ones and 5 further blanks, 3
  // characters take the first three.
  std::string wide(25, 'x');
  spreading_type_name(wide);
  EXPECT_EQ(wide, "COS2S" + std::string(20, ' '));
  std::string narrow(3, 'x');
  spreading_type_name(narrow);
  EXPECT_EQ(narrow, "COS");
  std::string unset(22, 'x');
  slot_spreading_type_name(unset, 2);
  // The stored zero bytes are copied as they are; blanks fill only the two places beyond the
  // field.
  EXPECT_EQ(unset, std::string(20, '\0') + "  ");
  EXPECT_EQ(name_of(1), padded("COS2S", 20));
}

TEST_F(Spreading, Cos2sSectorIsClosed) {
  set_cos2s_spreading(1.0, 3, 1);
  // The half width is pi/2 whatever s is, and both ends belong to the sector.
  EXPECT_TRUE(in_cos2s_sector(1.0 + kPi / 2, 1));
  EXPECT_TRUE(in_cos2s_sector(1.0 - kPi / 2, 1));
  EXPECT_FALSE(in_cos2s_sector(std::nextafter(1.0 + kPi / 2, 9.0), 1));
  EXPECT_FALSE(in_cos2s_sector(-2.0, 1));
}

TEST_F(Spreading, LaterSetUpsKeepWhatEarlierOnesLeft) {
  set_cos2s_spreading(0.2, 4, 1);
  // This has to be a copy and not a reference, since the next set-up changes the same slot in
  // place.
  const SpreadingSlot cos2s = spreading_slot(1);
  set_long_crested(0.7, 1);
  EXPECT_EQ(spreading_slot(1).c, cos2s.c);
  EXPECT_EQ(spreading_slot(1).s, 4);
  // The limits still belong to the earlier direction, 0.2 +- pi/2, although theta0 is now 0.7.
  // After a long-crested set-up they do not describe the new direction.
  EXPECT_EQ(spreading_lower_limit(), cos2s.lower_limit);
  EXPECT_EQ(spreading_upper_limit(), cos2s.upper_limit);
  EXPECT_EQ(mean_wave_direction(), 0.7);
}

TEST_F(Spreading, ResolvedEvaluatorGivesTheLiteralBits) {
  // The Ewans cases copy this value. The loop resets only the spreading slots, so it holds for
  // every case.
  sea_state_slot(1).omega_p = 0.7;
  struct Case {
    std::string what;
    std::function<void()> set_up;
  };
  const std::vector<Case> cases = {
      {"COS2S", [] { set_cos2s_spreading(0.4, 7, 1); }},
      {"COS2S-THETA2", [] { set_cos2s_theta2_spreading(0.4, 3, 1); }},
      {"LONG-CRESTED", [] { set_long_crested(0.4, 1); }},
      {"SWELL", [] { set_sea_component_with_direction(0.8, 0.7, -1.0, "swell", 1); }},
      {"WINDSEA", [] { set_sea_component_with_direction(9.0, 0.7, 2.0, "windsea", 1); }},
      {"EWANS", [] { set_ewans_spreading(0.4, 1); }},
      {"EWANS-SECTOR", [] { set_ewans_sector_spreading(0.4, 0.0, 1.0, 1); }},
  };
  for (const Case& c : cases) {
    reset_directional_spreading_for_testing();
    c.set_up();
    SpreadingEvaluator fast(spreading_slot(1));
    // ASSERT leaves the test if the name was not resolved, so the comparisons below run on a
    // resolved evaluator.
    ASSERT_TRUE(fast.resolved()) << c.what;
    // The values lie below, just below, at and above the peak frequency 0.7, so both branches of
    // the frequency-dependent forms are used.
    for (const double omega : {0.2, 0.69, 0.7, 1.4, 3.0}) {
      // The frequency has to be set before the evaluator is called with an angle; the inner loop
      // then varies the angle alone.
      fast.set_frequency(omega);
      // 0.0625 is a power of two, so the angles are exact and 8.0 itself is included: 257 angles.
      // The range goes well beyond theta0 +- pi, which also covers differences that are wrapped or
      // out of range.
      for (double theta = -8.0; theta <= 8.0; theta += 0.0625) {
        const double literal = spreading_kind() == kDirectionOnly
                                   ? spreading_density(theta)
                                   : spreading_density_freq(omega, theta);
        // Comparing bits is stricter than ==: it tells +0 from -0 and accepts no last-digit
        // difference, so the evaluator must do the same arithmetic in the same order.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast(theta)), std::bit_cast<std::uint64_t>(literal))
            << c.what << " omega " << omega << " theta " << theta;
      }
    }
  }
  // Names the literal evaluators do not know for the slot's kind stay
  // unresolved (the literal forms print their "not defined." line).
  set_cos2s_spreading(0.0, 1, 1);
  // Name and kind are looked up together: COS2S is known as a direction-only form, so with the
  // other kind it stays unresolved.
  spreading_slot(1).kind = kFrequencyDependent;
  EXPECT_FALSE(SpreadingEvaluator(spreading_slot(1)).resolved());
  EXPECT_FALSE(SpreadingEvaluator(SpreadingSlot{}).resolved());
}

}  // namespace
}  // namespace korva
