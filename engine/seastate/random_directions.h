// One random wave direction per frequency, drawn from the directional
// spreading of sea-state slot 1: for frequency i a uniform value u is drawn
// and the direction is where the cumulative distribution F reaches u.
// F(theta) is the adaptive quadrature (tolerance 1e-12) of D from the lower
// end of the distribution; the inversion is Newton's method on F - u with
// the tolerance relaxed tenfold up to 8 times.
//
// Start direction and lower end: the common theta0 and lower limit of the
// slot, except for "SWELL" and "WINDSEA", whose set-ups write neither; they
// start at their own theta0 and integrate from their theta0 - pi (their
// density integrates to 1 over theta0 +/- pi).
//
// A draw consumes exactly skip + nfreq generator values (nfreq when
// skip <= 0), also for a long-crested sea.  The inversion itself draws
// nothing, so it runs when a direction is first read: the values drawn and
// every direction are the same as if all were solved at the draw, and only
// the directions of components that are read (those with energy) cost a
// solve.  What a direction depends on (slot 1, the window's cut-offs, the
// frequency step) is fixed at the draw.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/seastate/directional_spreading.h"

namespace korva {

// Values of the frequency being solved, read by the Newton function and the
// integrand; they keep those of the last solved frequency afterwards.
struct DirectionDrawState {
  double delta_omega = 0.0;  // frequency step of the last draw, rad/s
  double target = 0.0;       // the probability u' being solved
  double omega = 0.0;        // current frequency (written for kind 2 only)
  double f_lo = 0.0;         // sector probabilities of the last
  double f_hi = 0.0;         //   "EWANS-SECTOR" rescaling
};

// The directions of the last draw (rad), element i of frequency i * delta
// omega at [i - 1], with what a deferred inversion needs.  `directions[i]`
// holds a result only where `solved[i]` is 1: read a direction through
// get_component_direction, which inverts it first.
struct RandomDirections {
  std::int32_t count = 0;             // nfreq of the last draw (0 if <= 0)
  std::vector<double> directions;     // at least `count` elements
  std::vector<double> probabilities;  // the drawn u of each frequency
  std::vector<std::uint8_t> solved;   // 1: directions[i] holds the result
};

// The process's direction state has one owner in this module (directions,
// draw state and what the deferred inversions need); these two read it.
// Process state: it lives as long as the library is loaded, because the
// synthesis of every seed of an analysis reads the directions drawn once at
// its set-up; the next analysis draws anew (the arrays keep their storage).
const RandomDirections& random_directions();
const DirectionDrawState& direction_draw_state();

// Tests only: forgets the directions and the draw state.
void reset_random_directions_for_testing();

// Draws the directions of frequencies 1..nfreq (rad/s step delta_omega)
// after discarding `skip` generator values.  Long-crested: every direction
// is the mean direction.
void draw_wave_directions(std::int32_t skip, std::int32_t nfreq, double delta_omega);

// The direction of frequency i (1..nfreq of the last draw), rad; inverts it
// on the first read.  Any other i stops the run (status 1) with an error
// line, never reading outside the directions.  -100 marks a frequency of a
// frequency-dependent type outside the window's cut-offs whose inversion
// failed (it has no energy).
double get_component_direction(std::int32_t i);

// The direction (rad) at which F reaches the probability u at frequency
// omega (rad/s), for slot 1 as it is now, without the long-crested
// shortcut.  Writes the draw state; draws nothing.
double invert_spreading_cdf(double u, double omega);

// The sector probabilities of slot 1 at the current frequency of the draw
// state: F_lo = integral of D from the lower limit to the sector's lower
// end (0 when that end is not above the limit), F_hi = 1 - integral from
// the sector's upper end to the upper limit (1 when not below it).
struct SectorBounds {
  double f_lo = 0.0;
  double f_hi = 1.0;
};
SectorBounds sector_cdf_bounds();

// The Newton function F(theta) - u' and its derivative D(theta) for slot 1
// as it is now and the draw state (theta in rad).
double spreading_cdf_residual(double theta);
double spreading_integrand(double theta);

// Self-test: " Test routine for module RandDir", then for i = 1..7 the
// direction of the probabilities 1e-5, 1e-4, 0.1, 0.5, 0.9, 0.9999, 0.99999
// at omega = i * delta_omega (the stored step), as "Prob = " and "  dir = "
// each followed by a 15-character fixed field with 5 decimals.
void test_random_directions();

}  // namespace korva
