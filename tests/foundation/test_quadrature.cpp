// Adaptive quadrature and Romberg: closed-form integrals, evaluation counts
// worked out from the panel tests, and the stops of the explicit-stack forms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "engine/foundation/quadrature.h"
#include "tests/support/engine_stop.h"

namespace {

using korva::integrate_adaptive;
using korva::integrate_adaptive_complex;
using korva::INTEGRATE_ANCS_COMPLEX;
using korva::INTEGRATE_ANCS_REAL;
using korva::INTEGRATE_ANCSNP_COMPLEX;
using korva::INTEGRATE_ANCSNP_REAL;
using korva::Quadrature;
using std::numbers::pi;

using Form = Quadrature (*)(korva::RealIntegrand, double, double, double);

struct Case {
  const char* name;
  std::function<double(double)> f;
  double a;
  double b;
  double tolerance;
  double exact;
  std::int32_t evaluations;  // 5 for one panel, + 4 per S9, + 4 per split
};

// Counts: sin on [0, pi] needs S9 on 8 panels at 1e-6 and on 32 at 1e-10;
// a cubic is exact in S3 and S5, x^4 exact in S5 and S9 but not S3.
const Case kCases[] = {
    {"sin 1e-10", [](double x) { return std::sin(x); }, 0.0, pi, 1e-10, 2.0, 129},
    {"sin 1e-6", [](double x) { return std::sin(x); }, 0.0, pi, 1e-6, 2.0, 33},
    {"exp 1e-10", [](double x) { return std::exp(x); }, 0.0, 3.0, 1e-10, std::exp(3.0) - 1.0, 241},
    {"cubic", [](double x) { return x * x * x - 2.0 * x + 1.0; }, -1.0, 2.0, 1e-12, 3.75, 5},
    {"constant", [](double) { return 3.5; }, 1.0, 3.0, 1e-12, 7.0, 5},
    {"quartic", [](double x) { return x * x * x * x; }, 0.0, 1.0, 1e-12, 0.2, 9},
    {"empty", [](double x) { return std::exp(x); }, 1.5, 1.5, 1e-10, 0.0, 5},
    {"reversed", [](double x) { return std::exp(x); }, 3.0, 0.0, 1e-10, 1.0 - std::exp(3.0), 241},
};

struct FormCase {
  const char* name;
  Form form;
};
const FormCase kForms[] = {{"recursive", integrate_adaptive}, {"stack", INTEGRATE_ANCS_REAL}};

TEST(AdaptiveQuadrature, ClosedFormsAndEvaluationCountsInBothForms) {
  for (const FormCase& form : kForms) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(form.name) + ": " + c.name);
      std::int32_t calls = 0;
      const auto counted = [&](double x) {
        ++calls;
        return c.f(x);
      };
      const Quadrature q = form.form(counted, c.a, c.b, c.tolerance);
      EXPECT_NEAR(q.integral, c.exact, c.tolerance);
      EXPECT_EQ(q.evaluations, c.evaluations);
      EXPECT_EQ(calls, c.evaluations);
      // The accepted panels' differences bound the true error.
      EXPECT_GE(q.error_estimate, std::fabs(q.integral - c.exact) * 0.999);
    }
  }
}

TEST(AdaptiveQuadrature, RecursiveFormNests) {
  // Double integral of e^{xy} over the unit square = sum 1/(n! (n+1)^2).
  double exact = 0.0;
  double factorial = 1.0;
  for (int n = 0; n < 30; ++n) {
    if (n > 0) factorial *= n;
    exact += 1.0 / (factorial * (n + 1) * (n + 1));
  }
  const auto inner = [](double x) {
    return integrate_adaptive([x](double y) { return std::exp(x * y); }, 0.0, 1.0, 1e-15).integral;
  };
  EXPECT_NEAR(integrate_adaptive(inner, 0.0, 1.0, 1e-15).integral, exact, 1e-14);
}

TEST(AdaptiveQuadrature, ZeroToleranceOrNaNEndsTheRecursiveForm) {
  const auto sine = [](double x) { return std::sin(x); };
  EXPECT_NEAR(integrate_adaptive(sine, 0.0, pi, 0.0).integral, 2.0, 1e-14);
  // Below the rounding noise of e^x: still ends, still right.
  EXPECT_NEAR(integrate_adaptive([](double x) { return std::exp(x); }, 0.0, 3.0, 1e-300).integral,
              std::exp(3.0) - 1.0, 1e-12);
  const Quadrature nan = integrate_adaptive(
      [](double) { return std::numeric_limits<double>::quiet_NaN(); }, 0.0, 1.0, 1e-6);
  EXPECT_TRUE(std::isnan(nan.integral));
  EXPECT_EQ(nan.evaluations, 9);
  // A jump keeps |S9 - S5| near h times the jump, above the rounding level
  // at every width: the depth bound ends it at level 50.  With tolerance 0
  // every panel needs S9: 4 values at level 1, then 8 at each of levels 2
  // to 50 (the panel holding the jump and its constant sibling).
  const Quadrature step =
      integrate_adaptive([](double x) { return x < 1.0 / 3.0 ? 0.0 : 1.0; }, 0.0, 1.0, 0.0);
  EXPECT_NEAR(step.integral, 2.0 / 3.0, 1e-14);
  EXPECT_EQ(step.evaluations, 5 + 4 + 8 * 49);
  const auto complex_sine = [](double x) { return std::complex<double>(std::sin(x), std::cos(x)); };
  const std::complex<double> z = integrate_adaptive_complex(complex_sine, 0.0, pi, 0.0).integral;
  EXPECT_NEAR(z.real(), 2.0, 1e-14);
  EXPECT_NEAR(z.imag(), 0.0, 1e-14);
}

TEST(AdaptiveQuadrature, StackFormsStopAtLevelTwenty) {
  const auto sine = [](double x) { return std::sin(x); };
  const auto complex_sine = [](double x) { return std::complex<double>(std::sin(x), 0.0); };
  const std::string tail =
      "\n To many subdivisions of integration domain!!\n Adjust maxlev =           20\n";
  KORVA_EXPECT_STOP(INTEGRATE_ANCS_REAL(sine, 0.0, pi, 0.0),
                    "^ Error detected in: INTEGRATE_ANCS_REAL" + tail + "$");
  KORVA_EXPECT_STOP(INTEGRATE_ANCS_COMPLEX(complex_sine, 0.0, pi, 0.0),
                    "^ Error detected in: INTEGRATE_ANCS_COMPLEX" + tail + "$");
  KORVA_EXPECT_STOP(INTEGRATE_ANCSNP_REAL(sine, 0.0, pi, 1.0, 0.0),
                    "^ Error detected in: INTEGRATE_ANCSNP_REAL" + tail + "$");
  KORVA_EXPECT_STOP(INTEGRATE_ANCSNP_COMPLEX(complex_sine, 0.0, pi, 1.0, 0.0),
                    "^ Error detected in: INTEGRATE_ANCSNP_COMPLEX" + tail + "$");
}

TEST(AdaptiveQuadrature, ComplexFormsIntegrateTheUnitCircleArc) {
  // Integral of e^{i theta} over [0, pi] = 2i.
  const auto arc = [](double t) { return std::polar(1.0, t); };
  using ComplexForm = korva::ComplexQuadrature (*)(korva::ComplexIntegrand, double, double, double);
  for (ComplexForm form :
       {ComplexForm{integrate_adaptive_complex}, ComplexForm{INTEGRATE_ANCS_COMPLEX}}) {
    const korva::ComplexQuadrature q = form(arc, 0.0, pi, 1e-10);
    EXPECT_NEAR(q.integral.real(), 0.0, 1e-10);
    EXPECT_NEAR(q.integral.imag(), 2.0, 1e-10);
    // The real part (cos) and the imaginary part (sin) are tested together:
    // the same panels as sin alone at this tolerance.
    EXPECT_EQ(q.evaluations, 129);
    EXPECT_GE(q.error_estimate.real(), 0.0);
    EXPECT_GE(q.error_estimate.imag(), 0.0);
  }
}

TEST(AdaptiveQuadrature, SubstitutionRemovesTheCubeRootSingularity) {
  // x = t^3 turns cbrt(x) dx into 3 t^3 dt: a cubic, exact in one panel.
  std::int32_t calls = 0;
  const auto root = [&calls](double x) {
    ++calls;
    return std::cbrt(x);
  };
  const double exact = 0.75 * (std::pow(2.0, 4.0 / 3.0) - 1.0);
  const Quadrature q = INTEGRATE_ANCSNP_REAL(root, -1.0, 2.0, 0.0, 1e-10);
  EXPECT_NEAR(q.integral, exact, 1e-14);
  EXPECT_EQ(q.evaluations, 5);
  EXPECT_EQ(calls, 5);
  const auto complex_root = [](double x) {
    return std::complex<double>(std::cbrt(x), -std::cbrt(x));
  };
  const korva::ComplexQuadrature z = INTEGRATE_ANCSNP_COMPLEX(complex_root, -1.0, 2.0, 0.0, 1e-10);
  EXPECT_NEAR(z.integral.real(), exact, 1e-14);
  EXPECT_NEAR(z.integral.imag(), -exact, 1e-14);
  EXPECT_EQ(z.evaluations, 5);
}

TEST(Romberg, ConvergesOrReportsFifteenRows) {
  const korva::Romberg e =
      korva::romberg_real([](double x) { return std::exp(x); }, 0.0, 1.0, 1e-12);
  EXPECT_EQ(e.status, 0);
  EXPECT_NEAR(e.integral, std::numbers::e - 1.0, 1e-12);
  EXPECT_LT(e.rows_used, 15);
  // Rows 1..n use 2^(n-1) + 1 points.
  EXPECT_EQ(e.evaluations, (1 << (e.rows_used - 1)) + 1);

  // sqrt(x) has no Taylor expansion at 0: the default tolerance is not met.
  const korva::Romberg r = korva::romberg_real([](double x) { return std::sqrt(x); }, 0.0, 1.0);
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.rows_used, 15);
  EXPECT_NEAR(r.integral, 2.0 / 3.0, 1e-5);
  EXPECT_EQ(r.evaluations, (1 << 13) + 1);
}

TEST(Romberg, ComplexForms) {
  // Integral of e^{(1+i)x} over [0, 1] = (e^{1+i} - 1) / (1 + i).
  const std::complex<double> c(1.0, 1.0);
  const std::complex<double> exact = (std::exp(c) - 1.0) / c;
  const korva::ComplexRomberg z =
      korva::romberg_complex([c](double x) { return std::exp(c * x); }, 0.0, 1.0, 1e-12);
  EXPECT_EQ(z.status, 0);
  EXPECT_NEAR(z.integral.real(), exact.real(), 1e-12);
  EXPECT_NEAR(z.integral.imag(), exact.imag(), 1e-12);

  // One halving is Simpson (exact for cubics), two are Boole (quintics).
  const auto quintic = [](double x) { return std::complex<double>(x * x * x * x * x, x * x * x); };
  const std::complex<double> q = korva::romberg_complex_levels(quintic, 0.0, 1.0, 2);
  EXPECT_NEAR(q.real(), 1.0 / 6.0, 1e-15);
  EXPECT_NEAR(q.imag(), 0.25, 1e-15);
  const std::complex<double> s = korva::romberg_complex_levels(quintic, 0.0, 1.0, 1);
  EXPECT_NEAR(s.imag(), 0.25, 1e-15);
  EXPECT_GT(std::fabs(s.real() - 1.0 / 6.0), 1e-3);
  EXPECT_NEAR(korva::romberg_complex_levels(quintic, 0.0, 1.0, 0).real(), 0.5, 1e-15);
}

}  // namespace
