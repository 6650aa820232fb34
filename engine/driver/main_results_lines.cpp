/*
 * Formats the main-results summary by appending fixed-width numbers and literal headings to one
 * string. The statistics come from a column-major matrix through a lookup that tolerates short
 * spans, and the seed rows are first limited to what all the per-seed spans can supply. Nothing is
 * written to a device here; callers receive the text or pass in the string to extend.
 */
#include "engine/driver/main_results_lines.h"

#include <cstddef>

#include "engine/driver/results_files.h"
#include "engine/foundation/number_forms.h"

namespace korva {

namespace {

constexpr int kValueWidth = 25;
constexpr int kValueDigits = 12;
constexpr int kCountWidth = 12;
constexpr int kSeedNumberWidth = 2;

// Statistics element (1, column) of the 2 x 6 matrix; zero when absent.
double displacement_statistic(std::span<const double> statistics, std::size_t column) {
  // Columns count from 1 and each holds two values, so row 1 of column 3 is at index 4 and that of
  // column 6 at index 10.
  const std::size_t index = (column - 1) * 2;
  return index < statistics.size() ? statistics[index] : 0.0;
}

void append_value(std::string& out, double value) {
  append_exponent(out, value, kValueWidth, kValueDigits);
}

void append_count_line(std::string& out, std::string_view label, std::int64_t count) {
  out += label;
  out += '\n';
  append_integer(out, count, kCountWidth);
  out += '\n';
}

void append_statistics_line(std::string& out, std::span<const double> statistics,
                            std::size_t first_column) {
  // Three consecutive columns make one line: starting at 1 prints the averages at indices 0, 2 and
  // 4, starting at 4 the standard deviations at 6, 8 and 10.
  for (std::size_t column = first_column; column < first_column + 3; ++column) {
    append_value(out, displacement_statistic(statistics, column));
  }
  out += '\n';
}

// Seeds whose three extremes and counter are all present.
std::int32_t printable_seeds(const MainResultsInput& input) {
  // Leaves before the cast below, where a negative count would turn into a huge unsigned one.
  if (input.nseeds < 1) return 0;
  std::size_t seeds = static_cast<std::size_t>(input.nseeds);
  for (const auto* extremes : {&input.seed_maxima, &input.seed_minima, &input.seed_abs_maxima}) {
    // Row 1 of seed s is element (s - 1) * 10.
    const std::size_t available = extremes->empty() ? 0 : (extremes->size() - 1) / kExtremeRows + 1;
    // Only the first row of a seed's column has to exist, so a partly filled last column still
    // counts: with ten rows, 21 elements give (21 - 1) / 10 + 1 = 3 seeds, while 20 give 2. The
    // smallest count over the three spans wins.
    if (available < seeds) seeds = available;
  }
  if (input.steps_without_convergence.size() < seeds) seeds = input.steps_without_convergence.size();
  return static_cast<std::int32_t>(seeds);
}

void append_seed_rows(std::string& out, const MainResultsInput& input) {
  // This bound is what makes the unchecked indexing in the loop valid; raising it would read past
  // the shortest span.
  const std::int32_t seeds = printable_seeds(input);
  for (std::int32_t s = 1; s <= seeds; ++s) {
    // Offset of the seed's first row, shared by all three extreme matrices: seed 3 starts at 20.
    // The counters have one entry per seed and use s - 1 instead.
    const std::size_t row1 = static_cast<std::size_t>(s - 1) * kExtremeRows;
    out += "Seed ";
    append_integer(out, s, kSeedNumberWidth);
    append_value(out, input.seed_maxima[row1]);
    append_value(out, input.seed_minima[row1]);
    append_value(out, input.seed_abs_maxima[row1]);
    append_integer(out, input.steps_without_convergence[static_cast<std::size_t>(s - 1)],
                   kCountWidth);
    out += '\n';
  }
}

}  // namespace

void append_main_results_lines(std::string& out, const MainResultsInput& input) {
  const auto& statistics = input.seed_statistics;
  // The count is printed as given, so it can exceed the number of seed rows below when a span is
  // short.
  append_count_line(out, "Number of seeds:", input.nseeds);
  append_count_line(out, "Number of timesteps:", input.nr_of_timesteps);
  out += " \n";
  out += "================================== DESIGN RESULTS ==================================\n";
  out += "DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]:\n";
  // Adds the average and the standard deviation of the absolute maxima, the third and sixth
  // columns. If one of them is absent it contributes zero, so the sum then shows the other alone.
  append_value(out, displacement_statistic(statistics, 3) + displacement_statistic(statistics, 6));
  out += "\n\n";
  out += "================================= DETAILED RESULTS =================================\n";
  out += "_________________________________ DISPLACEMENT [m] _________________________________\n";
  out += "       Average max.:             Average min.:       Average absolute max.:\n";
  append_statistics_line(out, statistics, 1);
  out += '\n';
  out += "       Std. dev. max.:          Std. dev. min.:       Std. dev. abs. max.: \n";
  append_statistics_line(out, statistics, 4);
  out += '\n';
  out += "               Max. values               Min. values             Abs. max.       "
         "  Non-converged steps  \n";
  append_seed_rows(out, input);
  out += '\n';
  out += "_________________________________ PENETRATION [m]  _________________________________\n";
  out += " Currently not implemented.\n";
}

std::string main_results_lines(const MainResultsInput& input) {
  std::string out;
  // Only a size estimate to avoid regrowth, with a negative seed count taken as zero; the text may
  // grow beyond it.
  out.reserve(1024 + 96 * static_cast<std::size_t>(input.nseeds > 0 ? input.nseeds : 0));
  append_main_results_lines(out, input);
  return out;
}

}  // namespace korva
