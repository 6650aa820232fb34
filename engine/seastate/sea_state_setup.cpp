/*
 * Fills the sea-state slots held by the shared wave-spectra state and reads them back. Each set-up
 * turns wave height and peak period into derived values, stores them in the chosen slot and writes
 * the type name last, so a repeated set-up overwrites the slot in place.
 */
#include "engine/seastate/sea_state_setup.h"

#include <algorithm>

#include "engine/seastate/spectrum_summary.h"
#include "engine/seastate/wave_spectra.h"

namespace korva {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void set_name(SeaStateSlot& slot, std::string_view name) {
  // Blanks first, so no tail of a longer earlier name survives; longer names are cut and no
  // terminator is stored.
  slot.type_name.fill(' ');
  std::copy_n(name.data(), std::min(name.size(), kTypeNameLength), slot.type_name.data());
}

double fourth_power(double x) {
  const double x2 = x * x;
  return x2 * x2;
}

}  // namespace

// The denominator grows with gamma and is positive from gamma = 0 up; gamma = 1 gives 0.0624 /
// 0.1998, about 0.312.
double jonswap_level(double gamma) {
  return 0.0624 / (0.230 + 0.0336 * gamma - 0.185 / (1.9 + gamma));
}

void set_sea_state_options(std::int32_t count, std::int32_t mode) {
  wave_spectra().options = SeaStateOptions{count, mode};
}

void set_jonswap_spectrum(double hs, double tp, double g, double gamma, std::int32_t slot) {
  SeaStateSlot& s = sea_state_slot(slot);
  s.hs = hs;
  s.tp = tp;
  s.hs2 = hs * hs;
  s.omega_p = kTwoPi / tp;
  s.omega_p4 = fourth_power(s.omega_p);
  s.g = g;
  s.alpha_j = jonswap_level(gamma);
  s.gamma = gamma;
  s.sigma_a = 0.07;
  s.sigma_b = 0.09;
  set_name(s, kJonswapName);
  print_spectrum_summary(slot);
}

void set_tma_spectrum(double hs, double tp, double g, double gamma, double depth,
                      std::int32_t slot) {
  // Must run first: it names the slot JONSWAP, which the last line here replaces.
  set_jonswap_spectrum(hs, tp, g, gamma, slot);
  SeaStateSlot& s = sea_state_slot(slot);
  s.depth = depth;
  set_name(s, kTmaName);
}

void set_pm_spectrum(double hs, double tp, double g, std::int32_t slot) {
  SeaStateSlot& s = sea_state_slot(slot);
  s.hs = hs;
  s.tp = tp;
  s.omega_p = kTwoPi / tp;
  s.g = g;
  // Hs = 4, Tp = 10, g = 9.81 give omega_p of 0.628 and a level of about 0.0081.
  s.alpha_pm = 5.0 * fourth_power(s.omega_p) * (hs * hs) / (16.0 * (g * g));
  set_name(s, kPiersonMoskowitzName);
}

std::string_view spectrum_type_name() { return slot_spectrum_type_name(1); }

std::string_view slot_spectrum_type_name(std::int32_t slot) {
  return type_name_view(sea_state_slot(slot).type_name);
}

std::int32_t spectrum_count() { return wave_spectra().options.spectrum_count; }

std::int32_t directional_mode() { return wave_spectra().options.directional_mode; }

double slot_wave_height(std::int32_t slot) { return sea_state_slot(slot).hs; }

double slot_peak_period(std::int32_t slot) { return sea_state_slot(slot).tp; }

double slot_peak_frequency(std::int32_t slot) { return sea_state_slot(slot).omega_p; }

}  // namespace korva
