// Irregular-wave generation for all seeds: from one JONSWAP sea state
// (long- or short-crested, linear or second order) the near-bed flow
// velocity u and its time derivative at one point, per seed, on the time
// grid of the point series store.
//
// Random realisations: the first analysis of the process keeps the
// generator's state as the start state.  At set-up the elevation, u and v
// instances each skip phase(1) values and draw one phase per component;
// the directions then skip crest(1) values and draw one per frequency.
// Seed F puts the start state back and redraws the elevation's phases after
// skipping phase(F) values, so a seed's series depend on its phase seed
// alone; the crest seeds of seeds 2 and later are not used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kinematics/point_series.h"
#include "engine/kinematics/random_draw_overlap.h"

namespace korva {

inline constexpr std::size_t kGenerationKeywordLength = 30;
inline constexpr std::string_view kJonswapKeyword = "JONSWAP";
inline constexpr std::string_view kLongCrestedKeyword = "LONG-CRESTED";
inline constexpr std::string_view kCos2sKeyword = "COS-2S-INT";
inline constexpr double kGenerationGravity = 9.81;          // m/s^2
inline constexpr double kLongCrestedThreshold = 100.0;      // n_spreading
// 1.15 rounded to single precision, as the automatic peakedness has it.
inline constexpr double kPeakednessSlope = 1.149999976158142;

// The set-up of the generation, kept between analyses (the time grid lives
// in the point series store).
struct WaveGenerationState {
  double depth = 0.0;  // m
  double hs = 0.0;     // m
  double tp = 0.0;     // s
  double automatic_gamma = 0.0;
  double window_lower = 0.0;  // rad/s
  double window_upper = 0.0;
  double taper_lower = 0.0;
  double taper_upper = 0.0;
  std::string spectrum_keyword = std::string(kGenerationKeywordLength, ' ');
  std::string spreading_keyword = std::string(kGenerationKeywordLength, ' ');
  double mean_direction = 0.0;   // deg
  double direction_lower = 0.0;  // rad
  double direction_upper = 0.0;  // rad
  double direction_step = 0.0;
  std::int32_t phase_skip = 0;
  std::int32_t amplitude_skip = 0;
  std::int32_t stochastic = 0;  // on when bit 0 is set
  KinematicsPoint point;
};
WaveGenerationState& wave_generation_state();

// Tests only: the generation state as at load.
void reset_wave_generation_for_testing();

// What one analysis hands the generation (units as noted).
struct IrregularWaveInput {
  std::int32_t spectrum_type = 1;  // 1 = JONSWAP
  std::int32_t wave_order = 1;     // 2 = second order, anything else linear
  double hs = 0.0;                 // m
  double tp = 0.0;                 // s
  double gamma = 0.0;              // 0 = automatic (then written back)
  double depth = 0.0;              // m
  double reference_height = 0.0;   // above the seabed, m
  double duration = 0.0;           // storm duration, s
  double dt = 0.0;                 // step of the generated series, s
  std::span<const std::int32_t> phase_seeds;  // nseeds values (may be empty when nseeds < 1)
  std::span<const std::int32_t> crest_seeds;  // only the first is used
  std::int32_t nseeds = 0;
  std::int32_t rows = 0;           // n, rows of the output series
  double direction = 90.0;         // deg to the pipe axis, after the direction rule
  double spreading = 100.0;        // n_spreading; >= 100 long-crested
};

// The caller's output arrays: t (n), U and dU/dt (n x nseeds, column-major).
struct KinematicsSeries {
  std::span<double> t;
  std::span<double> u;
  std::span<double> du_dt;
};

// Generates the series of every seed.  Input it cannot compute with (Hs,
// Tp, d, T or dt not positive and finite; gamma, direction or n_spreading
// not finite, gamma or n_spreading negative; a grid of fewer than 4 or more
// than 2^24 samples; seed tables shorter than nseeds; output arrays smaller
// than n and n x nseeds) stops with one
// error line (status 1) before any set-up.  A spectrum type other than 1
// prints "Spectrum not implemented", forgets slot 1 and stops (status 1).
// n > N repeats the N dt periodic series (one warning line); n < 1 writes
// nothing.  `input.gamma` receives the automatic peakedness when it was 0.
void generate_irregular_kinematics(IrregularWaveInput& input, const KinematicsSeries& out);

// The components and frequencies of the elevation instance that the
// generation of `input` will set up (its direction range always gives one
// grid direction: components = frequencies = N / 4); zeros for a grid the
// generation refuses.
RandomDrawCounts generation_draw_counts(const IrregularWaveInput& input);

// ---- The steps, in the order of the set-up ----

// Records the point in the state.
void set_kinematics_point(const KinematicsPoint& point);
// Depth, the sea-state options (1 slot, one direction per frequency), the
// frequency window 0.1 .. sqrt(19.62/Hs) rad/s, tapers 0.01, and the
// JONSWAP sea state (gamma in/out: 0 takes the automatic value and writes it
// back), in this order, so that the summary block printed by the set-up
// estimates Hs within this analysis's window.
// Another keyword prints "Spectrum not implemented" and leaves slot 1
// without a spectrum (zero density).
void select_spectrum(double hs, double tp, std::string_view keyword, double depth,
                     double& gamma);
// "LONG-CRESTED" or "COS-2S-INT" (exponent s) around the direction (deg);
// another keyword prints "Spreading spectrum not implemented".
void select_spreading(double direction, std::string_view keyword, std::int32_t s);
// Stores the skips and switch (the amplitude skip only when the switch's
// bit 0 is set, else 0); with `reseed` puts the start state back and
// reseeds the elevation components.
void set_simulation_seed(std::int32_t phase_skip, std::int32_t amplitude_skip,
                         std::int32_t stochastic, bool reseed = false);
// Start state, amplitude switch, output names ".dummy", focused wave off,
// the three instances on the grid, then the directions after `crest_skip`
// values.  The time grid must be set.
void init_wave_generation(std::int32_t crest_skip);
// One seed: reseed with the phase skip, then the point simulation.
void generate_seed_kinematics(std::int32_t simulation, const KinematicsPoint& point,
                              std::int32_t point_number, std::int32_t phase_skip,
                              std::int32_t amplitude_skip, bool linear_only);

// ---- Pieces of the above on their own ----

// 5 for Tp/sqrt(Hs) <= 3.6, exp(5.75 - 1.149999976158142 r) below 5, else 1.
double automatic_peakedness(double hs, double tp);
// sqrt(19.62 / Hs) of the stored Hs (rad/s).
double window_upper_limit();
// The stored Hs (m) and Tp (s).
struct SeaStateParameters {
  double hs = 0.0;
  double tp = 0.0;
};
SeaStateParameters get_sea_state_parameters();
// The JONSWAP branch alone (gamma absent or 0: automatic, not written back).
void select_jonswap(double hs, double tp, std::optional<double> gamma = std::nullopt);
// The LONG-CRESTED branch alone.
void select_long_crested(double direction);
// The reseed branch of set_simulation_seed alone.
void reseed_simulation();
// Everything of generate_irregular_kinematics up to the seed loop; returns
// the grid length N.
std::int32_t setup_irregular_kinematics(IrregularWaveInput& input);

}  // namespace korva
