#include "engine/seastate/spectral_density.h"

#include <cmath>

#include "engine/foundation/fixed_text.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/two_peak_spectra.h"
#include "engine/seastate/wave_number.h"

namespace korva {

namespace {

double fourth_power(double x) {
  const double x2 = x * x;
  return x2 * x2;
}

double fifth_power(double x) { return fourth_power(x) * x; }

// exp(-1.25 (wp/w)^4), or nothing where it underflows to 0 below the peak:
// the density is then its limit 0, where the literal product would be
// 0 or, once w^-5 overflows too (w below about 1e-62 rad/s), inf * 0 = NaN.
// An infinite wp (Tp = 0) keeps the product as the arithmetic gives it.
bool tail_vanishes(const SeaStateSlot& s, double e) { return e == 0.0 && std::isfinite(s.omega_p); }

double pm_shape(const SeaStateSlot& s, double omega) {
  if (!(omega > 0.0)) return 0.0;
  const double e = std::exp(-1.25 * fourth_power(s.omega_p / omega));
  if (tail_vanishes(s, e)) return 0.0;
  return s.g * s.g * s.alpha_pm / fifth_power(omega) * e;
}

double jonswap_shape(const SeaStateSlot& s, double omega) {
  if (!(omega > 0.0)) return 0.0;
  const double e = std::exp(-1.25 * fourth_power(s.omega_p / omega));
  if (tail_vanishes(s, e)) return 0.0;
  const double sigma = omega <= s.omega_p ? s.sigma_a : s.sigma_b;
  const double offset = omega - s.omega_p;
  const double r = std::exp(-(offset * offset) / (2.0 * sigma * sigma * (s.omega_p * s.omega_p)));
  return s.alpha_j * s.hs2 * s.omega_p4 / fifth_power(omega) * e * std::pow(s.gamma, r);
}

// tanh^2(kh) / (1 + 2kh / sinh 2kh): the same factor as sinh^2 / (cosh^2 +
// kh cosh / sinh) without its inf/inf for kh above about 355.
double depth_factor(const SeaStateSlot& s, double omega) {
  if (omega == 0.0) return 0.0;
  const double kh = wave_number(omega) * s.depth;
  if (kh == 0.0) return 0.0;
  const double t = std::tanh(kh);
  return t * t / (1.0 + 2.0 * kh / std::sinh(2.0 * kh));
}

double tma_shape(const SeaStateSlot& s, double omega) {
  if (omega == 0.0) return 0.0;
  const double sj = jonswap_shape(s, omega);
  if (sj == 0.0) return 0.0;
  return sj * depth_factor(s, omega);
}

double type_density(const SeaStateSlot& s, double omega) {
  switch (spectrum_kind(s)) {
    case SpectrumKind::kPiersonMoskowitz:
      return pm_shape(s, omega);
    case SpectrumKind::kJonswap:
      return jonswap_shape(s, omega);
    case SpectrumKind::kTma:
      return tma_shape(s, omega);
    case SpectrumKind::kTorsethaugen: {
      const double parameters[2] = {s.hs, s.tp};
      return parametric_spectrum_density(parameters, 2, 3, omega);
    }
    case SpectrumKind::kTorsethaugen2004:
      return torsethaugen2004_hs_tp_density(omega, s.hs, s.tp);
    default:
      return 0.0;
  }
}

}  // namespace

SpectrumKind spectrum_kind(const SeaStateSlot& slot) {
  const std::string_view name = type_name_view(slot.type_name);
  if (equal_ignoring_trailing(name, kPiersonMoskowitzName)) return SpectrumKind::kPiersonMoskowitz;
  if (equal_ignoring_trailing(name, kJonswapName)) return SpectrumKind::kJonswap;
  if (equal_ignoring_trailing(name, kTmaName)) return SpectrumKind::kTma;
  if (equal_ignoring_trailing(name, kTorsethaugenName)) return SpectrumKind::kTorsethaugen;
  if (equal_ignoring_trailing(name, kTorsethaugen2004Name)) return SpectrumKind::kTorsethaugen2004;
  return SpectrumKind::kNone;
}

double slot_type_density(double omega, std::int32_t slot) {
  return type_density(sea_state_slot(slot), omega);
}

double spectral_density(double omega) { return slot_spectral_density(omega, 1); }

double slot_spectral_density(double omega, std::int32_t slot) {
  const SeaStateSlot& s = sea_state_slot(slot);
  // The window first: outside it the (finite) density need not be formed.
  const double w = window_factor(wave_spectra().window, omega);
  if (w == 0.0) return 0.0;
  return type_density(s, omega) * w;
}

double pm_density(double omega, std::int32_t slot) { return pm_shape(sea_state_slot(slot), omega); }

double jonswap_density(double omega, std::int32_t slot) {
  return jonswap_shape(sea_state_slot(slot), omega);
}

double tma_density(double omega, std::int32_t slot) {
  return tma_shape(sea_state_slot(slot), omega);
}

double tma_depth_factor(double omega, std::int32_t slot) {
  return depth_factor(sea_state_slot(slot), omega);
}

}  // namespace korva
