/*
 * Prints the stored parameters of a slot next to a wave height recomputed from its spectrum.
 * print_spectrum_summary picks the block from the slot's type name; each block first integrates
 * the zeroth moment, which overwrites the shared moment control, and then writes its lines through
 * line and value_line.
 */
#include "engine/seastate/spectrum_summary.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/wave_spectra.h"

namespace korva {

namespace {

constexpr std::string_view kHyphens = "-------------------------------------";
constexpr std::size_t kLabelWidth = 12;
// One wider than in the other blocks because "depth (metre)" has 13 characters while "Tp
// (seconds)" has 12.
constexpr std::size_t kTmaLabelWidth = 13;

void line(std::string_view text) { print_free(FreeLine().text(text)); }

void value_line(std::string_view label, std::size_t width, double value) {
  print_free(FreeLine().text(padded(label, width)).real(value));
}

// Follows the slot's type name, not the block being printed. The frequency window and the finite
// upper limit of the integral can make the result differ from the stored Hs.
double estimated_hs(std::int32_t slot) { return 4.0 * std::sqrt(spectral_moment(0, slot)); }

}  // namespace

void print_spectrum_summary(std::int32_t slot) {
  switch (spectrum_kind(sea_state_slot(slot))) {
    case SpectrumKind::kPiersonMoskowitz:
      print_pm_summary(slot);
      break;
    case SpectrumKind::kJonswap:
      print_jonswap_summary(slot);
      break;
    case SpectrumKind::kTma:
      print_tma_summary(slot);
      break;
    // The two-peak types end here too and print nothing.
    default:
      break;
  }
}

void print_jonswap_summary(std::int32_t slot) {
  const double estimate = estimated_hs(slot);
  const SeaStateSlot& s = sea_state_slot(slot);
  line("");
  line(kHyphens);
  line("JONSWAP spectrum");
  value_line("Hs (metre)", kLabelWidth, s.hs);
  value_line("Tp (seconds)", kLabelWidth, s.tp);
  value_line("gamma", kLabelWidth, s.gamma);
  // The tau labels show the slot's sigma_a and sigma_b, the peak widths used up to omega_p and
  // above it.
  value_line("tau_a", kLabelWidth, s.sigma_a);
  value_line("tau_b", kLabelWidth, s.sigma_b);
  value_line("alpha", kLabelWidth, s.alpha_j);
  value_line("Est. Hs", kLabelWidth, estimate);
  line(kHyphens);
}

void print_tma_summary(std::int32_t slot) {
  const double estimate = estimated_hs(slot);
  const SeaStateSlot& s = sea_state_slot(slot);
  line("");
  line(kHyphens);
  line("TMA spectrum ");
  value_line("Hs (metre)", kTmaLabelWidth, s.hs);
  value_line("Tp (seconds)", kTmaLabelWidth, s.tp);
  value_line("gamma", kTmaLabelWidth, s.gamma);
  value_line("depth (metre)", kTmaLabelWidth, s.depth);
  value_line("tau_a", kTmaLabelWidth, s.sigma_a);
  value_line("tau_b", kTmaLabelWidth, s.sigma_b);
  value_line("alpha", kTmaLabelWidth, s.alpha_j);
  value_line("Est. Hs", kTmaLabelWidth, estimate);
  line(kHyphens);
}

void print_pm_summary(std::int32_t slot) {
  const double estimate = estimated_hs(slot);
  const SeaStateSlot& s = sea_state_slot(slot);
  line("");
  line(kHyphens);
  line("Pierson-Moskowitz spectrum");
  value_line("Hs (metre)", kLabelWidth, s.hs);
  value_line("Tp (seconds)", kLabelWidth, s.tp);
  value_line("alpha", kLabelWidth, s.alpha_pm);
  value_line("Est. Hs", kLabelWidth, estimate);
  line(kHyphens);
}

}  // namespace korva
