// Set-ups and accessors of the sea-state slots and options.  The set-ups
// store what the formulas give (no argument is checked; Tp = 0 gives an
// infinite peak frequency); a slot other than 1 or 2 stops the run.
#pragma once

#include <cstdint>
#include <string_view>

namespace korva {

// Type names as the slots hold them.
inline constexpr std::string_view kPiersonMoskowitzName = "Pierson-Moskowitz";
inline constexpr std::string_view kJonswapName = "JONSWAP";
inline constexpr std::string_view kTmaName = "TMA";
inline constexpr std::string_view kTorsethaugenName = "TORSETHAUGEN";
inline constexpr std::string_view kTorsethaugen2004Name = "TORSETHAUGEN-2004";

// JONSWAP level 0.0624 / (0.230 + 0.0336 gamma - 0.185 / (1.9 + gamma)).
double jonswap_level(double gamma);

// Stores the spectrum count (1 or 2 slots) and the directional mode.
void set_sea_state_options(std::int32_t count, std::int32_t mode);

// JONSWAP: Hs (m), Tp (s), g (m/s^2), gamma, slot.  Stores Hs, Tp, Hs^2,
// omega_p = 2 pi / Tp, omega_p^4, g, the level, gamma, widths 0.07/0.09,
// names the slot "JONSWAP", then prints the slot's summary block (its
// Est. Hs uses the frequency window in force at that moment).
void set_jonswap_spectrum(double hs, double tp, double g, double gamma, std::int32_t slot);

// TMA: the JONSWAP set-up (printing the JONSWAP block), then the depth (m)
// and the name "TMA".
void set_tma_spectrum(double hs, double tp, double g, double gamma, double depth,
                      std::int32_t slot);

// Pierson-Moskowitz: Hs, Tp, omega_p, g and the level 5 omega_p^4 Hs^2 /
// (16 g^2); Hs^2 and omega_p^4 stay as they were.  Prints nothing.
void set_pm_spectrum(double hs, double tp, double g, std::int32_t slot);

// The 20-character type name of slot 1 / of the slot (NULs when never set).
// The view stays valid for the process; it shows later set-ups.
std::string_view spectrum_type_name();
std::string_view slot_spectrum_type_name(std::int32_t slot);

// The options (0 before set_sea_state_options).
std::int32_t spectrum_count();
std::int32_t directional_mode();

// Stored Hs (m) and Tp (s) of the slot.
double slot_wave_height(std::int32_t slot);
double slot_peak_period(std::int32_t slot);

// Stored peak frequency omega_p (rad/s) of the slot.
double slot_peak_frequency(std::int32_t slot);

}  // namespace korva
