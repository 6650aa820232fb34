// Spectral densities S(omega) of the sea-state slots, m^2 s/rad, so that
// m0 = integral of S over omega and Hs = 4 sqrt(m0).  Non-positive
// frequencies and unknown or never-set type names give 0, silently.
#pragma once

#include <cstdint>

#include "engine/seastate/wave_spectra.h"

namespace korva {

// Kind of density a slot's type name selects (exact, case-sensitive,
// trailing blanks ignored).
enum class SpectrumKind {
  kNone,
  kPiersonMoskowitz,
  kJonswap,
  kTma,
  kTorsethaugen,
  kTorsethaugen2004
};
SpectrumKind spectrum_kind(const SeaStateSlot& slot);

// Unwindowed density of the slot's type: Pierson-Moskowitz, JONSWAP, TMA,
// and the two-peak types; 0 for every other name.
double slot_type_density(double omega, std::int32_t slot);

// Windowed density of slot 1 / of the slot: type density times the window.
double spectral_density(double omega);
double slot_spectral_density(double omega, std::int32_t slot);

// The single-peak densities of the slot without the window, whatever its
// type name.  PM: g^2 alpha_pm w^-5 exp(-1.25 (wp/w)^4); JONSWAP: alpha_j
// Hs^2 wp^4 w^-5 exp(-1.25 (wp/w)^4) gamma^r, r = exp(-(w - wp)^2 /
// (2 sigma^2 wp^2)); TMA: JONSWAP times the depth factor.  0 for w <= 0.
double pm_density(double omega, std::int32_t slot);
double jonswap_density(double omega, std::int32_t slot);
double tma_density(double omega, std::int32_t slot);

// TMA depth factor tanh^2(kh) / (1 + 2kh / sinh 2kh) with k from
// `wave_number` (its own constants) and h the slot's depth; 0 at omega = 0
// and at kh = 0; 1 in deep water (no overflow for large kh).
double tma_depth_factor(double omega, std::int32_t slot);

}  // namespace korva
