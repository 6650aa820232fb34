// Directional spreading of the two sea-state slots: the function D that
// distributes a slot's wave energy over the wave direction theta (rad),
// either of direction alone, D(theta), or of frequency and direction,
// D(omega, theta).
//
// Types (20-character names, compared case-sensitively with trailing blanks
// ignored) and their kinds:
//   "COS2S"         C cos^(2s)(d), 0 for |d| > pi/2           kind 1
//   "COS2S-THETA2"  C cos^(2s)(d/2)                           kind 1
//   "LONG-CRESTED"  1 for |d| < 1e-4, else 0 (no density)     kind 1
//   "SWELL"         Poisson kernel in rho(omega)              kind 2
//   "WINDSEA"       cos^(2s(omega))(d/2), d wrapped once      kind 2
//   "EWANS", "EWANS-SECTOR"  cos^(2s(omega))(d/2), no wrap    kind 2
// with d = theta - theta0.  Each set-up writes only its own fields; the
// others keep what an earlier set-up of the slot left.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/seastate/wave_spectra.h"

namespace korva {

// Kind of a spreading slot.
enum SpreadingKind : std::int32_t {
  kSpreadingNotSet = 0,
  kDirectionOnly = 1,        // D(theta)
  kFrequencyDependent = 2,   // D(omega, theta)
};

// Ewans parameters: peak frequency (rad/s), theta0, theta0 - pi, theta0 + pi.
struct EwansParameters {
  double omega_p = 0.0;
  double theta0 = 0.0;
  double lower = 0.0;
  double upper = 0.0;
};

// Windsea parameters: fit parameter s0, peak frequency (rad/s), theta0.
struct WindseaParameters {
  double s0 = 0.0;
  double omega_p = 0.0;
  double theta0 = 0.0;
};

// Swell parameters: fit parameter rho0, peak frequency (rad/s), theta0.
struct SwellParameters {
  double rho0 = 0.0;
  double omega_p = 0.0;
  double theta0 = 0.0;
};

// The spreading function of one slot.  All zero (the name too: 20 NULs,
// equal to no type name) until a set-up writes it.
struct SpreadingSlot {
  TypeName type_name{};
  std::int32_t kind = kSpreadingNotSet;
  double c = 0.0;            // normalisation of the cos-2s types
  double theta0 = 0.0;       // mean direction of the direction-only types, rad
  double lower_limit = 0.0;  // direction range of the distribution, rad
  double upper_limit = 0.0;
  std::int32_t s = 0;        // exponent of the cos-2s types
  EwansParameters ewans{};
  WindseaParameters windsea{};
  SwellParameters swell{};
  double sector_lower = 0.0;  // sector of the Ewans types, rad
  double sector_upper = 0.0;
};

struct DirectionalSpreading {
  std::array<SpreadingSlot, kSlotCount> slots{};  // slot s at slots[s - 1]
};

// The process's spreading state.  Process state: it lives as long as the
// library is loaded because the random directions and the amplitude
// functions read what the analysis set up; every analysis sets up slot 1
// again and nothing is reset in between.
DirectionalSpreading& directional_spreading();

// Slot 1 or 2; any other index stops the run (status 1) with an error line.
SpreadingSlot& spreading_slot(std::int32_t slot);

// Tests only: both slots back to their load-time zero.
void reset_directional_spreading_for_testing();

// ---- Set-ups (directions in rad) ----

// "COS2S": s, theta0, C = s!/(sqrt(pi) Gamma(s + 1/2)) when s >= 0 (a
// negative s keeps the earlier C), limits theta0 -/+ pi/2, kind 1.
void set_cos2s_spreading(double theta0, std::int32_t s, std::int32_t slot);
// "COS2S-THETA2": as "COS2S" with half that C and limits theta0 -/+ pi.
void set_cos2s_theta2_spreading(double theta0, std::int32_t s, std::int32_t slot);
// "LONG-CRESTED": kind 1 and theta0; C, s and the limits are not written.
void set_long_crested(double theta0, std::int32_t slot);
// "EWANS": kind 2, the Ewans parameters with omega_p of the sea-state slot
// of the same index as it is now, sector and limits theta0 -/+ pi.
void set_ewans_spreading(double theta0, std::int32_t slot);
// "EWANS-SECTOR": as "EWANS" with the sector (lo, hi).  A sector reaching
// below theta0 - pi or above theta0 + pi prints "EWANS-SECTOR: Wrong
// definition of wave sector" and stops (status 1); lo < hi is not tested.
void set_ewans_sector_spreading(double theta0, double sector_lower, double sector_upper,
                                std::int32_t slot);
// By a lower-case name: "swell" (rho0 = first, omega_p = second, theta0 =
// third), "windsea" (s0, omega_p, theta0), "torsethaugen" (the sea-state
// slot: "TORSETHAUGEN", Hs = first, Tp = second, omega_p = 2 pi / Tp; the
// third value is not used); any other name writes nothing.  The swell and
// windsea set-ups write neither the common theta0 nor the limits.
void set_sea_component_with_direction(double first, double second, double third,
                                      std::string_view name, std::int32_t slot);
// As above without a direction (the swell or windsea theta0 keeps its
// value), and also "torsethaugen-2004": the sea-state slot gets
// "TORSETHAUGEN-2004", Hs, Tp, omega_p, and the ten 2004 model constants
// their default values.
void set_sea_component_by_name(double first, double second, std::string_view name,
                               std::int32_t slot);

// ---- Evaluators (rad, rad/s) ----

// D(theta) of slot 1 / of a slot, for "COS2S", "COS2S-THETA2" and
// "LONG-CRESTED"; any other name prints "Spreading spectrum D(theta) not
// defined." and gives 0.
double spreading_density(double theta);
double slot_spreading_density(double theta, std::int32_t slot);
// D(omega, theta) of slot 1 / of a slot, for "SWELL", "WINDSEA", "EWANS" and
// "EWANS-SECTOR"; any other name prints "Spreading spectrum D(w,theta) not
// defined." and gives 0.
double spreading_density_freq(double omega, double theta);
double slot_spreading_density_freq(double omega, double theta, std::int32_t slot);
// One type's formula with the slot's parameters, whatever the slot's name.
double swell_spreading_density(double omega, double theta, std::int32_t slot);
double windsea_spreading_density(double omega, double theta, std::int32_t slot);
double ewans_spreading_density(double omega, double theta, std::int32_t slot);
// rho(omega) of the swell type; s(omega) of the windsea and Ewans types.
double swell_spreading_parameter(double omega, std::int32_t slot);
double windsea_spreading_exponent(double omega, std::int32_t slot);
double ewans_spreading_exponent(double omega, std::int32_t slot);
// s(omega) of given Ewans parameters (the formula behind the one above).
double ewans_exponent_of(const EwansParameters& parameters, double omega);
// Gamma(1 + s) / (2 sqrt(pi) Gamma(1/2 + s)): the normalisation of
// cos^(2s)(d/2) over d in [-pi, pi] (real s > -1/2).
double half_angle_normalisation(double s);
// Recomputes C = s!/(sqrt(pi) Gamma(s + 1/2)) from the slot's s (no test).
void normalise_cos2s(std::int32_t slot);
// |theta - theta0| <= pi/2 for the slot's theta0.
bool in_cos2s_sector(double theta, std::int32_t slot);

// ---- Accessors ----

// Slot 1's / a slot's name copied into `text`, cut or blank-padded.
void spreading_type_name(std::span<char> text);
void slot_spreading_type_name(std::span<char> text, std::int32_t slot);
// A slot's 20-character name.
TypeName spreading_type_of_slot(std::int32_t slot);
std::int32_t spreading_kind();
std::int32_t slot_spreading_kind(std::int32_t slot);
// theta0 and the direction limits of slot 1 (rad).
double mean_wave_direction();
double spreading_lower_limit();
double spreading_upper_limit();
// The sector limits of slot 1 (rad).
double sector_lower_limit();
double sector_upper_limit();
// Slot 1 named "LONG-CRESTED" / not.
bool is_long_crested();
bool is_short_crested();

// A slot's density resolved once for many evaluations (the random
// directions integrate it thousands of times per frequency): the name is
// looked up at construction and the per-frequency constants (s, rho and the
// normalisation) once per `set_frequency`.  Its values are bitwise those of
// slot_spreading_density (kind 1) or slot_spreading_density_freq (any other
// kind) for the slot as it was when resolved.  A name those would not know
// (they print "not defined.") stays unresolved: use the literal forms then.
class SpreadingEvaluator {
 public:
  explicit SpreadingEvaluator(const SpreadingSlot& slot);
  bool resolved() const { return type_ != Type::unresolved; }
  // Sets omega (rad/s) for the frequency-dependent types; no effect on the
  // direction-only ones.
  void set_frequency(double omega);
  // D at theta (rad); resolved evaluators only.
  double operator()(double theta) const;

 private:
  enum class Type { unresolved, cos2s, cos2s_theta2, long_crested, swell, windsea, ewans };
  Type type_ = Type::unresolved;
  SpreadingSlot slot_;
  std::int64_t two_s_ = 0;  // cos-2s types
  double rho_ = 0.0;        // swell at the set frequency
  double s_ = 0.0;          // windsea and Ewans at the set frequency
  double norm_ = 0.0;
};

// True when the slot's name equals `name` (trailing blanks ignored).
bool spreading_type_is(const SpreadingSlot& slot, std::string_view name);

}  // namespace korva
