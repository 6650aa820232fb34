#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/driver/results_files.h"
#include "engine/driver/results_output.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"

namespace korva {

namespace {

constexpr int kCountWidth = 12;
constexpr int kValueWidth = 25;
constexpr int kValueDigits = 15;
// Steps without convergence from which a smaller time step is recommended.
constexpr std::int32_t kNonConvergedWarningCount = 11;
constexpr std::int32_t kFlagOccurred = 1;

constexpr std::array<std::string_view, 11> kColumnHeadings = {
    "       Time [s]          ", "    Displacement [m]     ", "    Penetration [m]      ",
    "     Velocity [m/s]      ", "  Acceleration [m/s2]    ", "Soil force (total) [N/m] ",
    "SoilForce (no damp) [N/m]", " Horizontal load [N/m]   ", "  Vertical load [N/m]    ",
    "Total plastic displ. [m] ", "     Soil code [-]       "};

void append_value(std::string& out, double value) {
  append_exponent(out, value, kValueWidth, kValueDigits);
}

void warning_or_blank(std::string& out, bool warn, std::string_view warning) {
  out += warn ? warning : std::string_view(" ");
  out += '\n';
}

void append_counters(std::string& out, const ResultsContext& c, std::size_t seed_index) {
  const auto counter = [&](std::size_t k) {
    return c.seed_counters[seed_index * kSeedCounterCount + (k - 1)];
  };
  out += "Nr. of timesteps: ";
  append_integer(out, c.nr_of_timesteps, kCountWidth);
  out += ", Nr. of reduced displacements: ";
  append_integer(out, counter(seed_counter::capped_steps), kCountWidth);
  out += ", Nr. of steps without convergence: ";
  append_integer(out, counter(seed_counter::steps_not_converged), kCountWidth);
  out += ", First step without convergence: ";
  append_integer(out, counter(seed_counter::first_not_converged), kCountWidth);
  out += '\n';
  warning_or_blank(out, counter(seed_counter::steps_not_converged) >= kNonConvergedWarningCount,
                   "More than 10 steps did not satisfy the convergence criterion. "
                   "A smaller time step is recommended.");
  warning_or_blank(out, counter(seed_counter::consecutive_flag) == kFlagOccurred,
                   "More than 3 consecutive steps did not satisfy the convergence criterion. "
                   "A smaller time step is recommended.");
  warning_or_blank(out, counter(seed_counter::buoyancy_flag) == kFlagOccurred,
                   "The maximum lift force exceeds the submerged pipe weight, i.e. the pipe "
                   "becomes buoyant during the analysis.");
  out += " \n";
}

void append_extremes(std::string& out, std::string_view label,
                     std::span<const double> extremes, std::size_t seed_index) {
  out.append(28, ' ');
  for (std::size_t r = 0; r < kExtremeRows; ++r) out += label;
  out += '\n';
  out.append(25, ' ');
  for (std::size_t r = 0; r < kExtremeRows; ++r) {
    append_value(out, extremes[seed_index * kExtremeRows + r]);
  }
  out += '\n';
}

void append_series(std::string& out, const ResultsContext& c, std::size_t seed_index) {
  out += "   ";
  for (const auto heading : kColumnHeadings) out += heading;
  out += '\n';
  const SeedResultMatricesView& m = c.series;
  // A negative count is no rows, never a huge unsigned one.
  const auto rows = static_cast<std::size_t>(std::max(c.result_sample_count, 0));
  const std::size_t offset = seed_index * rows;
  for (std::size_t j = 0; j < rows; ++j) {
    const std::size_t k = offset + j;
    append_value(out, m.time[j]);
    append_value(out, m.displacement[k]);
    append_value(out, m.penetration[k]);
    append_value(out, m.velocity[k]);
    append_value(out, m.acceleration[k]);
    append_value(out, m.soil_force[k]);
    append_value(out, m.soil_force_undamped[k]);
    append_value(out, m.horizontal_load[k]);
    append_value(out, m.vertical_load[k]);
    append_value(out, m.plastic_displacement[k]);
    append_value(out, static_cast<double>(m.soil_code[k]));
    out += '\n';
  }
}

// Every array the file of `seed` reads holds its part of that seed.
bool seed_data_present(const ResultsContext& c, std::int32_t seed) {
  using results_output::holds;
  const long long m = c.result_sample_count > 0 ? c.result_sample_count : 0;
  const long long through = m * seed;
  const SeedResultMatricesView& s = c.series;
  return holds(c.seed_counters, static_cast<long long>(kSeedCounterCount) * seed) &&
         holds(c.seed_maxima, static_cast<long long>(kExtremeRows) * seed) &&
         holds(c.seed_minima, static_cast<long long>(kExtremeRows) * seed) &&
         holds(s.time, m) && holds(s.displacement, through) && holds(s.penetration, through) &&
         holds(s.velocity, through) && holds(s.acceleration, through) &&
         holds(s.soil_force, through) && holds(s.soil_force_undamped, through) &&
         holds(s.horizontal_load, through) && holds(s.vertical_load, through) &&
         holds(s.plastic_displacement, through) && holds(s.soil_code, through);
}

bool write_seed_file(const ResultsContext& context, std::int32_t seed, std::string& text) {
  const std::string path = seed_results_path(context, seed);
  if (seed < 1 || !seed_data_present(context, seed)) {
    return report_incomplete_results(context, path);
  }
  const auto index = static_cast<std::size_t>(seed - 1);
  text.clear();
  append_banner(text);
  append_counters(text, context, index);
  append_extremes(text, "       Max.:             ", context.seed_maxima, index);
  append_extremes(text, "       Min.:             ", context.seed_minima, index);
  text += " \n";
  append_series(text, context, index);
  return write_results_file(context, path, text, results_output::WriteMode::replace);
}

std::size_t seed_file_size(const ResultsContext& context) {
  const auto rows = static_cast<std::size_t>(context.result_sample_count > 0
                                                 ? context.result_sample_count : 0);
  return 2048 + (11 * kValueWidth + 1) * rows;
}

}  // namespace

bool write_seed_results_file(const ResultsContext& context, std::int32_t seed) {
  std::string text;
  text.reserve(seed_file_size(context));
  return write_seed_file(context, seed, text);
}

bool write_seed_results(const ResultsContext& context) {
  results_output::report_progress("Writing detailed results to file...");
  if (context.nseeds < 1) return true;
  // One buffer for all seeds: every file has the same size.
  std::string text;
  text.reserve(seed_file_size(context));
  // The first file that fails ends the set.
  for (std::int32_t seed = 1; seed <= context.nseeds; ++seed) {
    if (!write_seed_file(context, seed, text)) return false;
  }
  return true;
}

}  // namespace korva
