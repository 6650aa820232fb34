// The checks that make every accepted analysis computable: one up-front
// check of the record before the first seed (counts, the parameter-vector
// elements the chosen models read, the time column, the end of the input
// series, the two texts, the results folder), a check of each seed's input
// columns before its time loop and of its result series after it.  Each
// failure raises the engine stop with one error line that names the input
// (by the label of the input-data echo) and its value; the line is logged
// and the analysis ends with status 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/analysis_driver.h"

namespace korva {

struct SeedResultMatrices;
struct SeedExtremeMatrices;

// What an element must be.  Magnitudes beyond 1e100 (and positive values
// below 1e-100) are refused with the rest: their squares and reciprocals
// leave the range of doubles inside the solver.
enum class Requirement {
  finite,        // a finite number, |x| <= 1e100
  non_negative,  // 0 <= x <= 1e100
  positive,      // 1e-100 <= x <= 1e100
  direction,     // an angle within one turn, -360 <= x <= 360 degrees
};

// Largest iteration cap accepted: iterations that converge do so within
// tens; a larger cap only turns a step that does not converge into a hang.
inline constexpr std::int32_t kMaxIterationsLimit = 10000;

// One element the analysis reads, with its echo label and requirement.
struct ElementCheck {
  std::string_view label;
  double value;
  Requirement requirement;
};

// The elements of the parameter vectors (and the scalar reals of the
// record) that the analysis reads for its load model, soil model, wave
// source and switches, in the order they are checked.  Reads only the
// parameter vectors, the ramp period, return_time_step and the switches.
std::vector<ElementCheck> element_checks(const CaseInputRecord& input);

// True when `value` meets `requirement`.
bool meets(double value, Requirement requirement);

// The error line of a failing element, e.g.
// "mu (mu) = -0.5 cannot be used: it must be zero or a positive number up to 1e+100."
std::string element_error(const ElementCheck& check);

// A number as the check lines write it: "NaN", "Infinity", "-Infinity", or
// up to 15 significant digits ("%.15g").
std::string number_text(double value);

// The up-front check, before the input series are prepared: counts
// (numseeds >= 1, NrOfTimesteps >= 2, n >= 2, 1 <= m <= NrOfTimesteps,
// maxNrOfIterations <= 10000), every element of `element_checks`, and no
// NUL inside the stated length of either text.  The scalar arguments must
// be present.
void check_analysis_inputs(const CaseInputRecord& input, const CallerArguments& caller);

// After the input series are prepared (the irregular generation writes the
// time column), before the first seed: every time finite, and the last
// analysis time t_start + (NrOfTimesteps - 1) delta_t not beyond the last
// row when NrOfTimesteps differs from n.  series_time must hold n >= 2
// values (check_analysis_inputs first).
void check_series_times(const CaseInputRecord& input);

// Before the irregular generation (other sources: nothing), the two stops
// that its rows, delta_t_signal apart from t = 0, would meet later, so that
// no seed is generated in vain: rows finer than delta_t fall behind the
// analysis times (the sampling's stop), and (NrOfTimesteps_signal - 1)
// delta_t_signal must reach t_start + (NrOfTimesteps - 1) delta_t (the stop
// of check_series_times).  With one row per analysis point (NrOfTimesteps =
// n) the times are not consulted.  check_analysis_inputs first.
void check_generated_rows_cover_analysis(const CaseInputRecord& input);

// Makes sure the results overview file at `path` can be created (or
// written, when it exists) so that an analysis whose files cannot be
// written stops before its storm is computed.  An existing file keeps its
// content; the writer replaces it later.
void probe_results_file(const std::string& path);

// The input columns of seed `seed` (1-based) that its load model reads:
// every value finite.  Columns of n rows; `t` is the time column.
struct SeedColumns {
  std::span<const double> t;
  std::span<const double> velocity;
  std::span<const double> acceleration;
  std::span<const double> horizontal_load;
  std::span<const double> vertical_load;
};
void check_seed_series(std::int32_t hydromodel, std::size_t seed, const SeedColumns& columns);

// The stored result series of seed `seed`, column `column` of `matrices`,
// and its extremes over every step: every value finite; otherwise the stop
// names the seed and the time of the first sample that is not (the last
// sample when only an extreme is).
void check_seed_results(const SeedResultMatrices& matrices, std::size_t column, std::size_t seed,
                        std::span<const double> extremes);

// The displacement maximum and minimum of seed `seed` over every step
// (`extremes` in SeedExtreme order) within 1e100 m either way: beyond that a
// pipe has left any seabed, and the statistics over the seeds would leave
// the range of doubles.  Otherwise the stop names the seed and its value.
void check_seed_displacement(std::size_t seed, std::span<const double> extremes);

// Before the main results are printed or written: the twelve statistics
// over seeds 1 to `nseeds` and the design displacement finite; otherwise
// the stop names the statistic by its label in the summary, the seeds and
// the seed of the largest value that went into it.
void check_seed_statistics(const SeedExtremeMatrices& extremes, std::size_t nseeds,
                           std::span<const double> statistics);

}  // namespace korva
