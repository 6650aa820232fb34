/*
 * Stores how wave energy is spread over direction in two slots and evaluates it. The set-ups fill
 * a slot's parameters, name and kind; the evaluators pick a formula by comparing the stored name,
 * so a set-up has to come before a density is asked for. The direction-only types read the slot's
 * common theta0, while swell, windsea and Ewans read the theta0 in their own parameter block.
 * SpreadingEvaluator copies a slot and resolves its name once, using the same small formula
 * functions. The Ewans set-ups read the sea-state slot of the same index, and the Torsethaugen
 * ones write it.
 */
#include "engine/seastate/directional_spreading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/numeric.h"
#include "engine/foundation/process_exit.h"
#include "engine/seastate/torsethaugen2004_constants.h"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kLongCrestedWidth = 1e-4;

// x^n by repeated squaring, as an integer power is evaluated (1/x^|n| for
// negative n).
double integer_power(double x, std::int64_t n) {
  const bool negative = n < 0;
  std::uint64_t m = negative ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
  double result = 1.0;
  double base = x;
  // Takes the bits of m from the lowest up while base runs through x, x^2, x^4 and so on. For n =
  // 10 (binary 1010) the result picks up x^2 and then x^8, giving x^10; n = 0 skips the loop and
  // gives 1.
  while (m != 0) {
    if ((m & 1U) != 0) result *= base;
    m >>= 1U;
    // No squaring after the last bit: that value would not be used and could overflow for nothing.
    if (m != 0) base *= base;
  }
  return negative ? 1.0 / result : result;
}

// The formulas, shared by the literal evaluators and the resolved one so
// that both give the same bits.  d = theta - theta0.
double cos2s_value(double c, std::int64_t two_s, double d) {
  // d is used as it comes, so a theta one full turn away from theta0 gives 0 even though it is the
  // same direction.
  if (std::abs(d) > kHalfPi) return 0.0;
  return c * integer_power(std::cos(d), two_s);
}

// Needs no wrapping of d: a full turn only flips the sign of cos(d/2), and the even exponent two_s
// removes the sign.
double cos2s_theta2_value(double c, std::int64_t two_s, double d) {
  return c * integer_power(std::cos(0.5 * d), two_s);
}

double long_crested_value(double d) { return std::abs(d) < kLongCrestedWidth ? 1.0 : 0.0; }

double swell_value(double rho, double d) {
  // Integrates to 1 over a full turn for |rho| < 1. With rho = 0 it is the uniform 1/(2 pi); with
  // rho = 0.5 and d = 0 it is 0.75 / (2 pi 0.25), about 0.477. rho = 1 at d = 0 would be 0/0.
  return (1.0 - rho * rho) / (kTwoPi * (1.0 - 2.0 * rho * std::cos(d) + rho * rho));
}

// s is real here, so std::pow is used and cos(d/2) must not be negative: a negative base with a
// non-integer exponent gives NaN. |d| <= pi meets this.
double half_angle_value(double norm, double s, double d) {
  return norm * std::pow(std::cos(0.5 * d), 2.0 * s);
}

// Brought once into (-pi, pi].
double wrapped_once(double d) {
  // A single turn is added or taken off, which is enough for d in (-3 pi, 3 pi]. For example d =
  // 3.5 becomes about -2.783, and d = -pi becomes pi.
  if (d <= -kPi) return d + kTwoPi;
  if (d > kPi) return d - kTwoPi;
  return d;
}

double swell_parameter(const SwellParameters& p, double omega) {
  const double x = omega / p.omega_p;
  // Both branches give rho0 at the peak, so rho is continuous there and falls off on either side:
  // about 0.216 rho0 at half the peak frequency and 0.785 rho0 at twice it.
  return x <= 1.0 ? p.rho0 * std::pow(x, 2.21) : p.rho0 * std::pow(x, -0.35);
}

double windsea_exponent(const WindseaParameters& p, double omega) {
  const double x = omega / p.omega_p;
  // Also continuous at the peak, where s = s0. Below it the exponent drops fast: x = 0.5 gives
  // s0/32, a much broader distribution.
  return x <= 1.0 ? p.s0 * integer_power(x, 5) : p.s0 * std::pow(x, -0.9);
}

double ewans_exponent(const EwansParameters& p, double omega) {
  const double x = omega / p.omega_p;
  // The branches do not meet at the peak: s nears 15.5 from below, while x = 1 itself takes the
  // second branch and gives 13.1.
  const double s = x < 1.0 ? 15.5 * std::pow(x, 9.47) : 13.1 * std::pow(x, -1.94);
  // The floor acts far from the peak: x = 0.5 gives s of about 0.022, raised to 0.5. The argument
  // order matters too, since std::max returns its first argument when the second is NaN.
  return std::max(0.5, s);
}

// Widened before doubling, so that a large s cannot overflow 32 bits.
std::int64_t twice(std::int32_t s) { return 2 * static_cast<std::int64_t>(s); }

void set_name(SpreadingSlot& slot, std::string_view name) {
  copy_padded(name, slot.type_name.data(), slot.type_name.size());
}

// s!/(sqrt(pi) Gamma(s + 1/2)): the normalisation of cos^(2s) over
// [-pi/2, pi/2].
double cos2s_normalisation(std::int32_t s) {
  // For s = 1 this is 1 / (sqrt(pi) Gamma(3/2)) = 2/pi, the inverse of the integral of cos^2 over
  // the half turn. s must not be negative; the set-ups test that before calling.
  return factorial(s) / (kSqrtPi * gamma_half_integer(s));
}

void copy_name(const TypeName& name, std::span<char> text) {
  const std::size_t shown = std::min(text.size(), name.size());
  std::copy_n(name.begin(), shown, text.begin());
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(shown), text.end(), ' ');
}

void set_ewans_common(SpreadingSlot& slot, double theta0, std::int32_t index) {
  slot.kind = kFrequencyDependent;
  // omega_p is copied, not referenced, so the sea-state slot has to be set up first; a later
  // change there does not reach this slot until an Ewans set-up runs again.
  slot.ewans = {sea_state_slot(index).omega_p, theta0, theta0 - kPi, theta0 + kPi};
}

void set_direction_range(SpreadingSlot& slot, double theta0, double half_width) {
  slot.theta0 = theta0;
  slot.lower_limit = theta0 - half_width;
  slot.upper_limit = theta0 + half_width;
}

// The two-peak sea-state set-ups shared by both by-name forms.
bool set_two_peak_sea_state(double hs, double tp, std::string_view name,
                            std::int32_t slot) {
  const bool is_2004 = equal_ignoring_trailing(name, "torsethaugen-2004");
  // The name is tested before the sea-state slot is looked up, so an unknown name changes nothing.
  // The names are matched in lower case but stored in upper case.
  if (!is_2004 && !equal_ignoring_trailing(name, "torsethaugen")) return false;
  SeaStateSlot& sea = sea_state_slot(slot);
  copy_padded(is_2004 ? "TORSETHAUGEN-2004" : "TORSETHAUGEN", sea.type_name.data(),
              sea.type_name.size());
  sea.hs = hs;
  sea.tp = tp;
  // tp must not be zero. For example tp = 10 s gives about 0.628 rad/s.
  sea.omega_p = kTwoPi / tp;
  // Overwrites constants that were changed earlier, so adjustments to them have to follow this
  // set-up.
  if (is_2004) torsethaugen2004_constants() = kTorsethaugen2004Defaults;
  return true;
}

}  // namespace

DirectionalSpreading& directional_spreading() {
  // Built on the first call, so it is usable from other static initialisers. Only that
  // construction is synchronised by the language; later reads and writes are not.
  static DirectionalSpreading state;
  return state;
}

SpreadingSlot& spreading_slot(std::int32_t slot) {
  if (slot < 1 || slot > kSlotCount) {
    stop_with_error("Spreading slot " + std::to_string(slot) +
                    " does not exist (slots are 1 and 2)");
  }
  return directional_spreading().slots[static_cast<std::size_t>(slot - 1)];
}

void reset_directional_spreading_for_testing() { directional_spreading() = {}; }

bool spreading_type_is(const SpreadingSlot& slot, std::string_view name) {
  return equal_ignoring_trailing(type_name_view(slot.type_name), name);
}

// ---- Set-ups ----

void set_cos2s_spreading(double theta0, std::int32_t s, std::int32_t slot) {
  SpreadingSlot& d = spreading_slot(slot);
  d.s = s;
  if (s >= 0) d.c = cos2s_normalisation(s);
  set_direction_range(d, theta0, kHalfPi);
  set_name(d, "COS2S");
  d.kind = kDirectionOnly;
}

void set_cos2s_theta2_spreading(double theta0, std::int32_t s, std::int32_t slot) {
  SpreadingSlot& d = spreading_slot(slot);
  d.s = s;
  // Using d/2 stretches the same curve to twice the width and doubles its integral, so half the
  // constant brings it back to 1. For s = 1 that is 1/pi.
  if (s >= 0) d.c = 0.5 * cos2s_normalisation(s);
  set_direction_range(d, theta0, kPi);
  set_name(d, "COS2S-THETA2");
  d.kind = kDirectionOnly;
}

void set_long_crested(double theta0, std::int32_t slot) {
  SpreadingSlot& d = spreading_slot(slot);
  d.kind = kDirectionOnly;
  d.theta0 = theta0;
  set_name(d, "LONG-CRESTED");
}

void set_ewans_spreading(double theta0, std::int32_t slot) {
  SpreadingSlot& d = spreading_slot(slot);
  set_ewans_common(d, theta0, slot);
  set_name(d, "EWANS");
  d.sector_lower = theta0 - kPi;
  d.sector_upper = theta0 + kPi;
  set_direction_range(d, theta0, kPi);
}

void set_ewans_sector_spreading(double theta0, double sector_lower, double sector_upper,
                                std::int32_t slot) {
  SpreadingSlot& d = spreading_slot(slot);
  set_ewans_common(d, theta0, slot);
  d.sector_lower = sector_lower;
  d.sector_upper = sector_upper;
  set_name(d, "EWANS-SECTOR");
  // The comparisons are strict, so a sector of exactly theta0 -/+ pi is accepted. The Ewans
  // formulas below read omega_p and theta0 but not the sector.
  if (theta0 - kPi > sector_lower || sector_upper > theta0 + kPi) {
    print_error("EWANS-SECTOR: Wrong definition of wave sector");
    engine_exit(kFatalExitStatus);
  }
  set_direction_range(d, theta0, kPi);
}

void set_sea_component_with_direction(double first, double second, double third,
                                      std::string_view name, std::int32_t slot) {
  if (equal_ignoring_trailing(name, "swell")) {
    SpreadingSlot& d = spreading_slot(slot);
    d.kind = kFrequencyDependent;
    d.swell = {first, second, third};
    set_name(d, "SWELL");
  } else if (equal_ignoring_trailing(name, "windsea")) {
    SpreadingSlot& d = spreading_slot(slot);
    d.kind = kFrequencyDependent;
    d.windsea = {first, second, third};
    set_name(d, "WINDSEA");
  } else if (equal_ignoring_trailing(name, "torsethaugen")) {
    // Only the plain name gets here; "torsethaugen-2004" is a different name to the test above and
    // writes nothing through this function.
    set_two_peak_sea_state(first, second, name, slot);
  }
}

void set_sea_component_by_name(double first, double second, std::string_view name,
                               std::int32_t slot) {
  if (equal_ignoring_trailing(name, "swell")) {
    SpreadingSlot& d = spreading_slot(slot);
    d.kind = kFrequencyDependent;
    // Assigned field by field, because a braced assignment of two values would set theta0 back to
    // zero.
    d.swell.rho0 = first;
    d.swell.omega_p = second;
    set_name(d, "SWELL");
  } else if (equal_ignoring_trailing(name, "windsea")) {
    SpreadingSlot& d = spreading_slot(slot);
    d.kind = kFrequencyDependent;
    d.windsea.s0 = first;
    d.windsea.omega_p = second;
    set_name(d, "WINDSEA");
  } else {
    // Unknown names end here as well; the helper returns false for them and the result is dropped.
    set_two_peak_sea_state(first, second, name, slot);
  }
}

// ---- Evaluators ----

double slot_spreading_density(double theta, std::int32_t slot) {
  const SpreadingSlot& d = spreading_slot(slot);
  // The common theta0 is right for the three direction-only types handled here; the
  // frequency-dependent ones take theirs from their own parameters.
  const double delta = theta - d.theta0;
  if (spreading_type_is(d, "COS2S")) return cos2s_value(d.c, twice(d.s), delta);
  if (spreading_type_is(d, "COS2S-THETA2")) return cos2s_theta2_value(d.c, twice(d.s), delta);
  if (spreading_type_is(d, "LONG-CRESTED")) return long_crested_value(delta);
  print_error("Spreading spectrum D(theta) not defined.");
  return 0.0;
}

double spreading_density(double theta) { return slot_spreading_density(theta, 1); }

double slot_spreading_density_freq(double omega, double theta, std::int32_t slot) {
  const SpreadingSlot& d = spreading_slot(slot);
  if (spreading_type_is(d, "SWELL")) return swell_spreading_density(omega, theta, slot);
  if (spreading_type_is(d, "WINDSEA")) return windsea_spreading_density(omega, theta, slot);
  if (spreading_type_is(d, "EWANS") || spreading_type_is(d, "EWANS-SECTOR")) {
    return ewans_spreading_density(omega, theta, slot);
  }
  print_error("Spreading spectrum D(w,theta) not defined.");
  return 0.0;
}

double spreading_density_freq(double omega, double theta) {
  return slot_spreading_density_freq(omega, theta, 1);
}

double swell_spreading_parameter(double omega, std::int32_t slot) {
  return swell_parameter(spreading_slot(slot).swell, omega);
}

double windsea_spreading_exponent(double omega, std::int32_t slot) {
  return windsea_exponent(spreading_slot(slot).windsea, omega);
}

double ewans_spreading_exponent(double omega, std::int32_t slot) {
  return ewans_exponent(spreading_slot(slot).ewans, omega);
}

double ewans_exponent_of(const EwansParameters& parameters, double omega) {
  return ewans_exponent(parameters, omega);
}

double half_angle_normalisation(double s) {
  // For s = 0.5 this gives 0.25, the inverse of the integral of cos(d/2) over [-pi, pi], which is
  // 4.
  return gamma_function(1.0 + s) / (2.0 * kSqrtPi * gamma_function(0.5 + s));
}

double swell_spreading_density(double omega, double theta, std::int32_t slot) {
  const SwellParameters& p = spreading_slot(slot).swell;
  return swell_value(swell_parameter(p, omega), theta - p.theta0);
}

double windsea_spreading_density(double omega, double theta, std::int32_t slot) {
  const WindseaParameters& p = spreading_slot(slot).windsea;
  const double s = windsea_exponent(p, omega);
  // The wrap keeps cos(d/2) from going negative for a theta up to a turn and a half from theta0,
  // as the real power needs.
  return half_angle_value(half_angle_normalisation(s), s, wrapped_once(theta - p.theta0));
}

double ewans_spreading_density(double omega, double theta, std::int32_t slot) {
  const EwansParameters& p = spreading_slot(slot).ewans;
  const double s = ewans_exponent(p, omega);
  // Without a wrap, theta has to lie within theta0 -/+ pi.
  return half_angle_value(half_angle_normalisation(s), s, theta - p.theta0);
}

// ---- Resolved evaluator ----

SpreadingEvaluator::SpreadingEvaluator(const SpreadingSlot& slot) : slot_(slot) {
  two_s_ = twice(slot.s);
  // The kind decides which names are tried, just as it decides which literal form a caller uses. A
  // kind and name that do not belong together therefore stay unresolved, as does a slot that was
  // never set up.
  if (slot.kind == kDirectionOnly) {
    if (spreading_type_is(slot, "COS2S")) {
      type_ = Type::cos2s;
    } else if (spreading_type_is(slot, "COS2S-THETA2")) {
      type_ = Type::cos2s_theta2;
    } else if (spreading_type_is(slot, "LONG-CRESTED")) {
      type_ = Type::long_crested;
    }
  } else if (spreading_type_is(slot, "SWELL")) {
    type_ = Type::swell;
  } else if (spreading_type_is(slot, "WINDSEA")) {
    type_ = Type::windsea;
  } else if (spreading_type_is(slot, "EWANS") || spreading_type_is(slot, "EWANS-SECTOR")) {
    type_ = Type::ewans;
  }
}

void SpreadingEvaluator::set_frequency(double omega) {
  // Has to run before the first evaluation of a frequency-dependent type and again for each new
  // omega. Until then rho_ = 0 would give the uniform 1/(2 pi), and norm_ = 0 would give 0.
  switch (type_) {
    case Type::swell:
      rho_ = swell_parameter(slot_.swell, omega);
      break;
    case Type::windsea:
      s_ = windsea_exponent(slot_.windsea, omega);
      norm_ = half_angle_normalisation(s_);
      break;
    case Type::ewans:
      s_ = ewans_exponent(slot_.ewans, omega);
      norm_ = half_angle_normalisation(s_);
      break;
    default:
      break;
  }
}

double SpreadingEvaluator::operator()(double theta) const {
  switch (type_) {
    case Type::cos2s:
      return cos2s_value(slot_.c, two_s_, theta - slot_.theta0);
    case Type::cos2s_theta2:
      return cos2s_theta2_value(slot_.c, two_s_, theta - slot_.theta0);
    case Type::long_crested:
      return long_crested_value(theta - slot_.theta0);
    case Type::swell:
      return swell_value(rho_, theta - slot_.swell.theta0);
    case Type::windsea:
      return half_angle_value(norm_, s_, wrapped_once(theta - slot_.windsea.theta0));
    case Type::ewans:
      return half_angle_value(norm_, s_, theta - slot_.ewans.theta0);
    // Gives 0 silently, whereas the literal forms print an error; callers check resolved() first.
    case Type::unresolved:
      break;
  }
  return 0.0;
}

void normalise_cos2s(std::int32_t slot) {
  SpreadingSlot& d = spreading_slot(slot);
  // Fits a "COS2S" slot: for "COS2S-THETA2" the set-up stores half this value.
  d.c = cos2s_normalisation(d.s);
}

bool in_cos2s_sector(double theta, std::int32_t slot) {
  // Includes both ends and does not wrap, matching the cut-off in cos2s_value.
  return std::abs(theta - spreading_slot(slot).theta0) <= kHalfPi;
}

// ---- Accessors ----

void spreading_type_name(std::span<char> text) { slot_spreading_type_name(text, 1); }

void slot_spreading_type_name(std::span<char> text, std::int32_t slot) {
  copy_name(spreading_slot(slot).type_name, text);
}

TypeName spreading_type_of_slot(std::int32_t slot) { return spreading_slot(slot).type_name; }

std::int32_t spreading_kind() { return slot_spreading_kind(1); }

std::int32_t slot_spreading_kind(std::int32_t slot) { return spreading_slot(slot).kind; }

// These read the common fields, which swell and windsea set-ups leave alone, so after one of those
// they still show an earlier set-up's values or zero.
double mean_wave_direction() { return spreading_slot(1).theta0; }
double spreading_lower_limit() { return spreading_slot(1).lower_limit; }
double spreading_upper_limit() { return spreading_slot(1).upper_limit; }
double sector_lower_limit() { return spreading_slot(1).sector_lower; }
double sector_upper_limit() { return spreading_slot(1).sector_upper; }

bool is_long_crested() { return spreading_type_is(spreading_slot(1), "LONG-CRESTED"); }
// Also true for a slot that has not been set up.
bool is_short_crested() { return !is_long_crested(); }

}  // namespace korva
