// Process state of the spectra component: the two sea-state slots, the
// options, the frequency window and the moment control.  They live as long
// as the library is loaded, start at zero, and are set up again by every
// analysis; nothing is reset between analyses (fields a set-up does not
// write keep what an earlier one left).  One owner, reached through
// `wave_spectra()`; tests alone may reset it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korva {

// Length of a spectrum or spreading type name.
inline constexpr std::size_t kTypeNameLength = 20;

// A blank-padded type name; a never-set name is 20 NUL characters, which
// equals no type name.
using TypeName = std::array<char, kTypeNameLength>;

// The view of a type name (all 20 characters).
inline std::string_view type_name_view(const TypeName& name) { return {name.data(), name.size()}; }

// The spectral parameters of one sea-state component (SI units, rad/s).
struct SeaStateSlot {
  TypeName type_name{};   // "Pierson-Moskowitz", "JONSWAP", "TMA", ...
  double hs = 0.0;        // significant wave height, m
  double tp = 0.0;        // peak period, s
  double hs2 = 0.0;       // Hs^2, m^2
  double omega_p = 0.0;   // peak frequency 2 pi / Tp, rad/s
  double omega_p4 = 0.0;  // omega_p^4
  double g = 0.0;         // gravity, m/s^2
  double alpha_pm = 0.0;  // Pierson-Moskowitz level
  double alpha_j = 0.0;   // JONSWAP level
  double gamma = 0.0;     // peak enhancement factor
  double sigma_a = 0.0;   // peak width for omega <= omega_p
  double sigma_b = 0.0;   // peak width for omega > omega_p
  double depth = 0.0;     // water depth of the TMA type, m
};

// Number of slots in use (1 or 2) and the directional mode (1: one
// direction per frequency; 2: frequency-direction grid).
struct SeaStateOptions {
  std::int32_t spectrum_count = 0;
  std::int32_t directional_mode = 0;
};

// Band [omega_lo, omega_hi] where the window factor is 1, with raised-cosine
// tapers of widths delta_lo below and delta_hi above (rad/s).
struct FrequencyWindow {
  double omega_lo = 0.0;
  double omega_hi = 0.0;
  double delta_lo = 0.0;
  double delta_hi = 0.0;
};

// Power of omega and slot of the moment integrand, set before every
// integration and kept afterwards.
struct MomentControl {
  std::int32_t power = 0;
  std::int32_t slot = 0;
};

inline constexpr std::int32_t kSlotCount = 2;

struct WaveSpectra {
  std::array<SeaStateSlot, kSlotCount> slots{};  // slot s at slots[s - 1]
  SeaStateOptions options{};
  FrequencyWindow window{};
  MomentControl moment_control{};
};

// The process's spectra state.
WaveSpectra& wave_spectra();

// Slot 1 or 2 of the process state.  Any other index stops the run with an
// error line (status 1) instead of reaching outside the two slots.
SeaStateSlot& sea_state_slot(std::int32_t slot);

// Tests only: every field back to its load-time zero.
void reset_wave_spectra_for_testing();

}  // namespace korva
