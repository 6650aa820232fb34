// Two-peak (wind sea plus swell) spectra from Hs and Tp alone: the
// "TORSETHAUGEN" form, whose partial spectra are generalised JONSWAP shapes
// scaled by two factors from `torsethaugen_normalisation`, and the simplified
// "TORSETHAUGEN-2004" form with fixed exponents 4 and 4.  Densities in
// m^2 s/rad over omega (rad/s) unless said per Hz; none is windowed except
// `partial_spectral_densities`.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace korva {

// The model constants of "TORSETHAUGEN", with its own ten-decimal pi.
struct TorsethaugenConstants {
  double pi0 = 3.1415926536;
  double af = 6.6;             // Tf = af Hs^(1/3)
  double al = 2.0;             // Tl = al sqrt(Hs)
  double au = 25.0;            // upper period of the swell branch, s
  double g_height = 1.0;       // G = kg (1 + g_growth exp(-Hs / g_height))
  double g_growth = 3.5;
  double kg = 35.0;
  double n_slope = 0.5;        // N = n_slope sqrt(Hs) + n0
  double n0 = 3.2;
  double a1 = 0.5;             // wind-sea share width
  double a10 = 0.7;            // wind-sea share floor
  double g = 9.81;             // gravity of the model, m/s^2
  double gamma_exponent = 0.857;
  double b1 = 2.0;             // secondary period offset for wind sea, s
  double m = 4.0;              // width exponent M
  double a2 = 0.3;             // swell share width
  double a20 = 0.6;            // swell share floor
  double a3 = 6.0;             // peak-enhancement growth for swell
  double m_height = 3.0;       // M2 = m (1 - m_reduction exp(-Hs / m_height))
  double s_height = 3.0;       // s = max(0.01, s_level (1 - exp(-Hs / s_height)))
  double s_level = 0.08;
  double m_reduction = 0.7;
};
inline constexpr TorsethaugenConstants kTorsethaugenConstants{};

// Primary scale c1 and secondary scale c2.  Process state: 0 when the
// library is loaded (every "TORSETHAUGEN" density is then 0), written only
// by `torsethaugen_normalisation`.
struct TorsethaugenScaleFactors {
  double c1 = 0.0;
  double c2 = 0.0;
};
TorsethaugenScaleFactors& torsethaugen_scale_factors();

// One partial spectrum: height H (m), period T (s), peak enhancement gamma,
// width exponent M, high-frequency exponent N.
struct PartialSpectrumParameters {
  double h = 0.0;
  double t = 0.0;
  double gamma = 0.0;
  double m = 0.0;
  double n = 0.0;
};

// The two partials of "TORSETHAUGEN" for Hs (m) and Tp (s), both positive.
struct TwoPeakParameters {
  PartialSpectrumParameters primary;
  PartialSpectrumParameters secondary;
};
TwoPeakParameters torsethaugen_parameters(double hs, double tp);

// Outputs of `parametric_spectrum_density` that the caller wants (null when
// not wanted).
struct TwoPeakParts {
  double* primary = nullptr;
  double* secondary = nullptr;
  PartialSpectrumParameters* primary_record = nullptr;
  PartialSpectrumParameters* secondary_record = nullptr;
};

// "TORSETHAUGEN" density S(omega) for parameters (Hs m, Tp s).  Only option
// 2 with model code 3 exists; any other stops with an error line (status 1),
// as do fewer than two parameters.  S = 0 for omega not above the least
// normal double or Hs, Tp not positive.
double parametric_spectrum_density(std::span<const double> parameters, std::int32_t option,
                                   std::int32_t model_code, double omega,
                                   const TwoPeakParts& parts = {});

// "TORSETHAUGEN-2004" density of the slot's Hs and Tp at omega (rad/s),
// with the process's 2004 constants; 0 (both parts too) at and below
// omega = 0, as every other type.  Prints a warning and
// takes gamma = 1 where the peak enhancement falls below 1.
double torsethaugen2004_density(double omega, std::int32_t slot);
double torsethaugen2004_partial_densities(double omega, std::int32_t slot,
                                          double* primary = nullptr,
                                          double* secondary = nullptr);
// The same for explicit Hs (m) and Tp (s).
double torsethaugen2004_hs_tp_density(double omega, double hs, double tp, double* primary = nullptr,
                                      double* secondary = nullptr);

// (primary, secondary) of the slot's two-peak type times the window factor;
// for any other type the pair as given times the window factor.
void partial_spectral_densities(std::array<double, 2>& pair, std::int32_t slot, double omega);

// Stores the default 2004 constants in the process state.
void set_torsethaugen2004_defaults();

// Integrates both "TORSETHAUGEN" partials over f from 1e-4 to 10 Hz, stores
// c_j = H_j^2 / (16 I_j) and prints "Scale primar: " and "Scale sec.: ".
// A partial of height 0 gets the scale 0 without integrating.  Hs and Tp
// not positive and finite stop with an error line (status 1).
void torsethaugen_normalisation(double hs, double tp);

// The normalised 2004 shape at x = f Tp: 3.26 (1 + 1.1 (ln gamma)^1.19) /
// gamma x^-4 exp(-x^-4), times gamma^exp(-(x-1)^2 / (2 sigma^2)) only when
// `peak_switch` is given and 1.  gamma >= 1.
double torsethaugen2004_peak_shape(double x, double gamma, const std::int32_t* peak_switch = nullptr);

// Generalised JONSWAP partial spectrum per Hz at f (Hz), gamma >= 1.
// 0 for H = 0 and where x^-N overflows (x = f T near 0).
double general_jonswap_partial(double h, double t, double gamma, double m, double n, double f);

// Ochi-Hubble partial spectrum per Hz at f (Hz), with shape lambda > 0;
// 0 where f^-(4 lambda + 1) overflows (f = 0 included).
double ochi_hubble_partial(double h, double t, double lambda, double f);

}  // namespace korva
