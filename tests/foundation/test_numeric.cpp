#include "engine/foundation/numeric.h"

#include <gtest/gtest.h>

#include "tests/support/engine_stop.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

namespace korva {
namespace {

constexpr double kGammaFlag = 1.79e308;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// ---------------------------------------------------------------------------
// Two-point interpolation and differencing

TEST(InterpolateLinear, EqualAbscissaeGiveFirstOrdinateWhateverX) {
  for (double x : {-1e9, 0.0, 3.0, 7.5, std::numeric_limits<double>::max()}) {
    EXPECT_EQ(interpolate_linear(x, 3.0, 3.0, 4.25, -9.0), 4.25) << x;
  }
}

TEST(InterpolateLinear, InsideAndExtendedBeyondTheInterval) {
  struct Case { double x, expected; };
  // Line through (1, 10) and (3, 20): y = 5 x + 5.
  for (const Case c : {Case{1.0, 10.0}, Case{3.0, 20.0}, Case{2.0, 15.0},
                       Case{0.0, 5.0}, Case{5.0, 30.0}, Case{-1.0, 0.0}}) {
    EXPECT_DOUBLE_EQ(interpolate_linear(c.x, 1.0, 3.0, 10.0, 20.0), c.expected)
        << c.x;
  }
}

TEST(CentralDifference, QuadraticIsDifferentiatedExactly) {
  // y = t^2 at t = 3 +- 0.5: (12.25 - 6.25) / 1 = 6 = dy/dt at 3.
  EXPECT_EQ(central_difference(6.25, 12.25, 0.5), 6.0);
  EXPECT_EQ(central_difference(12.25, 6.25, 0.5), -6.0);
}

// ---------------------------------------------------------------------------
// Table interpolation

class InterpolateTable : public ::testing::Test {
 protected:
  // Unequal spacing so that the nearest entry and the bracketing interval
  // are told apart; y = 2 x + 1 on [0, 1], then slope -1, then slope 0.5.
  std::vector<double> x{0.0, 1.0, 4.0, 6.0};
  std::vector<double> y{1.0, 3.0, 0.0, 1.0};
  double at(double v) const { return interpolate_table(x, y, v); }
};

TEST_F(InterpolateTable, EndsAndOutside) {
  EXPECT_EQ(at(0.0), 1.0);  // first value
  EXPECT_EQ(at(6.0), 1.0);  // last value, taken as is
  EXPECT_EQ(at(-1e-12), 0.0);
  EXPECT_EQ(at(std::nextafter(0.0, -1.0)), 0.0);
  EXPECT_EQ(at(6.000001), 0.0);
  EXPECT_EQ(at(-std::numeric_limits<double>::infinity()), 0.0);
}

TEST_F(InterpolateTable, InteriorPointsAndTies) {
  struct Case { double x, expected; };
  const Case cases[] = {
      {0.25, 1.5},  // nearest is entry 1 (x = 0): interval [0, 1]
      {0.75, 2.5},  // nearest is entry 2 (x = 1) above x: interval [0, 1]
      {0.5, 2.0},   // tie between x = 0 and x = 1: the lower wins, [0, 1]
      {1.0, 3.0},   // on an interior entry: its own interval [1, 4]
      {2.0, 2.0},   // nearest is x = 1: interval [1, 4]
      {2.5, 1.5},   // tie between x = 1 and x = 4: the lower wins, [1, 4]
      {3.5, 0.5},   // nearest is x = 4 above x: interval [1, 4]
      {5.0, 0.5},   // tie between x = 4 and x = 6: [4, 6]
      {5.5, 0.75},  // nearest is the last entry above x: interval [4, 6]
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(at(c.x), c.expected, 1e-15) << c.x;
  }
}

TEST_F(InterpolateTable, RepeatedAbscissaUsesTheIntervalAboveIt) {
  // A step at x = 1: left of it y = x, right of it y = 10 + x.  The nearest
  // entry to 1.25 is the first of the two at x = 1, whose interval has zero
  // width; the result must still come from [1, 2].
  const std::vector<double> xs{0.0, 1.0, 1.0, 2.0};
  const std::vector<double> ys{0.0, 1.0, 11.0, 12.0};
  EXPECT_NEAR(interpolate_table(xs, ys, 1.25), 11.25, 1e-14);
  EXPECT_NEAR(interpolate_table(xs, ys, 0.75), 0.75, 1e-14);
  EXPECT_NEAR(interpolate_table(xs, ys, 1.0), 11.0, 1e-14);
}

TEST(InterpolateTableInput, DegenerateTables) {
  const std::vector<double> none;
  EXPECT_EQ(interpolate_table(none, none, 0.0), 0.0);
  const std::vector<double> one_x{2.0};
  const std::vector<double> one_y{7.0};
  EXPECT_EQ(interpolate_table(one_x, one_y, 2.0), 7.0);
  EXPECT_EQ(interpolate_table(one_x, one_y, 2.5), 0.0);
  const std::vector<double> xs{0.0, 1.0};
  const std::vector<double> ys{0.0, 1.0};
  EXPECT_TRUE(std::isnan(
      interpolate_table(xs, ys, std::numeric_limits<double>::quiet_NaN())));
}

TEST(InterpolateTableStop, TablesOfDifferentLengthStop) {
  const std::vector<double> xs{0.0, 1.0, 2.0};
  const std::vector<double> ys{0.0, 1.0};
  KORVA_EXPECT_STOP(interpolate_table(xs, ys, 0.5),
                    "INTERPOLATE_TABLE: x and y tables differ in length");
}

// ---------------------------------------------------------------------------
// Angles and complex values

TEST(AngleConstants, DegreesAndRadians) {
  EXPECT_EQ(deg_to_rad(), kPi / 180.0);
  EXPECT_EQ(rad_to_deg(), 180.0 / kPi);
}

TEST(WrapAngle, IntoOneTurn) {
  struct Case { double angle, expected; };
  const Case cases[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {kTwoPi, 0.0},          // exact multiples land on 0
      {3.0 * kTwoPi, 0.0},
      {-kTwoPi, 0.0},
      {-4.0 * kTwoPi, 0.0},
      {-1.0, kTwoPi - 1.0},   // negative angles come up into [0, 2 pi)
      {-kTwoPi - 0.5, kTwoPi - 0.5},
      {kTwoPi + 0.5, 0.5},
      {7.0 * kTwoPi + 2.0, 2.0},
  };
  for (const Case& c : cases) {
    double a = c.angle;
    wrap_angle(a);
    EXPECT_NEAR(a, c.expected, 1e-14) << c.angle;
    EXPECT_GE(a, 0.0) << c.angle;
    EXPECT_LT(a, kTwoPi) << c.angle;
  }
}

TEST(WrapAngle, RoundingNeverLeavesTheHalfOpenTurn) {
  // -1e-300 + 2 pi rounds to 2 pi; at -1048575.6631739725 the product
  // 2 pi k rounds past the angle and the difference comes out negative.
  double tiny = -1e-300;
  wrap_angle(tiny);
  EXPECT_EQ(tiny, 0.0);
  double a = -1048575.6631739725;
  wrap_angle(a);
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, kTwoPi);
  EXPECT_NEAR(a, kTwoPi, 1e-9);
}

TEST(WrapAngle, MoreTurnsThanAFourByteCountStaysInOneTurn) {
  // 1e12 turns do not fit a 4-byte integer; 2^40 is exact and its remainder
  // modulo the double 2 pi is what fmod gives exactly.
  double a = 1099511627776.0;  // 2^40
  wrap_angle(a);
  EXPECT_EQ(a, std::fmod(1099511627776.0, kTwoPi));
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, kTwoPi);
  double b = -1099511627776.0;
  wrap_angle(b);
  EXPECT_NEAR(b, kTwoPi - std::fmod(1099511627776.0, kTwoPi), 1e-12);
}

TEST(Conjugate, NegatesTheImaginaryPartIncludingZero) {
  const std::complex<double> c = conjugate({1.5, 0.0});
  EXPECT_EQ(c.real(), 1.5);
  EXPECT_EQ(c.imag(), 0.0);
  EXPECT_TRUE(std::signbit(c.imag()));
  const std::complex<double> d = conjugate({-2.0, -3.0});
  EXPECT_EQ(d, std::complex<double>(-2.0, 3.0));
}

TEST(Coth, ClosedForm) {
  // coth(ln 2) = (2 + 1/2) / (2 - 1/2) = 5/3.
  EXPECT_NEAR(coth(std::log(2.0)), 5.0 / 3.0, 1e-15);
  EXPECT_NEAR(coth(-std::log(2.0)), -5.0 / 3.0, 1e-15);
  EXPECT_EQ(coth(50.0), 1.0);
}

// ---------------------------------------------------------------------------
// Factorials

TEST(Factorial, SmallValuesAndEmptyProducts) {
  struct Case { std::int32_t n; double expected; };
  for (const Case c : {Case{-5, 1.0}, Case{-1, 1.0}, Case{0, 1.0},
                       Case{1, 1.0}, Case{2, 2.0}, Case{5, 120.0},
                       Case{10, 3628800.0}, Case{20, 2432902008176640000.0}}) {
    EXPECT_EQ(factorial(c.n), c.expected) << c.n;
  }
}

TEST(Factorial, LargeArgumentsOverflowQuickly) {
  EXPECT_TRUE(std::isfinite(factorial(170)));
  EXPECT_TRUE(std::isinf(factorial(171)));
  // Stops multiplying once infinite instead of looping two billion times.
  EXPECT_TRUE(std::isinf(factorial(std::numeric_limits<std::int32_t>::max())));
}

TEST(OddFactorial, ProductsOfOddNumbers) {
  struct Case { std::int32_t n; double expected; };
  for (const Case c : {Case{-3, 1.0}, Case{0, 1.0}, Case{1, 1.0},
                       Case{2, 3.0}, Case{3, 15.0}, Case{5, 945.0},
                       Case{8, 2027025.0}}) {
    EXPECT_EQ(odd_factorial(c.n), c.expected) << c.n;
  }
  EXPECT_TRUE(
      std::isinf(odd_factorial(std::numeric_limits<std::int32_t>::max())));
}

TEST(GammaHalfInteger, ProductFormAgainstClosedForms) {
  EXPECT_EQ(gamma_half_integer(0), 1.7724538509055159);
  EXPECT_EQ(gamma_half_integer(1), 1.7724538509055159 / 2.0);
  // gamma(5.5) = 945 sqrt(pi) / 32, gamma(10.5) = 654729075 sqrt(pi) / 1024.
  EXPECT_DOUBLE_EQ(gamma_half_integer(5), 945.0 * 1.7724538509055159 / 32.0);
  EXPECT_DOUBLE_EQ(gamma_half_integer(10),
                   654729075.0 * 1.7724538509055159 / 1024.0);
  // gamma(127.5) (tests/tools/gamma_reference.py): the largest n whose
  // single-precision 2^n is finite; 127 roundings of the product.
  EXPECT_NEAR(gamma_half_integer(127) / 2.6706735750751219e+212, 1.0, 1e-13);
}

TEST(GammaHalfInteger, NegativeAndLargeNGiveTheTrueGamma) {
  // gamma(-1/2) = -2 sqrt(pi), gamma(-3/2) = 4 sqrt(pi) / 3.
  EXPECT_NEAR(gamma_half_integer(-1), -2.0 * kSqrtPi, 1e-15);
  EXPECT_NEAR(gamma_half_integer(-2), 4.0 * kSqrtPi / 3.0, 1e-15);
  // 2^128 overflows in single precision, gamma(128.5) does not.
  // gamma(128.5) = 3.4051088082207805e+214 (tests/tools/gamma_reference.py).
  EXPECT_NEAR(gamma_half_integer(128) / 3.4051088082207805e+214, 1.0, 1e-12);
  EXPECT_EQ(gamma_half_integer(172), kGammaFlag);
}

// ---------------------------------------------------------------------------
// Gamma function

TEST(GammaFunction, PolesAndOverflowGiveTheFlag) {
  for (double x : {0.0, -0.0, -1.0, -2.0, -171.0, -1e20, 172.0, 171.625,
                   1e-310, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(gamma_function(x), kGammaFlag) << x;
  }
  EXPECT_TRUE(std::isnan(gamma_function(std::nan(""))));
}

TEST(GammaFunction, ClosedForms) {
  EXPECT_NEAR(gamma_function(0.5), kSqrtPi, 2e-15 * kSqrtPi);
  EXPECT_NEAR(gamma_function(-0.5), -2.0 * kSqrtPi, 4e-15 * kSqrtPi);
  EXPECT_NEAR(gamma_function(5.0), 24.0, 24.0 * 2e-15);
  EXPECT_NEAR(gamma_function(2.0), 1.0, 2e-15);
}

// Reference values from tests/tools/gamma_reference.py: 60-digit Stirling
// series with exact Bernoulli numbers at a shifted argument, reflection for
// x < 0, cross-checked against Python's math.gamma to within 4e-16.
// Tolerance: the rational and Stirling approximations are good to about
// 1e-15 relative, plus a few roundings; where the result is exp(s) of a
// Stirling sum s, each rounding of s (up to |s| * 2.2e-16) becomes a relative
// error of the result, so from |x| = 11 on the bound grows with |ln gamma|.
struct GammaCase { double x, gamma; };
constexpr GammaCase kGammaTable[] = {
    // tiny arguments
    {1e-20, 1e+20},
    {3e-300, 3.3333333333333331e+299},
    {-1e-20, -1e+20},
    // (0, 1)
    {0.1, 9.5135076986687306},
    {0.25, 3.6256099082219082},
    {0.75, 1.2254167024651776},
    {0.999, 1.0005782056293586},
    // [1, 12)
    {1.0, 1},
    {1.5, 0.88622692545275805},
    {2.5, 1.329340388179137},
    {3.7, 4.170651783796604},
    {7.25, 1155.3810139199898},
    {10.1, 454760.7514415856},
    {11.99, 38953748.928808957},
    // [12, 171.624]
    {12.0, 39916800},
    {12.5, 136843365.46556586},
    {20.3, 2.9724610752355725e+17},
    {50.5, 4.2904629123519598e+63},
    {100.0, 9.3326215443944153e+155},
    {127.5, 2.6706735750751219e+212},
    {128.5, 3.4051088082207805e+214},
    {150.75, 1.6315459640751201e+262},
    {170.0, 4.2690680090047051e+304},
    {171.6, 1.5858969096672565e+308},
    // negative non-integers
    {-0.1, -10.686287021193193},
    {-1.5, 2.3632718012073548},
    {-2.5, -0.9453087204829419},
    {-3.3, 0.43851739219876307},
    {-10.7, -2.0163855047883623e-07},
    {-50.5, -1.4499543939077479e-65},
    {-170.5, -3.3127395215386074e-308},
};

TEST(GammaFunction, ReferenceTable) {
  for (const GammaCase& c : kGammaTable) {
    const double log_term =
        std::abs(c.x) >= 11.0 ? std::abs(std::log(std::abs(c.gamma))) : 0.0;
    const double tol = 4e-15 + 1e-15 * log_term;
    const double got = gamma_function(c.x);
    EXPECT_NEAR(got / c.gamma, 1.0, tol) << "x = " << c.x << " got " << got;
  }
}

TEST(GammaFunction, FarLeftOfZeroUnderflowsWithTheRightSign) {
  // gamma(-171.5) = 1.9316265431711902e-310 (subnormal; reference script);
  // gamma(-180.5) is about -1e-330, below the smallest double.
  EXPECT_NEAR(gamma_function(-171.5), 1.9316265431711902e-310, 1e-322);
  const double g = gamma_function(-180.5);
  EXPECT_EQ(g, 0.0);
  EXPECT_TRUE(std::signbit(g));
}

}  // namespace
}  // namespace korva
