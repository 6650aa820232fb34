/*
 * Checks the gamma function DGAMMA and its numeric helpers against factorials, reference values
 * and identities, then checks how they stop on bad arguments. Accuracy is judged on ratios, with a
 * tolerance that mostly grows with the logarithm of the result. The helpers for the Stirling
 * correction, the argument limits, Chebyshev sums and machine constants are also called directly.
 * The stop cases run through capture_stop, which hands back the exit status and console text; the
 * recorded error number is read after that, before the next case runs.
 */
#include "engine/foundation/gamma_family.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/numeric.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using testing_support::capture_stop;

constexpr double kSqrtPi = 1.7724538509055159;

// Relative agreement within tol * max(1, |ln Gamma|): the Stirling form
// loses accuracy in proportion to the size of the logarithm it exponentiates.
void expect_gamma_near(double x, double expected, double tol = 1e-15) {
  // The floor of 1 keeps the tolerance from vanishing where the result is near 1 and its logarithm
  // near 0. For Gamma(100) the logarithm is about 359, so 1e-15 widens to about 3.6e-13.
  const double scale = std::max(1.0, std::fabs(std::log(std::fabs(expected))));
  EXPECT_NEAR(DGAMMA(x) / expected, 1.0, tol * scale) << "x = " << x;
}

TEST(Dgamma, FactorialsAndHalfIntegers) {
  double factorial = 1.0;
  for (int n = 0; n <= 20; ++n) {
    // The running product is n!, which equals Gamma(n + 1). Up to 20! it is exact in a double, so
    // the expected value adds no error of its own.
    if (n > 0) factorial *= n;
    expect_gamma_near(n + 1.0, factorial);
  }
  expect_gamma_near(0.5, kSqrtPi);
  // Gamma(x) = Gamma(x + 1) / x steps down from Gamma(0.5): dividing by -0.5 gives -2 sqrt(pi),
  // and dividing that by -1.5 gives 4/3 sqrt(pi).
  expect_gamma_near(-0.5, -2.0 * kSqrtPi);
  expect_gamma_near(-1.5, 4.0 * kSqrtPi / 3.0);
  EXPECT_NEAR(DGAMMA(5.0), 24.0, 24.0 * 4e-16);
}

// Values from tests/tools/gamma_reference.py (60-digit decimal Stirling sums
// with exact Bernoulli numbers), inside (xmin, xmax).
TEST(Dgamma, AgreesWithTheIndependentReference) {
  struct Value {
    double x, gamma;
  };
  // Near zero Gamma(x) is almost 1/x, hence 1e+20 for 1e-20. The entries 171.6 and -170.5 sit
  // close to the largest and the smallest normal double.
  const std::vector<Value> values = {
      {1e-20, 1e+20},
      {3e-300, 3.3333333333333331e+299},
      {-1e-20, -1e+20},
      {0.1, 9.5135076986687306},
      {0.75, 1.2254167024651776},
      {3.7, 4.170651783796604},
      {7.25, 1155.3810139199898},
      {10.1, 454760.7514415856},
      {11.99, 38953748.928808957},
      {12.5, 136843365.46556586},
      {20.3, 2.9724610752355725e+17},
      {50.5, 4.2904629123519598e+63},
      {100.0, 9.3326215443944153e+155},
      {150.75, 1.6315459640751201e+262},
      {171.6, 1.5858969096672565e+308},
      {-0.1, -10.686287021193193},
      {-3.3, 0.43851739219876307},
      {-10.7, -2.0163855047883623e-07},
      {-50.5, -1.4499543939077479e-65},
      {-170.5, -3.3127395215386074e-308},
  };
  for (const Value& v : values) expect_gamma_near(v.x, v.gamma);
  // The shortened constant is about 2.2e-316 away from the reference, within the absolute
  // tolerance of 1e-315.
  EXPECT_NEAR(DGAMMA(-170.5), -3.3127395e-308, 1e-315);
}

// Next to a pole the steps down from Gamma(1 + y) keep full precision,
// where a sine of the small distance would lose up to half of it.  Values
// from tests/tools/gamma_reference.py; each lies just outside the "too
// near" stop (relative distance above 2^-26).
TEST(Dgamma, FullPrecisionNextToNegativeIntegers) {
  struct Value {
    double x, gamma;
  };
  // Close to -n the value is about 1/(n! d) in size for a distance d: -1.99999996 lies 4e-8 above
  // -2, giving 1/(2 * 4e-8) = 12500000. Its relative distance, 2e-8, exceeds 2^-26, about 1.5e-8.
  const std::vector<Value> values = {
      {-1.99999996, 12500000.467971653}, {-4.9999999, -83333.347317290303},
      {-1.999999, 500000.46143423748},   {-0.999, -1000.4241966812758},
      {-9.9999998, 1.3778666054155355},  {-7.0000003, 661.37526155037233},
      {-0.5000001, -3.5449076888758313}, {-0.0001, -10000.577314579576},
  };
  for (const Value& v : values) {
    EXPECT_NEAR(DGAMMA(v.x) / v.gamma, 1.0, 2e-15) << "x = " << v.x;
  }
}

// Gamma(x) Gamma(1 - x) = pi / sin(pi x), both sides of |x| = 10.
TEST(Dgamma, ReflectionIdentity) {
  for (double x : {0.3, -4.7, -12.25, 9.75, 10.25, -9.75, -10.25}) {
    const double frac = x - std::floor(x);  // exact
    // sin(pi x) is taken from the fraction and changes sign when floor(x) is odd. For -4.7 the
    // floor is -5 and the fraction 0.3, so the result is -sin(0.3 pi). This avoids rounding pi
    // times a larger x.
    const double sin_pi_x =
        std::sin(std::numbers::pi * frac) * (std::fmod(std::floor(x), 2.0) == 0.0 ? 1.0 : -1.0);
    const double expected = std::numbers::pi / sin_pi_x;
    const double product = DGAMMA(x) * DGAMMA(1.0 - x);
    // Either factor may carry the larger error, so the tolerance follows the larger of the two
    // logarithms.
    const double scale = std::max({1.0, std::fabs(std::log(std::fabs(DGAMMA(x)))),
                                   std::fabs(std::log(std::fabs(DGAMMA(1.0 - x))))});
    EXPECT_NEAR(product / expected, 1.0, 2e-15 * scale) << x;
  }
}

// The correction term equals the exact ln Gamma minus the Stirling terms;
// ln Gamma from the reference values.
TEST(D9lgmc, IsTheStirlingCorrection) {
  struct Value {
    double x, gamma;
  };
  for (const Value& v : std::vector<Value>{{10.1, 454760.7514415856},
                                           {12.5, 136843365.46556586},
                                           {100.0, 9.3326215443944153e+155}}) {
    const double expected = std::log(v.gamma) - ((v.x - 0.5) * std::log(v.x) - v.x +
                                                 0.9189385332046728);
    // The expected value is a small difference of large terms: at x = 100 a correction near 8.3e-4
    // is left from a logarithm near 359. The tolerance therefore follows the logarithm, not the
    // correction.
    EXPECT_NEAR(D9LGMC(v.x), expected, 2e-15 * std::log(v.gamma)) << v.x;
    // A second check without that cancellation: the first two series terms, with twice the size of
    // the third as the bound. At x = 10.1 the bound is about 1.5e-8.
    EXPECT_NEAR(D9LGMC(v.x), 1.0 / (12.0 * v.x) - 1.0 / (360.0 * std::pow(v.x, 3)),
                2.0 / (1260.0 * std::pow(v.x, 5)));
  }
  EXPECT_DOUBLE_EQ(D9LGMC(1e200), 1.0 / 12e200);
}

TEST(D9gaml, LimitsWhereGammaOverflowsAndUnderflows) {
  double xmin = 0.0, xmax = 0.0;
  D9GAML(xmin, xmax);
  EXPECT_NEAR(xmax, 171.6243769563027, 1e-12);
  EXPECT_NEAR(xmin, -170.57740058409252, 1e-12);
  // 171.62 lies just below xmax and must still be finite; 171.63, just above it, is among the
  // overflow stops further down.
  EXPECT_TRUE(std::isfinite(DGAMMA(171.62)));
}

TEST(Dcsevl, ChebyshevSeriesWithHalfFirstCoefficient) {
  const std::vector<double> c = {0.8, -0.3, 0.25, 0.1, -0.05, 0.02};
  // The angles 0 and pi give x = 1 and x = -1, so both ends of the interval must be accepted.
  for (double theta : {0.0, 0.4, 1.3, 2.2, std::numbers::pi}) {
    double expected = 0.5 * c[0];
    // The k-th Chebyshev polynomial at cos(theta) is cos(k theta), which gives the sum
    // independently of any recurrence.
    for (std::size_t k = 1; k < c.size(); ++k) expected += c[k] * std::cos(k * theta);
    EXPECT_NEAR(DCSEVL(std::cos(theta), c, 6), expected, 1e-15) << theta;
  }
  // With one term the result is half of the first coefficient, 0.8 / 2, whatever x is.
  EXPECT_DOUBLE_EQ(DCSEVL(0.3, c, 1), 0.4);
}

TEST(Initds, FewestTermsForTheAccuracy) {
  // Geometric series 2^-k: the tail after term i sums to 2^-i - 2^-(n-1)
  // in magnitude.
  std::vector<double> c(30);
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = std::ldexp(1.0, -static_cast<int>(k));
  EXPECT_EQ(INITDS(c, 30, 1e-3f), 11);  // 2^-11 + ... <= 1e-3 < 2^-10 + ...
  // The coefficients from c[2] on sum to just under 0.5, which is within 0.6; with c[1] added they
  // come to almost 1, so two terms are needed.
  EXPECT_EQ(INITDS(c, 30, 0.6f), 2);
  // The whole series sums to less than 2, far below 10, yet the count does not fall below one.
  EXPECT_EQ(INITDS(c, 30, 10.0f), 1);
}

TEST(MachineConstants, D1machAndI1mach) {
  EXPECT_EQ(D1MACH(1), std::numeric_limits<double>::min());
  EXPECT_EQ(D1MACH(2), std::numeric_limits<double>::max());
  // Entries 3 and 4 differ by a factor of two: 2^-53 and 2^-52 for an IEEE double.
  EXPECT_EQ(D1MACH(3), std::numeric_limits<double>::epsilon() / 2.0);
  EXPECT_EQ(D1MACH(4), std::numeric_limits<double>::epsilon());
  EXPECT_DOUBLE_EQ(D1MACH(5), std::log10(2.0));
  EXPECT_EQ(I1MACH(8), std::numeric_limits<std::int32_t>::digits);
  EXPECT_EQ(I1MACH(9), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(I1MACH(10), std::numeric_limits<double>::radix);
  EXPECT_EQ(I1MACH(11), std::numeric_limits<float>::digits);
  EXPECT_EQ(I1MACH(12), std::numeric_limits<float>::min_exponent);
  EXPECT_EQ(I1MACH(13), std::numeric_limits<float>::max_exponent);
  EXPECT_EQ(I1MACH(14), std::numeric_limits<double>::digits);
  EXPECT_EQ(I1MACH(15), std::numeric_limits<double>::min_exponent);
  EXPECT_EQ(I1MACH(16), std::numeric_limits<double>::max_exponent);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(I1MACH(i), (std::vector<int>{5, 6, 7, 6, 32, 4, 2})[i - 1]);
}

// Every report: its two lines exactly, then the stop with status 1.
TEST(GammaFamilyStop, ReportsAndStatus) {
  struct Case {
    // std::function lets lambdas with and without captures share one list.
    std::function<void()> call;
    std::string lines;
    // A value of -1 marks calls whose error number is not compared.
    int error;
  };
  // One element more than the 1000-term limit, so the call with 1001 terms names a count the
  // vector really holds.
  const std::vector<double> c(1001, 0.1);
  // -171 lies below xmin but must be reported as a negative integer, so that test comes before the
  // underflow test, which -171.5 reaches. 1e-309 overflows because 1/x exceeds the largest double.
  // -3 + 1e-9 is too near because its relative distance, about 3.3e-10, is below 2^-26. INITDS
  // with five coefficients fails because the last one alone, 0.1, already exceeds 1e-3.
  const std::vector<Case> cases = {
      {[] { DGAMMA(0.0); }, " ERROR    4 IN \n+              DGAMMA  X IS 0  \n", 4},
      {[] { DGAMMA(-1.0); },
       " ERROR    4 IN \n+              DGAMMA  X IS A NEGATIVE INTEGER \n", 4},
      {[] { DGAMMA(-171.0); },
       " ERROR    4 IN \n+              DGAMMA  X IS A NEGATIVE INTEGER \n", 4},
      {[] { DGAMMA(172.0); },
       " ERROR    3 IN \n+              DGAMMA  X SO BIG GAMMA OVERFLOWS\n", 3},
      {[] { DGAMMA(171.63); },
       " ERROR    3 IN \n+              DGAMMA  X SO BIG GAMMA OVERFLOWS\n", 3},
      {[] { DGAMMA(1e-309); },
       " ERROR    3 IN \n+              DGAMMA  X SO BIG GAMMA OVERFLOWS\n", 3},
      {[] { DGAMMA(-171.5); },
       " ERROR    2 IN \n+              DGAMMA  X SO SMALL GAMMA UNDERFLOWS \n", 2},
      {[] { DGAMMA(-3.0 + 1e-9); },
       " ERROR    1 IN \n+              DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR "
       "NEGATIVE INTEGER\n",
       1},
      {[] { DGAMMA(-20.0 + 1e-8); },
       " ERROR    1 IN \n+              DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE "
       "INTEGER   \n",
       1},
      {[] { D9LGMC(9.9); }, " ERROR    1 IN \n+              D9LGMC  X MUST BE GE 10 \n", 1},
      {[&] { DCSEVL(1.2, c, 3); }, " ERROR    1 IN \n+              DCSEVL  X OUTSIDE (-1,+1)   \n", 1},
      {[&] { DCSEVL(0.5, c, 0); },
       " ERROR    2 IN \n+              DCSEVL  NUMBER OF TERMS LE 0\n", 2},
      {[&] { DCSEVL(0.5, c, 1001); },
       " ERROR    3 IN \n+              DCSEVL  NUMBER OF TERMS GT 1000 \n", 3},
      {[&] { INITDS(c, 0, 1e-3f); },
       " ERROR    2 IN \n+              INITDS  NUMBER OF COEFFICIENTS LT 1 \n", 2},
      {[&] { INITDS(c, 5, 1e-3f); },
       " ERROR    1 IN \n+              INITDS  ETA MAY BE TOO SMALL\n", 1},
      {[] { D1MACH(6); }, " D1MACH(I): I =           6 is out of bounds.\n", -1},
      {[] { I1MACH(0); }, " I1MACH(I): I =           0 is out of bounds.\n", -1},
  };
  for (const Case& k : cases) {
    const auto outcome = capture_stop(k.call);
    EXPECT_EQ(outcome.status, std::optional<int>(1)) << k.lines;
    EXPECT_EQ(outcome.console, k.lines);
    if (k.error > 0) {
      // The number is read before the loop makes its next call, which would record its own.
      EXPECT_EQ(last_gamma_family_error(), k.error) << k.lines;
    }
  }
  // A NaN compares false with any limit, so it needs a case of its own; here just the status and
  // the routine's name in the text are checked.
  const auto nan = capture_stop([] { DGAMMA(std::nan("")); });
  EXPECT_EQ(nan.status, std::optional<int>(1));
  EXPECT_NE(nan.console.find("DGAMMA"), std::string::npos);
}

}  // namespace
}  // namespace korva
