// Dispersion relation: hand-worked Newton iterates, a bracketing solver as
// the independent reference, published wave numbers, and the table file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/seastate/wave_number.h"
#include "tests/seastate/seastate_fixture.h"

namespace {

using korva::set_dispersion_constants;
using korva::wave_number;
using korva::testing_support::FreshSeaState;

class WaveNumber : public FreshSeaState {};

constexpr double kG = 9.81;

// Root of g k tanh(k h) = omega^2 by bisection, independent of Newton's
// method, on [k0, k0 + omega / sqrt(g h)], k0 = omega^2 / g: tanh x <= 1
// gives the lower end, tanh x >= x / (1 + x) the upper one.
double bracketed_wave_number(double omega, double h) {
  const auto f = [&](double k) { return kG * k * std::tanh(k * h) - omega * omega; };
  double lo = omega * omega / kG;
  double hi = lo + omega / std::sqrt(kG * h);
  for (int i = 0; i < 200 && hi - lo > 0.0; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (mid == lo || mid == hi) break;
    (f(mid) > 0.0 ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

struct DispersionCase {
  const char* name;
  double depth;
  double omega;
  double expected;
};

// Iterates worked by hand from k0 = omega^2 / g (the next iterates differ by
// 5e-11 and 1.3e-10, below the 1e-6 residual tolerance).
const DispersionCase kCases[] = {
    {"deep water returns k0", 100.0, 2.0, 4.0 / 9.81},
    {"h 10, four updates", 10.0, 0.5, 0.05272890314440506},
    {"h 20, two updates", 20.0, 1.0, 0.1050360085395061},
    {"omega 0", 20.0, 0.0, 0.0},
    {"depth 0 fails", 0.0, 1.0, -1.0},
};

TEST_F(WaveNumber, HandWorkedCases) {
  for (const DispersionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    set_dispersion_constants(c.depth, kG, 1e-6);
    EXPECT_EQ(wave_number(c.omega), c.expected);
  }
}

TEST_F(WaveNumber, DepthRatioNineTakesTheNewtonPath) {
  // h k0 = 22.0725 * 4 / 9.81 = 9 exactly in doubles: not above 9, so Newton
  // raises k0 towards the finite-depth root (tanh 9 < 1).
  ASSERT_EQ(22.0725 * (4.0 / 9.81), 9.0);
  set_dispersion_constants(22.0725, kG, 1e-9);
  EXPECT_GT(wave_number(2.0), 4.0 / 9.81);
}

TEST_F(WaveNumber, MatchesABracketingSolverWithinTheResidualBound) {
  const double epsilon = 1e-6;
  for (double h : {1.0, 3.0, 10.0, 30.0, 100.0}) {
    set_dispersion_constants(h, kG, epsilon);
    for (double omega = 0.05; omega <= 3.0; omega += 0.05) {
      const double reference = bracketed_wave_number(omega, h);
      if (h * omega * omega / kG > 9.0) continue;  // k0 returned as it is
      const double ch = std::cosh(reference * h);
      const double slope = kG * std::tanh(reference * h) + kG * h * reference / (ch * ch);
      EXPECT_NEAR(wave_number(omega), reference, 2.0 * epsilon / slope)
          << "h " << h << " omega " << omega;
    }
  }
}

struct Published {
  double depth;
  double omega;
  double k;
};

// WAFO dispersion tests (h = 20 m) and the exact solutions by period
// (h = 50 m and 10 m), 8 decimals, g = 9.81.
const Published kPublished[] = {
    {20.0, 1.0, 0.10503601},           {20.0, 2.0, 0.40774726},
    {20.0, 3.0, 0.91743119},           {50.0, 2 * M_PI / 5, 0.16097217},
    {10.0, 2 * M_PI / 5, 0.17170284},  {50.0, 2 * M_PI / 8, 0.06310860},
    {10.0, 2 * M_PI / 8, 0.08862244},  {50.0, 2 * M_PI / 10, 0.04152845},
    {10.0, 2 * M_PI / 10, 0.06801907}, {50.0, 2 * M_PI / 12, 0.03067471},
    {10.0, 2 * M_PI / 12, 0.05545666}, {50.0, 2 * M_PI / 15, 0.02222976},
    {10.0, 2 * M_PI / 15, 0.04359443}, {50.0, 2 * M_PI / 20, 0.01548946},
    {10.0, 2 * M_PI / 20, 0.03226047},
};

TEST_F(WaveNumber, PublishedWaveNumbers) {
  for (const Published& p : kPublished) {
    set_dispersion_constants(p.depth, kG, 1e-9);
    EXPECT_NEAR(wave_number(p.omega), p.k, 5e-9) << "h " << p.depth << " omega " << p.omega;
  }
}

TEST_F(WaveNumber, NeverSetConstantsGiveTheFailureValue) {
  // g = 0 and h = 0: k0 is infinite or NaN, every residual NaN.
  for (double omega : {0.0, 0.5, 2.0}) EXPECT_EQ(wave_number(omega), -1.0) << omega;
}

TEST_F(WaveNumber, ResidualDerivativeAndPrints) {
  set_dispersion_constants(10.0, kG, 1e-6);
  EXPECT_DOUBLE_EQ(korva::dispersion_residual(1.0, 0.1), kG * 0.1 * std::tanh(1.0) - 1.0);
  EXPECT_DOUBLE_EQ(korva::dispersion_derivative(0.1),
                   kG * std::tanh(1.0) + kG * 10.0 * 0.1 / (std::cosh(1.0) * std::cosh(1.0)));
  EXPECT_EQ(korva::dispersion_tolerance(), 1e-6);
  const std::string dashes = " -------------------------------------\n";
  // Reals take 25 right-aligned columns with 15 significant digits.
  const std::string ten = std::string(9, ' ') + "10.0000000000000";
  const std::string gravity = std::string(9, ' ') + "9.81000000000000";
  const std::string epsilon = std::string(5, ' ') + "1.00000000000000E-06";
  EXPECT_EQ(korva::testing_support::stdout_of(korva::print_wave_number_info),
            " \n" + dashes + " WaveNumber information\n" + " Depth  " + ten + "\n" + " Gravity" +
                gravity + "\n" + " Epsilon" + epsilon + "\n" + dashes);
  // omega^2 - g k tanh(k h) at k = 0: omega^2 itself.
  EXPECT_EQ(korva::testing_support::stdout_of([] { korva::print_dispersion_residual(2.0, 0.0); }),
            " " + std::string(9, ' ') + "4.00000000000000" + epsilon + "\n");
}

TEST_F(WaveNumber, WritesTheTableFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korva_wk_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  set_dispersion_constants(10.0, kG, 1e-6);
  ASSERT_TRUE(korva::write_wave_number_table());
  std::ifstream in("wk.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  ASSERT_EQ(lines.size(), 1000u);
  // First omega: 0.01 formed in single precision, 0.009999999776482582.
  double omega = 0, k = 0, deep = 0;
  ASSERT_EQ(std::sscanf(lines.front().c_str(), "%lf %lf %lf", &omega, &k, &deep), 3);
  EXPECT_EQ(lines.front().substr(0, 26), " " + std::string(6, ' ') + "0.00999999977648258");
  EXPECT_NEAR(omega, 0.009999999776482582, 1e-17);
  EXPECT_NEAR(k, bracketed_wave_number(0.009999999776482582, 10.0), 1e-6);
  ASSERT_EQ(std::sscanf(lines.back().c_str(), "%lf %lf %lf", &omega, &k, &deep), 3);
  EXPECT_EQ(omega, 10.0);
  // h k0 = 101.9 > 9: the deep-water value itself (15 digits printed).
  EXPECT_NEAR(k, 100.0 / 9.81, 1e-13);
  EXPECT_NEAR(deep, 100.0 / 9.81, 1e-13);
}

}  // namespace
