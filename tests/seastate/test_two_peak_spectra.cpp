// Two-peak spectra: closed-form integrals of the partial shapes, the
// normalisation, the 2004 form's gamma floor, a transcription check against
// an independent script, and the zero-height partials.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/foundation/quadrature.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/torsethaugen2004_constants.h"
#include "engine/seastate/two_peak_spectra.h"
#include "tests/seastate/seastate_fixture.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using testing_support::FreshSeaState;
using testing_support::name_slot;
using testing_support::stdout_of;

// Each test starts from reset global state, because the scale factors, the 2004 constants and the
// wave spectra slots outlive a single test. After SetUp both scale factors are zero, so a test
// that needs the older form must first run torsethaugen_normalisation or assign the factors, and a
// test of the 2004 form must call set_torsethaugen2004_defaults.
class TwoPeak : public FreshSeaState {
 protected:
  void SetUp() override {
    FreshSeaState::SetUp();
    torsethaugen_scale_factors() = {};
    reset_torsethaugen2004_constants_for_testing();
  }
  // Running the reset again leaves nothing behind for the next test in the same process.
  void TearDown() override { SetUp(); }

  // Slot numbers in the calls are 1-based, so slot 1 is slots[0] in the storage.
  static void two_peak_slot(std::string_view name, double hs, double tp) {
    name_slot(1, name);
    wave_spectra().slots[0].hs = hs;
    wave_spectra().slots[0].tp = tp;
  }
};

// Integral over (0, inf) of a density that falls as a power: [0, c] as it
// is, [c, inf) through x = c / u, so both pieces are finite intervals.
template <class F>
double integral_to_infinity(F f, double c, double tolerance) {
  // With x = c / u, dx contributes c / u^2. The point u = 0 stands for x = infinity; its value is
  // set to 0 because c / 0 would spoil the sum. A tail x^-n becomes u^(n-2), so this needs n > 2;
  // the flattest tail here, x^-3 for lambda 0.5, gives u.
  auto outer = [&](double u) { return u == 0.0 ? 0.0 : f(c / u) * c / (u * u); };
  return integrate_adaptive(f, 0.0, c, tolerance).integral +
         integrate_adaptive(outer, 0.0, 1.0, tolerance).integral;
}

TEST_F(TwoPeak, PartialShapesIntegrateToTheirVariance) {
  struct Shape {
    double n, m;
  };
  // The struct holds n before m, while general_jonswap_partial takes m before n. Gamma is 1, so no
  // peak factor enters the integral.
  for (const Shape s : {Shape{5, 4}, Shape{4.2, 4}, Shape{3.5, 2.5}}) {
    const double h = 3.0, t = 9.0;
    auto p = [&](double f) { return general_jonswap_partial(h, t, 1.0, s.m, s.n, f); };
    // The variance follows from H = 4 sqrt(m0): for H = 3 it is 9 / 16 = 0.5625. The interval is
    // split at the peak frequency 1 / t.
    EXPECT_NEAR(integral_to_infinity(p, 1.0 / t, 1e-10), h * h / 16.0, 1e-6) << s.n << " " << s.m;
  }
  for (const double lambda : {0.5, 1.0, 3.0}) {
    const double h = 2.0, t = 12.0;
    auto p = [&](double f) { return ochi_hubble_partial(h, t, lambda, f); };
    EXPECT_NEAR(integral_to_infinity(p, 1.0 / t, 1e-10), h * h / 16.0, 1e-6) << lambda;
  }
}

TEST_F(TwoPeak, NormalisationScalesBothPartialsToTheirVariance) {
  struct Case {
    double hs, tp, c1, c2;
  };
  for (const Case c : {Case{4, 10, 0.9756241, 1.0000002}, Case{4, 14, 0.9672984, 1.0000007}}) {
    // Zeroing inside the loop makes the second case start without the first one's factors. The
    // density must then be 0, since each partial is multiplied by its factor.
    torsethaugen_scale_factors() = {};
    const double parameters[2] = {c.hs, c.tp};
    EXPECT_EQ(parametric_spectrum_density(parameters, 2, 3, 0.6), 0.0);
    const std::string out = stdout_of([&] { torsethaugen_normalisation(c.hs, c.tp); });
    EXPECT_THAT(out, ::testing::MatchesRegex(" Scale primar: +0\\.9[0-9]+\n Scale sec\\.: +[01]\\.[0-9]+\n"));
    EXPECT_NEAR(torsethaugen_scale_factors().c1, c.c1, 2e-4);
    EXPECT_NEAR(torsethaugen_scale_factors().c2, c.c2, 2e-4);
    const double pi0 = kTorsethaugenConstants.pi0;
    auto s = [&](double w) { return parametric_spectrum_density(parameters, 2, 3, w); };
    // Both partials are integrated together, so this checks the factors as a pair. At Hs 4 the
    // target Hs^2 / 16 is 1, and m0 itself must come out as 1 within 2e-4.
    const double m0 = integrate_adaptive(s, 2 * pi0 * 1e-4, 2 * pi0 * 10, 1e-9).integral;
    EXPECT_NEAR(m0 / (c.hs * c.hs / 16.0), 1.0, 2e-4);
  }
}

TEST_F(TwoPeak, TheSlotDensityRoutesBothTypesThroughTheWindow) {
  // The exact comparisons below hold only if the window leaves the density at 0.7 unchanged, hence
  // the wide range without tapers.
  set_frequency_window(0.0, 100.0, 0.0, 0.0);
  // Without this call both sides of the first comparison would be 0 and the test would prove
  // nothing. The capture keeps the printed factors out of the test output.
  stdout_of([] { torsethaugen_normalisation(4, 10); });
  two_peak_slot("TORSETHAUGEN", 4, 10);
  const double parameters[2] = {4, 10};
  EXPECT_EQ(slot_spectral_density(0.7, 1), parametric_spectrum_density(parameters, 2, 3, 0.7));
  set_torsethaugen2004_defaults();
  two_peak_slot("TORSETHAUGEN-2004", 4, 10);
  EXPECT_EQ(slot_spectral_density(0.7, 1), torsethaugen2004_hs_tp_density(0.7, 4, 10));
  EXPECT_GT(slot_spectral_density(0.7, 1), 0.0);
}

// Below zero frequency both two-peak types hold no energy, as at zero, and
// report their parts as 0; the formula itself would give S(-w) > 0.
TEST_F(TwoPeak, NothingAtOrBelowZeroFrequency) {
  stdout_of([] { torsethaugen_normalisation(4, 10); });
  set_torsethaugen2004_defaults();
  two_peak_slot("TORSETHAUGEN-2004", 4, 10);
  const double parameters[2] = {4, 10};
  for (double omega : {-1.0, -0.7, -1e-300, -0.0, 0.0, -std::numeric_limits<double>::infinity()}) {
    // Starting at -1 shows that the functions really write the parts, even when they return early
    // with 0.
    double p2004 = -1.0, s2004 = -1.0, p = -1.0, s = -1.0;
    EXPECT_EQ(torsethaugen2004_partial_densities(omega, 1, &p2004, &s2004), 0.0) << omega;
    EXPECT_EQ(torsethaugen2004_density(omega, 1), 0.0) << omega;
    EXPECT_EQ(parametric_spectrum_density(parameters, 2, 3, omega, {&p, &s}), 0.0) << omega;
    const std::array<double, 4> parts = {p2004, s2004, p, s};
    EXPECT_EQ(parts, (std::array<double, 4>{})) << omega;
  }
  // The positive value at 0.7 shows that the zeros above come from the frequency and not from
  // unset constants or an unset slot.
  EXPECT_GT(torsethaugen2004_density(0.7, 1), 0.0);
}

TEST_F(TwoPeak, GammaBelowOneIsWarnedAndTheShapeIntegratesInClosedForm) {
  set_torsethaugen2004_defaults();
  struct Case {
    double tp;
    const char* warning;
  };
  // The two periods lie on either side of 6.6, the boundary at Hs 1: 6.5 is wind driven and 6.7
  // swell driven, so both warning texts are reached.
  for (const Case c : {Case{6.5, "wind driven"}, Case{6.7, "swell driven"}}) {
    two_peak_slot("TORSETHAUGEN-2004", 1.0, c.tp);
    const std::string once = stdout_of([] { torsethaugen2004_density(0.9, 1); });
    EXPECT_EQ(once, std::string(" *** Warning: Torsethaugen-2004, ") + c.warning +
                        " sea: gamma < 1 --> gamma set to 1 ***\n");
    double m0 = 0.0;
    // The warning is printed during density evaluations, so the whole integration runs under the
    // capture.
    stdout_of([&] {
      m0 = integral_to_infinity([](double w) { return torsethaugen2004_density(w, 1); }, 1.0, 1e-12);
    });
    // The integral of x^-4 exp(-x^-4) over (0, inf) is Gamma(3/4) / 4, found with u = x^-4. The
    // factor is 3.26 rounded to single precision, so the total is 0.9987 of Hs^2 / 16 and not
    // exactly 1. It holds for the sum of both parts because their squared heights add up to Hs^2.
    const double closed = 3.259999990463257 * std::tgamma(0.75) / 4.0;
    EXPECT_NEAR(m0 / (1.0 / 16.0), closed, 1e-5) << c.tp;
    EXPECT_NEAR(closed, 0.9987146, 1e-7);
  }
}

TEST_F(TwoPeak, The2004PeakShapeIsTheGeneralisedShapeWithFixedExponents) {
  const std::int32_t with_peak = 1;
  for (double gamma = 1.0; gamma <= 7.0; gamma += 1.0) {
    for (const double f : {0.6, 0.9, 1.0, 1.1, 1.6}) {
      const double ratio =
          general_jonswap_partial(4, 1, gamma, 4, 4, f) / torsethaugen2004_peak_shape(f, gamma, &with_peak);
      EXPECT_NEAR(ratio, 1.0, 0.01) << gamma << " " << f;
    }
  }
  const std::int32_t off = 0;
  EXPECT_EQ(torsethaugen2004_peak_shape(1.0, 3.0, &off), torsethaugen2004_peak_shape(1.0, 3.0));
  // At the peak the exponent of gamma is 1, so switching the peak on multiplies the shape by gamma
  // itself, here 3.
  EXPECT_NEAR(torsethaugen2004_peak_shape(1.0, 3.0, &with_peak) / torsethaugen2004_peak_shape(1.0, 3.0), 3.0,
              1e-15);
}

// Rows of tests/tools/two_peak_reference.py: omega, Hs, Tp, then the primary
// and secondary records (H, T, gamma, M, N), S1/c1, S2/c2 and the 2004 parts.
struct ReferenceRow {
  double omega, hs, tp;
  // Indices 0 to 4 hold the primary record, 5 to 9 the secondary, 10 and 11 the older form's
  // parts, 12 and 13 the 2004 parts. In each row the squared heights add up to Hs^2: 2.9775^2 +
  // 2.6710^2 = 16 for the first.
  std::array<double, 14> v;
};
const ReferenceRow kReference[] = {
    {0.6, 4.0, 6.0, {2.9775059449873797, 6, 3.0031200627683829, 4, 4.2000000000000002, 2.6710406862428755, 12.476846942990115, 1, 4, 4.2000000000000002, 0.00084982229814815089, 0.90017480974082142, 0.001138057726789848, 0.87209289014541591}},
    {0.9, 4.0, 10.0, {3.9742621427417677, 10, 1.6024890008077466, 4, 4.2000000000000002, 0.45303467943371928, 12.476846942990115, 1, 4, 4.2000000000000002, 0.87365738733738674, 0.0071653529905420536, 0.87933986318528889, 0.0073797982263555124}},
    {0.4, 4.0, 14.0, {3.2320378733274131, 14, 3.653154539157756, 4, 4.2000000000000002, 2.3566779978132804, 9.028040089098603, 1, 3.2619280132759649, 4.2000000000000002, 1.5952561620565533, 0.0083025071061783289, 1.5658339875198068, 0.00058337621270655715}},
    {1.3, 2.0, 16.0, {1.275761470272224, 16, 6.3611141172272818, 4, 3.9071067811865476, 1.5402703239914914, 9.040578316382307, 1, 2.5624320667087424, 3.9071067811865476, 0.0039249833354257028, 0.059921011583440875, 0.0044100653500867577, 0.080651915411005179}},
    {0.7, 6.0, 9.0, {5.0831800161130136, 9, 2.2469108190765175, 4, 4.4247448713915887, 3.1876764145360341, 13.992995912692122, 1, 4, 4.4247448713915887, 5.5141370542919939, 0.64799845063853256, 5.1136400136765099, 0.65906869169422466}},
};

TEST_F(TwoPeak, FormulasAgreeWithTheIndependentScript) {
  // Factors of 1 make the returned parts equal to S1/c1 and S2/c2, which is what the script
  // tabulates.
  torsethaugen_scale_factors() = {1.0, 1.0};
  set_torsethaugen2004_defaults();
  for (const ReferenceRow& r : kReference) {
    double s1 = 0, s2 = 0, q1 = 0, q2 = 0;
    PartialSpectrumParameters p1, p2;
    const double parameters[2] = {r.hs, r.tp};
    const double s = parametric_spectrum_density(parameters, 2, 3, r.omega, {&s1, &s2, &p1, &p2});
    // The last two entries only fill the array; the loop stops at 12 and the 2004 parts are
    // compared on their own.
    const std::array<double, 14> got = {p1.h, p1.t, p1.gamma, p1.m, p1.n, p2.h, p2.t,
                                        p2.gamma, p2.m, p2.n, s1, s2, 0, 0};
    torsethaugen2004_hs_tp_density(r.omega, r.hs, r.tp, &q1, &q2);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(got[i], r.v[i], 1e-13 * std::abs(r.v[i])) << r.omega << " " << i;
    EXPECT_EQ(s, s1 + s2);
    EXPECT_NEAR(q1, r.v[12], 1e-13 * r.v[12]) << r.omega;
    EXPECT_NEAR(q2, r.v[13], 1e-13 * r.v[13]) << r.omega;
  }
}

TEST_F(TwoPeak, ZeroHeightSecondaryIsZeroWithoutAStopOrNaN) {
  set_torsethaugen2004_defaults();
  const double tf = 6.6;  // Tf at Hs 1
  // At Tp = Tf the secondary has no height and no variance to scale by, so its factor must be 0
  // and not the result of a division by zero.
  const std::string out = stdout_of([&] { torsethaugen_normalisation(1.0, tf); });
  EXPECT_EQ(torsethaugen_scale_factors().c2, 0.0);
  EXPECT_THAT(out, ::testing::HasSubstr(" Scale sec.: "));
  EXPECT_THAT(out, ::testing::EndsWith(" 0.00000000000000\n"));
  // nextafter gives the first double above Tf, so both sides of the boundary are tried. The 2004
  // form does not use the scale factors, so q2 tests the zero height directly.
  for (const double tp : {tf, std::nextafter(tf, 10.0)}) {
    double s1 = -1, s2 = -1, q1 = -1, q2 = -1;
    const double parameters[2] = {1.0, tp};
    parametric_spectrum_density(parameters, 2, 3, 0.95, {&s1, &s2});
    stdout_of([&] { torsethaugen2004_hs_tp_density(0.95, 1.0, tp, &q1, &q2); });
    EXPECT_EQ(s2, 0.0) << tp;
    EXPECT_EQ(q2, 0.0) << tp;
    EXPECT_TRUE(std::isfinite(s1) && s1 > 0.0) << tp;
    EXPECT_TRUE(std::isfinite(q1) && q1 > 0.0) << tp;
  }
  // Far below the peak x^-N overflows; the density is its limit 0.
  EXPECT_EQ(general_jonswap_partial(1, 10, 2, 4, 5, 1e-300), 0.0);
}

TEST_F(TwoPeak, PartialPairOfASinglePeakSlotIsOnlyWindowed) {
  // The frequency 0.4 lies below the lower edge 0.5 but within its 0.2 taper, so the factor is
  // strictly between 0 and 1 and its effect can be seen.
  set_frequency_window(0.5, 1.0, 0.2, 0.2);
  name_slot(1, "JONSWAP");
  // The pair is scaled in place; for a single-peak slot the caller's values are kept and not
  // computed anew.
  std::array<double, 2> pair = {2.0, 3.0};
  partial_spectral_densities(pair, 1, 0.4);
  const double w = frequency_window_factor(0.4);
  ASSERT_GT(w, 0.0);
  ASSERT_LT(w, 1.0);
  EXPECT_EQ(pair[0], 2.0 * w);
  EXPECT_EQ(pair[1], 3.0 * w);
}

TEST_F(TwoPeak, BadInputStops) {
  const double parameters[2] = {4, 10};
  KORVA_EXPECT_STOP(parametric_spectrum_density(parameters, 1, 3, 0.5), "only option 2 with model code 3");
  KORVA_EXPECT_STOP(parametric_spectrum_density(parameters, 2, 4, 0.5), "only option 2 with model code 3");
  // NaN is listed on its own account: a plain test for values <= 0 is false for it. Each argument
  // is tried while the other is valid.
  for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    KORVA_EXPECT_STOP(torsethaugen_normalisation(bad, 10), "Hs and Tp positive and finite");
    KORVA_EXPECT_STOP(torsethaugen_normalisation(4, bad), "Hs and Tp positive and finite");
  }
}

}  // namespace
}  // namespace korva
