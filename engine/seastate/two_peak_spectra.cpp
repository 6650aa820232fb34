/*
 * Splits a sea state of given Hs and Tp into two partial spectra and evaluates their densities. Tp
 * at or below af Hs^(1/3) takes the wind-sea branch, a longer Tp the swell branch; in both, the
 * primary peaks at Tp. The first form passes its parameter records to a partial density per Hz,
 * then applies stored scale factors, so torsethaugen_normalisation must run first and again
 * whenever Hs or Tp changes. The 2004 form has a fixed level and needs no integration, but reads
 * process constants that must be set before it is called.
 */
#include "engine/seastate/two_peak_spectra.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/gamma_family.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/quadrature.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/torsethaugen2004_constants.h"
#include "engine/seastate/wave_spectra.h"

namespace korva {

namespace {

constexpr const TorsethaugenConstants& kC = kTorsethaugenConstants;

// The fit of the generalised JONSWAP level was made in single precision;
// its coefficients keep the widened float values.
constexpr double kFit028 = 0.28f;
constexpr double kFit01 = 0.1f;
constexpr double kFit53 = 5.3f;
constexpr double kFit096 = 0.96f;
constexpr double kFit145 = 1.45f;
constexpr double kFit41 = 4.1f;
constexpr double kFit22 = 2.2f;
constexpr double kFit33 = 3.3f;
constexpr double kFit057 = 0.57f;
constexpr double kFit053 = 0.53f;
constexpr double kFit058 = 0.58f;
constexpr double kFit037 = 0.37f;
constexpr double kFit094 = 0.94f;
constexpr double kFit104 = 1.04f;
constexpr double kFit19 = 1.9f;
constexpr double kWidthBelow = 0.07f;
constexpr double kWidthAbove = 0.09f;

// The 2004 form's level, also a widened single-precision value.
constexpr double kLevel2004 = 3.26f;
// The 2004 form uses 2 pi in full double precision and the exponent 6/7, where the first form has
// its own pi0 and 0.857. Sharing one set would shift the results of one form.
constexpr double kTwoPi2004 = 6.283185307179586;
constexpr double kGravityFactor2004 = 0.6404877988970016;  // 2 pi / 9.81
constexpr double kGammaExponent2004 = 6.0 / 7.0;

// 1 / ((1/M) (N/M)^(-(N-1)/M) Gamma((N-1)/M)): the level that makes the
// shape x^-N exp(-(N/M) x^-M) integrate to 1 over x.
double level_g0(double n, double m) {
  // Needs N > 1, so that the Gamma argument is positive. For N = M = 4 it gives 4 / Gamma(0.75) =
  // 3.264, which the 2004 form rounds to 3.26.
  return 1.0 / ((1.0 / m) * std::pow(n / m, -(n - 1.0) / m) * DGAMMA((n - 1.0) / m));
}

// Level correction that offsets the area added by peak_factor. For gamma = 1 the logarithm is 0
// and the result is 1. For N = M = 4 the fit gives a factor of about 1.11 and an exponent e of
// about 1.19, close to the 1.1 and 1.19 written out in the 2004 form.
double peak_enhancement_level(double gamma, double n, double m) {
  const double e = (kFit22 * std::pow(m, -kFit33) + kFit057) * std::pow(n, kFit053 - kFit058 * std::pow(m, kFit037)) +
                   kFit094 - kFit104 * std::pow(m, -kFit19);
  const double base = n - 2.0 * std::pow(m, kFit028) + kFit53;
  return (1.0 + kFit41 * std::pow(base, kFit096 - kFit145 * std::pow(m, kFit01)) *
                    std::pow(std::log(gamma), e)) /
         gamma;
}

// Equals gamma at x = 1 and falls to 1 away from the peak. The change of width at x = 1 causes no
// jump, because the exponent is 0 there for either width.
double peak_factor(double x, double gamma, double width_below, double width_above) {
  const double sigma = x < 1.0 ? width_below : width_above;
  return std::pow(gamma, std::exp(-(x - 1.0) * (x - 1.0) / (2.0 * sigma * sigma)));
}

double generalised_partial(const PartialSpectrumParameters& p, double f) {
  if (p.h == 0.0) return 0.0;
  const double x = f * p.t;
  // At x = 0 this is infinite and the exponential below is 0; their product would be NaN, hence
  // the early return.
  const double tail = std::pow(x, -p.n);
  // Far below the peak the exponential is 0 long before x^-N overflows.
  if (!std::isfinite(tail)) return 0.0;
  return p.h * p.h * p.t / 16.0 * level_g0(p.n, p.m) * peak_enhancement_level(p.gamma, p.n, p.m) * tail *
         std::exp(-(p.n / p.m) * std::pow(x, -p.m)) * peak_factor(x, p.gamma, kWidthBelow, kWidthAbove);
}

// Solves H2^2 T G0 / 16 (0.4 T)^-N = s for T, that is, the bare high-frequency tail takes the
// level s at 0.4 Hz. The result is at least 2.5 s; a height h2 of 0 makes the quotient infinite,
// its negative power 0, and so also gives 2.5.
double swell_secondary_period(double n, double m2, double h2, double hs) {
  const double s = std::max(0.01, kC.s_level * (1.0 - std::exp(-hs / kC.s_height)));
  return std::max(2.5, std::pow(16.0 * s * std::pow(0.4, n) / (level_g0(n, m2) * h2 * h2), -1.0 / (n - 1.0)));
}

// Share of Hs given to the primary peak: 1 at epsilon = 0, sinking towards the floor as Tp moves
// away from the boundary period.
double share_ratio(double floor, double epsilon, double width) {
  return (1.0 - floor) * std::exp(-(epsilon / width) * (epsilon / width)) + floor;
}

struct TwoPeak2004Parts {
  double primary = 0.0;
  double secondary = 0.0;
};

double shape_2004(double h, double t, double x) {
  if (h == 0.0) return 0.0;
  const double x4 = std::pow(x, -4.0);
  if (!std::isfinite(x4)) return 0.0;
  return h * h * t / 16.0 * kLevel2004 * x4 * std::exp(-x4);
}

// The level formula takes ln(gamma) to a fractional power, which is NaN for gamma below 1. A NaN
// gamma fails the comparison too and is replaced by 1 with the same warning.
double gamma_at_least_one(double gamma, const char* warning) {
  if (gamma >= 1.0) return gamma;
  print_warning(warning);
  return 1.0;
}

TwoPeak2004Parts parts_2004(double omega, double hs, double tp) {
  // Below zero frequency, as at it, nothing: the formula would mirror the
  // spectrum onto negative frequencies.
  if (!(omega > 0.0)) return {};
  const Torsethaugen2004Constants& c = torsethaugen2004_constants();
  const double f = omega / kTwoPi2004;
  const double tf = c.af * std::cbrt(hs);
  const double x1 = f * tp;
  double gamma = 0.0, h1 = 0.0, h2 = 0.0, t2 = 0.0;
  if (tp <= tf) {
    const double eps = (tf - tp) / (tf - c.al * std::sqrt(hs));
    const double r = share_ratio(c.a10, eps, c.a1);
    gamma = gamma_at_least_one(c.kg * std::pow(kGravityFactor2004 * r * hs / (tp * tp), kGammaExponent2004),
                               "Torsethaugen-2004, wind driven sea: gamma < 1 --> gamma set to 1");
    h1 = r * hs;
    h2 = std::sqrt(1.0 - r * r) * hs;
    t2 = tf + c.b1;
  } else {
    // With the default constants, Hs = 8 m and Tp = 16 s: Tf = 13.2, eps = 2.8 / 11.8 = 0.237, r =
    // 0.814, h1 = 6.51 m, h2 = 4.65 m and t2 = 6.6 cbrt(4.65) = 11.0 s.
    const double eps = (tp - tf) / (c.au - tf);
    gamma = gamma_at_least_one(
        c.kg * std::pow(kGravityFactor2004 * hs / (tf * tf), kGammaExponent2004) * (1.0 + c.a3 * eps),
        "Torsethaugen-2004, swell driven sea: gamma < 1 --> gamma set to 1");
    const double r = share_ratio(c.a20, eps, c.a2);
    h1 = r * hs;
    h2 = std::sqrt(1.0 - r * r) * hs;
    t2 = c.af * std::cbrt(h2);
  }
  // shape_2004 leaves out the peak enhancement, so its level correction and peak factor are
  // applied here. Dividing by 2 pi turns a density per Hz into one per rad/s.
  const double primary = shape_2004(h1, tp, x1) * (1.0 + 1.1 * std::pow(std::log(gamma), 1.19)) / gamma *
                         peak_factor(x1, gamma, 0.07, 0.09) / kTwoPi2004;
  const double secondary = shape_2004(h2, t2, f * t2) / kTwoPi2004;
  return {primary, secondary};
}

}  // namespace

TorsethaugenScaleFactors& torsethaugen_scale_factors() {
  static TorsethaugenScaleFactors factors;
  return factors;
}

TwoPeakParameters torsethaugen_parameters(double hs, double tp) {
  const double tf = kC.af * std::cbrt(hs);
  const double tl = kC.al * std::sqrt(hs);
  const double g = kC.kg * (1.0 + kC.g_growth * std::exp(-hs / kC.g_height));
  const double n = kC.n_slope * std::sqrt(hs) + kC.n0;
  const double steepness = 2.0 * kC.pi0 / kC.g;
  TwoPeakParameters p;
  if (tp <= tf) {
    // For Hs = 8 m and Tp = 10 s: Tf = 13.2, Tl = 5.66, epsilon = 3.2 / 7.54 = 0.424 and r =
    // 0.846. The heights are then 6.77 m and 4.27 m, whose squares add up to Hs^2, and the
    // secondary period is 15.2 s.
    const double r = share_ratio(kC.a10, (tf - tp) / (tf - tl), kC.a1);
    const double h1 = r * hs;
    p.primary = {h1, tp, g * std::pow(steepness * h1 / (tp * tp), kC.gamma_exponent), kC.m, n};
    p.secondary = {std::sqrt(1.0 - r * r) * hs, tf + kC.b1, 1.0, kC.m, n};
    return p;
  }
  const double eps = (tp - tf) / (kC.au - tf);
  const double r = share_ratio(kC.a20, eps, kC.a2);
  // Gamma is formed from the full Hs and Tf here, not from h1 and Tp as above. At Tp = Tf both
  // branches have r = 1 and eps = 0, so the primary peak passes from one to the other without a
  // jump.
  p.primary = {r * hs, tp, g * std::pow(steepness * hs / (tf * tf), kC.gamma_exponent) * (1.0 + kC.a3 * eps),
               kC.m, n};
  const double h2 = std::sqrt(1.0 - r * r) * hs;
  const double m2 = kC.m * (1.0 - kC.m_reduction * std::exp(-hs / kC.m_height));
  p.secondary = {h2, swell_secondary_period(n, m2, h2, hs), 1.0, m2, n};
  return p;
}

double parametric_spectrum_density(std::span<const double> parameters, std::int32_t option,
                                   std::int32_t model_code, double omega, const TwoPeakParts& parts) {
  if (option != 2 || model_code != 3 || parameters.size() < 2) {
    stop_with_error("parametric spectrum: only option 2 with model code 3 (TORSETHAUGEN) exists");
  }
  const double hs = parameters[0];
  const double tp = parameters[1];
  double s1 = 0.0, s2 = 0.0;
  if (omega > std::numeric_limits<double>::min() && hs > 0.0 && tp > 0.0) {
    const TwoPeakParameters p = torsethaugen_parameters(hs, tp);
    const double f = 0.5 * omega / kC.pi0;
    const TorsethaugenScaleFactors& c = torsethaugen_scale_factors();
    // A zero scale skips the partial altogether, so a NaN or infinite partial cannot spoil the 0.
    // The factor 0.5 / pi0 converts from per Hz to per rad/s.
    s1 = c.c1 == 0.0 ? 0.0 : c.c1 * generalised_partial(p.primary, f) * 0.5 / kC.pi0;
    s2 = c.c2 == 0.0 ? 0.0 : c.c2 * generalised_partial(p.secondary, f) * 0.5 / kC.pi0;
    // The records are written only for positive input; otherwise the caller's records keep their
    // old contents, while the two partial densities below are set to 0.
    if (parts.primary_record) *parts.primary_record = p.primary;
    if (parts.secondary_record) *parts.secondary_record = p.secondary;
  }
  if (parts.primary) *parts.primary = s1;
  if (parts.secondary) *parts.secondary = s2;
  return s1 + s2;
}

double torsethaugen2004_density(double omega, std::int32_t slot) {
  return torsethaugen2004_partial_densities(omega, slot);
}

double torsethaugen2004_partial_densities(double omega, std::int32_t slot, double* primary,
                                          double* secondary) {
  const SeaStateSlot& s = sea_state_slot(slot);
  return torsethaugen2004_hs_tp_density(omega, s.hs, s.tp, primary, secondary);
}

double torsethaugen2004_hs_tp_density(double omega, double hs, double tp, double* primary,
                                      double* secondary) {
  const TwoPeak2004Parts p = parts_2004(omega, hs, tp);
  if (primary) *primary = p.primary;
  if (secondary) *secondary = p.secondary;
  return p.primary + p.secondary;
}

void partial_spectral_densities(std::array<double, 2>& pair, std::int32_t slot, double omega) {
  const SeaStateSlot& s = sea_state_slot(slot);
  const SpectrumKind kind = spectrum_kind(s);
  if (kind == SpectrumKind::kTorsethaugen) {
    const double parameters[2] = {s.hs, s.tp};
    parametric_spectrum_density(parameters, 2, 3, omega, {&pair[0], &pair[1]});
  } else if (kind == SpectrumKind::kTorsethaugen2004) {
    torsethaugen2004_partial_densities(omega, slot, &pair[0], &pair[1]);
  }
  // The densities above are unwindowed, so the factor is applied once here. For other spectrum
  // types the pair is scaled in place, and a second call on the same pair would apply the window
  // twice.
  const double w = window_factor(wave_spectra().window, omega);
  pair[0] *= w;
  pair[1] *= w;
}

void set_torsethaugen2004_defaults() { torsethaugen2004_constants() = kTorsethaugen2004Defaults; }

namespace {

// H^2 / (16 I), I the partial's integral over f from 1e-4 to 10 Hz in two
// pieces split at 3 / T; a partial of height 0 is 0 everywhere.
double partial_scale(const PartialSpectrumParameters& p) {
  if (p.h == 0.0) return 0.0;
  // One ten-thousandth of the target area H^2 / 16, so the accuracy asked for follows the size of
  // the partial.
  const double tolerance = 1e-4 * p.h * p.h / 16.0;
  auto integrand = [&p](double f) { return generalised_partial(p, f); };
  // Keeps the peak near f = 1 / T in the first piece and leaves the smooth tail to the second; T =
  // 10 s splits at 0.3 Hz.
  const double split = 3.0 / p.t;
  const double integral = INTEGRATE_ANCS_REAL(integrand, 1e-4, split, tolerance).integral +
                          INTEGRATE_ANCS_REAL(integrand, split, 10.0, tolerance).integral;
  return p.h * p.h / (16.0 * integral);
}

}  // namespace

void torsethaugen_normalisation(double hs, double tp) {
  if (!(hs > 0.0 && std::isfinite(hs) && tp > 0.0 && std::isfinite(tp))) {
    stop_with_error("TORSETHAUGEN normalisation needs Hs and Tp positive and finite");
  }
  const TwoPeakParameters p = torsethaugen_parameters(hs, tp);
  TorsethaugenScaleFactors& c = torsethaugen_scale_factors();
  c.c1 = partial_scale(p.primary);
  c.c2 = partial_scale(p.secondary);
  print_free(FreeLine().text("Scale primar: ").real(c.c1));
  print_free(FreeLine().text("Scale sec.: ").real(c.c2));
}

double torsethaugen2004_peak_shape(double x, double gamma, const std::int32_t* peak_switch) {
  const double x4 = std::pow(x, -4.0);
  // With gamma = 1 the bracket is 1, and at x = 1 the shape is 3.26 exp(-1) = 1.20.
  double shape = kLevel2004 * (1.0 + 1.1 * std::pow(std::log(gamma), 1.19)) / gamma * x4 * std::exp(-x4);
  if (peak_switch && *peak_switch == 1) shape *= peak_factor(x, gamma, 0.07, 0.09);
  return shape;
}

double general_jonswap_partial(double h, double t, double gamma, double m, double n, double f) {
  return generalised_partial({h, t, gamma, m, n}, f);
}

double ochi_hubble_partial(double h, double t, double lambda, double f) {
  const double fp = 1.0 / t;
  const double q = (4.0 * lambda + 1.0) / 4.0;
  const double tail = std::pow(f, -(4.0 * lambda + 1.0));
  // As for the JONSWAP partial: below the range where f^-(4 lambda + 1) is
  // finite the exponential has long reached 0.
  if (!std::isfinite(tail)) return 0.0;
  // The area over f is H^2 / 16 for every lambda, so no scale factor is needed, and the maximum
  // lies at f = 1 / T. For lambda = 1, q is 1.25 and the tail is f^-5.
  return 0.25 * std::pow(q * std::pow(fp, 4.0), lambda) / DGAMMA(lambda) * h * h * tail *
         std::exp(-q * std::pow(f * t, -4.0));
}

}  // namespace korva
