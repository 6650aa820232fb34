#include "engine/seastate/random_directions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/free_format.h"
#include "engine/foundation/newton.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/random_generator.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

class Directions : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_directional_spreading_for_testing();
    reset_wave_spectra_for_testing();
    reset_random_directions_for_testing();
    reset_process_random_generator_for_testing();
    set_frequency_window(0.1, 3.0, 0.05, 0.5);  // cut-offs 0.05 and 3.5 rad/s
  }
};

// F of COS2S with s = 1 at d = theta - theta0 in [-pi/2, pi/2]:
// the integral of (2/pi) cos^2 from -pi/2.
double cos2s_1_cdf(double d) { return 0.5 + (d + 0.5 * std::sin(2.0 * d)) / kPi; }

// Its inverse by bisection (independent of the engine's Newton solver).
double cos2s_1_inverse(double u) {
  double lo = -kPi / 2;
  double hi = kPi / 2;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (cos2s_1_cdf(mid) < u ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST_F(Directions, ADrawConsumesSkipPlusNfreqValues) {
  struct Case {
    bool long_crested;
    std::int32_t skip;
    std::int32_t nfreq;
  };
  const std::vector<Case> cases = {{true, 5, 10},  {true, 0, 10},  {false, -3, 7},
                                   {false, 4, 0},  {false, 2, 6},  {false, 0, -2}};
  const double theta0 = 0.4;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "long " << c.long_crested << " skip " << c.skip
                                    << " nfreq " << c.nfreq);
    if (c.long_crested) {
      set_long_crested(theta0, 1);
    } else {
      set_cos2s_spreading(theta0, 2, 1);
    }
    put_random_state({11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u});
    RandomGenerator reference;
    reference.put_state(random_state());
    draw_wave_directions(c.skip, c.nfreq, 0.01);
    const std::int32_t used = std::max(c.skip, 0) + std::max(c.nfreq, 0);
    std::vector<double> expected(static_cast<std::size_t>(used + 1));
    for (double& v : expected) v = reference.uniform();
    const std::int32_t n = std::max(c.nfreq, 0);
    ASSERT_EQ(random_directions().count, n);
    for (std::int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(random_directions().probabilities[i - 1], expected[used - n + i - 1]);
      const double theta = get_component_direction(i);  // reading draws nothing
      if (c.long_crested) {
        EXPECT_EQ(theta, theta0);
      } else {
        EXPECT_LE(std::abs(theta - theta0), kPi / 2);
      }
    }
    EXPECT_EQ(random_uniform(), expected.back());
  }
}

TEST_F(Directions, ReadsOutsideTheDrawnFrequenciesStop) {
  set_cos2s_spreading(0.0, 2, 1);
  draw_wave_directions(0, 20, 0.01);
  draw_wave_directions(0, 4, 0.01);  // a smaller draw after a larger one
  EXPECT_EQ(random_directions().count, 4);
  for (const std::int32_t i : {0, 5, 20, -1}) {
    KORVA_EXPECT_STOP(get_component_direction(i),
                      "Error: Wave direction " + std::to_string(i) +
                          " asked for; the directions drawn are 1 to 4 \\*\\*\\*");
  }
  draw_wave_directions(3, 0, 0.01);
  KORVA_EXPECT_STOP(get_component_direction(1), "the directions drawn are 1 to 0 \\*\\*\\*");
}

TEST_F(Directions, Cos2sInversionMatchesTheClosedFormCdf) {
  const double theta0 = -0.7;
  set_cos2s_spreading(theta0, 1, 1);
  for (const double u : {1e-5, 0.1, 0.5, 0.9, 0.99999}) {
    const double theta = invert_spreading_cdf(u, 1.0);
    EXPECT_NEAR(cos2s_1_cdf(theta - theta0), u, 2e-12) << "u " << u;
  }
  EXPECT_NEAR(invert_spreading_cdf(0.5, 1.0), theta0, 2e-12);
}

TEST_F(Directions, DrawnCos2sDirectionsFollowTheirDistribution) {
  const double theta0 = 0.3;
  set_cos2s_spreading(theta0, 1, 1);
  constexpr int kCount = 4000;
  draw_wave_directions(7, kCount, 0.001);
  std::vector<double> cdf(kCount);
  for (int i = 1; i <= kCount; ++i) {
    const double theta = get_component_direction(i);
    ASSERT_LE(std::abs(theta - theta0), kPi / 2) << i;
    cdf[i - 1] = cos2s_1_cdf(theta - theta0);
  }
  std::sort(cdf.begin(), cdf.end());
  double ks = 0.0;
  for (int k = 0; k < kCount; ++k) {
    ks = std::max({ks, (k + 1.0) / kCount - cdf[k], cdf[k] - static_cast<double>(k) / kCount});
  }
  EXPECT_LT(ks, 1.95 / std::sqrt(static_cast<double>(kCount)));  // 0.1 % level
}

TEST_F(Directions, EwansTailsAreAnalytic) {
  sea_state_slot(1).omega_p = 1.0;
  const double theta0 = 0.2;
  set_ewans_spreading(theta0, 1);
  // omega = 0.5 omega_p: s = 0.5, C_s = 1/4, p = 1/2.
  EXPECT_NEAR(invert_spreading_cdf(0.01, 0.5), theta0 - kPi + 0.4, 1e-15);
  EXPECT_NEAR(invert_spreading_cdf(0.99, 0.5), theta0 + kPi - 0.4, 1e-14);
  // Between the tails Newton's method on F = (1 + sin(d/2)) / 2.
  const double theta = invert_spreading_cdf(0.3, 0.5);
  EXPECT_NEAR(0.5 * (1.0 + std::sin(0.5 * (theta - theta0))), 0.3, 1e-12);
}

TEST_F(Directions, EwansSectorRescalesIntoTheSector) {
  sea_state_slot(1).omega_p = 1.0;
  const double theta0 = 0.2;
  set_ewans_sector_spreading(theta0, theta0 - kPi, theta0 + kPi, 1);
  invert_spreading_cdf(0.5, 1.0);
  SectorBounds full = sector_cdf_bounds();
  EXPECT_EQ(full.f_lo, 0.0);
  EXPECT_EQ(full.f_hi, 1.0);

  // At omega = 0.5 omega_p (s = 0.5) F(d) = (1 + sin(d/2)) / 2: the sector
  // (-pi/2, pi/3) has F_lo = (1 - sqrt(2)/2)/2, F_hi = 3/4.
  set_ewans_sector_spreading(theta0, theta0 - kPi / 2, theta0 + kPi / 3, 1);
  const double theta = invert_spreading_cdf(0.5, 0.5);
  const double f_lo = 0.5 * (1.0 - std::sqrt(0.5));
  const double f_hi = 0.75;
  EXPECT_NEAR(direction_draw_state().f_lo, f_lo, 1e-13);
  EXPECT_NEAR(direction_draw_state().f_hi, f_hi, 1e-13);
  const double target = f_lo + 0.5 * (f_hi - f_lo);
  EXPECT_NEAR(direction_draw_state().target, target, 1e-13);
  EXPECT_NEAR(theta, theta0 + 2.0 * std::asin(2.0 * target - 1.0), 1e-11);
  const SectorBounds bounds = sector_cdf_bounds();
  EXPECT_EQ(bounds.f_lo, direction_draw_state().f_lo);
  EXPECT_EQ(bounds.f_hi, direction_draw_state().f_hi);
}

// Sets up slot 1 with one of the types the draw inverts by Newton's method.
struct SpreadingCase {
  std::string name;
  void (*set_up)();
};

const std::vector<SpreadingCase>& newton_cases() {
  static const std::vector<SpreadingCase> cases = {
      {"COS2S 4", [] { set_cos2s_spreading(0.3, 4, 1); }},
      {"COS2S-THETA2 3", [] { set_cos2s_theta2_spreading(-0.2, 3, 1); }},
      {"EWANS", [] { set_ewans_spreading(0.5, 1); }},
      {"EWANS-SECTOR", [] { set_ewans_sector_spreading(0.5, -1.0, 2.0, 1); }},
      {"SWELL", [] { set_sea_component_with_direction(0.7, 1.0, 1.1, "swell", 1); }},
      // Peak at the lowest frequency: s from 20 down to 2.1 (an s far below 1
      // makes D a cusp at the lower end that the quadrature resolves slowly).
      {"WINDSEA", [] { set_sea_component_with_direction(20.0, 0.15, -0.9, "windsea", 1); }},
  };
  return cases;
}

TEST_F(Directions, DeferredInversionEqualsTheLiteralNewtonSolve) {
  sea_state_slot(1).omega_p = 1.0;
  const double delta_omega = 0.15;  // frequencies 0.15 .. 1.8, across the peak
  for (const SpreadingCase& c : newton_cases()) {
    SCOPED_TRACE(c.name);
    reset_directional_spreading_for_testing();
    c.set_up();
    put_random_state({3u, 1u, 4u, 1u, 5u, 9u, 2u, 6u});
    draw_wave_directions(2, 12, delta_omega);
    const double start =
        c.name == "SWELL" ? 1.1 : (c.name == "WINDSEA" ? -0.9 : mean_wave_direction());
    for (std::int32_t i = 12; i >= 1; --i) {  // any read order
      const double theta = get_component_direction(i);
      // The draw state now holds frequency i: the literal Newton function
      // and integrand must give the same bits (where no tail applied).
      const double u = direction_draw_state().target;
      if (c.name.rfind("EWANS", 0) == 0) {
        const double s = ewans_spreading_exponent(i * delta_omega, 1);
        const double r = 0.4624 * std::exp(-3.153 * s) - 0.05;
        if (u < r || u > 1.0 - r) continue;
      }
      const NewtonResult literal =
          newton_solve(spreading_cdf_residual, spreading_integrand, start, 1e-12, 100);
      ASSERT_EQ(literal.failed, 0) << i;
      EXPECT_EQ(theta, literal.x) << "frequency " << i;
      EXPECT_EQ(theta, invert_spreading_cdf(random_directions().probabilities[i - 1],
                                            i * delta_omega))
          << "frequency " << i;
    }
  }
}

TEST_F(Directions, DirectionsAreFixedAtTheDraw) {
  set_cos2s_spreading(0.3, 4, 1);
  draw_wave_directions(0, 5, 0.1);
  std::vector<double> eager;
  for (std::int32_t i = 1; i <= 5; ++i) eager.push_back(get_component_direction(i));

  reset_random_directions_for_testing();
  reset_process_random_generator_for_testing();
  draw_wave_directions(0, 5, 0.1);
  set_cos2s_spreading(-1.0, 20, 1);        // a later set-up
  set_frequency_window(2.0, 3.0, 0.1, 0.1);  // and window
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(get_component_direction(i), eager[i - 1]);
}

TEST_F(Directions, RelaxedToleranceIsReported) {
  // A normalisation 1e-10 short keeps F below u = 1 - 1e-11: the solve
  // succeeds only at the tolerance 1e-10.
  set_cos2s_spreading(0.0, 1, 1);
  spreading_slot(1).c = 2.0 / kPi * (1.0 - 1e-10);
  ::testing::internal::CaptureStdout();
  const double theta = invert_spreading_cdf(1.0 - 1e-11, 1.0);
  const std::vector<std::string> lines =
      testing_support::lines_of(::testing::internal::GetCapturedStdout());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], " *** Error: Tolerance reduced in Newtons method ***");
  EXPECT_THAT(lines[1], ::testing::StartsWith(" Tolerance, error, direction (rad): " +
                                              FreeLine().real(1e-12 * 10 * 10).str().substr(1)));
  EXPECT_THAT(lines[1], ::testing::EndsWith(FreeLine().real(theta).str().substr(1)));
  EXPECT_EQ(lines[2], " ");
  EXPECT_GE(theta, kPi / 2);  // beyond the range F is its total
}

TEST_F(Directions, FailedSolveStopsWithTheErrorBlock) {
  struct Case {
    std::string what;
    void (*set_up)();
  };
  const std::vector<Case> cases = {
      // F never reaches 3/4 when C is halved.
      {"halved C", [] {
         set_cos2s_spreading(0.0, 1, 1);
         spreading_slot(1).c = 1.0 / kPi;
       }},
      // s = 200: C overflows and every residual is NaN, which passes
      // Newton's tolerance test; it must not give theta0 as a direction.
      {"NaN density", [] { set_cos2s_spreading(0.0, 200, 1); }},
      // rho0 = 1 inside the window: NaN at the mean direction (0/0).
      {"swell rho 1", [] { set_sea_component_with_direction(1.0, 1.0, 0.0, "swell", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set_up();
    const testing_support::StopOutcome outcome =
        testing_support::capture_stop([] { invert_spreading_cdf(0.75, 1.0); });
    EXPECT_EQ(outcome.status, std::optional<int>(1));
    const std::vector<std::string> lines = testing_support::lines_of(outcome.console);
    ASSERT_EQ(lines.size(), 6u) << outcome.console;
    EXPECT_EQ(lines[0], " Error");
    EXPECT_EQ(lines[1], FreeLine().text("  w, r").real(1.0).real(0.75).str());
    EXPECT_EQ(lines[2], FreeLine().text("     s").real(0.0).str());
    EXPECT_EQ(lines[3], FreeLine().text(" rlim1").real(0.4624 - 0.05).str());
    EXPECT_THAT(lines[4], ::testing::StartsWith("  th, error"));
    EXPECT_EQ(lines[5],
              " *** Error: module RandDir. No solution found by Newtons method. Leaving... ***");
  }
}

TEST_F(Directions, FailureOutsideTheCutOffsGivesTheMarker) {
  // Cut-offs 0.05 and 3.5 rad/s.  rho0 = 1 at omega = omega_p = 4 fails;
  // so does rho0 = 1.5, whose Newton iterates run off to large angles
  // (they must end, not integrate a periodic density for ever).
  for (const double rho0 : {1.0, 1.5}) {
    set_sea_component_with_direction(rho0, 4.0, 0.0, "swell", 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(invert_spreading_cdf(0.75, 4.0), -100.0) << rho0;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  }
  // A direction-only type never gives the marker.
  set_cos2s_spreading(0.0, 200, 1);
  KORVA_EXPECT_STOP(invert_spreading_cdf(0.75, 4.0), "No solution found");
}

TEST_F(Directions, SelfTestPrintsSevenDirections) {
  set_cos2s_spreading(0.0, 1, 1);
  draw_wave_directions(0, 1, 0.2);
  ::testing::internal::CaptureStdout();
  test_random_directions();
  const std::vector<std::string> lines =
      testing_support::lines_of(::testing::internal::GetCapturedStdout());
  const std::vector<double> probabilities = {1e-05, 0.0001, 0.1, 0.5, 0.9, 0.9999, 0.99999};
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], " Test routine for module RandDir");
  for (std::size_t i = 0; i < probabilities.size(); ++i) {
    const double theta = cos2s_1_inverse(probabilities[i]);
    std::string dir = format_fixed(theta, 15, 5);
    if (std::abs(theta) < 5e-6) dir = " *-?0\\.00000";  // either sign of zero
    EXPECT_THAT(lines[i + 1], ::testing::MatchesRegex("Prob = " + format_fixed(probabilities[i], 15, 5) +
                                                      "  dir = " + dir))
        << i;
  }
}

TEST_F(Directions, AnUnknownSpreadingFailsAtTheDraw) {
  // Nothing set up: the literal integrand prints its line and gives 0, so
  // the draw (not a later read) ends with the error block.
  const testing_support::StopOutcome outcome =
      testing_support::capture_stop([] { draw_wave_directions(0, 3, 0.1); });
  EXPECT_EQ(outcome.status, std::optional<int>(1));
  EXPECT_THAT(outcome.console,
              ::testing::StartsWith(" *** Error: Spreading spectrum D(w,theta) not defined. ***\n"));
  EXPECT_THAT(outcome.console,
              ::testing::EndsWith(" *** Error: module RandDir. No solution found by Newtons method. "
                                  "Leaving... ***\n"));
}

}  // namespace
}  // namespace korva
