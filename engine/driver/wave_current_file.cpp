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
constexpr std::string_view kFirstPiece = "                         ";  // over the time column
constexpr std::string_view kSeedGap = "  ";

void line(std::string& out, std::string_view text) {
  out += text;
  out += '\n';
}

void append_header(std::string& out, const ResultsContext& c, std::int32_t seeds, std::int32_t rows) {
  line(out, "Number of seeds:");
  append_integer(out, seeds, kCountWidth);
  out += '\n';
  line(out, "Number of time steps for wave signal:");
  append_integer(out, rows, kCountWidth);
  out += '\n';
  line(out, "Constant time step for wave signal [s]:");
  append_fixed(out, c.delta_t_signal, 25, 16);
  out += '\n';
  line(out, "Steady current velocity [m/s]:");
  append_fixed(out, c.hydro_parameters[hydro::U_c], 25, 15);
  out += '\n';
  line(out, "Acceleration specified:");
  line(out, "Yes");
  line(out, " ");
}

// Lines 15 to 19: the first piece over the time column, then a 50-character
// block per seed.
void append_seed_headings(std::string& out, const ResultsContext& c, std::int32_t seeds) {
  out += kFirstPiece;
  for (std::int32_t s = 1; s <= seeds; ++s) {
    out += kSeedGap;
    out += "==================== Seed ";
    append_integer(out, s, 2);
    out += " ===================";
  }
  out += '\n';
  out += kFirstPiece;
  for (std::int32_t s = 1; s <= seeds; ++s) {
    out += kSeedGap;
    out += "   Phase angle seed:       Wave amplitude seed: ";
  }
  out += '\n';
  out += kFirstPiece;
  for (std::int32_t s = 1; s <= seeds; ++s) {
    const auto index = static_cast<std::size_t>(s - 1);
    out += kSeedGap;
    out += "         ";
    append_integer(out, c.seed_array_phase[index], 6);
    out += "                   ";
    append_integer(out, c.seed_array_crest[index], 6);
    out += "        ";
  }
  out += '\n';
  out += kFirstPiece;
  for (std::int32_t s = 1; s <= seeds; ++s) {
    out += kSeedGap;
    out += "------------------------------------------------";
  }
  out += '\n';
  out += "            Time         ";
  for (std::int32_t s = 1; s <= seeds; ++s) {
    out += kSeedGap;
    out += "        Velocity              Acceleration      ";
  }
  out += '\n';
}

// One row per time: t, then U - U_c and dU/dt of every seed.
void append_rows(std::string& out, const ResultsContext& c, std::int32_t seeds, std::int32_t rows) {
  const double current = c.hydro_parameters[hydro::U_c];
  const auto n = static_cast<std::size_t>(rows);
  for (std::size_t j = 0; j < n; ++j) {
    append_exponent(out, c.series_time[j], kValueWidth, kValueDigits);
    for (std::size_t s = 0; s < static_cast<std::size_t>(seeds); ++s) {
      append_exponent(out, c.flow_velocity[s * n + j] - current, kValueWidth, kValueDigits);
      append_exponent(out, c.flow_acceleration[s * n + j], kValueWidth, kValueDigits);
    }
    out += '\n';
  }
}

}  // namespace

bool write_wave_current_data(const ResultsContext& context) {
  results_output::report_progress("Writing wave and current data to file...");
  const std::string path = wave_current_data_path(context);
  const std::int32_t seeds = context.nseeds > 0 ? context.nseeds : 0;
  const std::int32_t rows = context.nr_of_timesteps_signal > 0 ? context.nr_of_timesteps_signal : 0;
  const long long elements = static_cast<long long>(seeds) * rows;
  if (!results_output::holds(context.seed_array_phase, seeds) ||
      !results_output::holds(context.seed_array_crest, seeds) ||
      !results_output::holds(context.series_time, rows) ||
      !results_output::holds(context.flow_velocity, elements) ||
      !results_output::holds(context.flow_acceleration, elements)) {
    return report_incomplete_results(context, path);
  }
  const std::size_t width = 26 + 50 * static_cast<std::size_t>(seeds);
  std::string text;
  text.reserve(1024 + width * (5 + static_cast<std::size_t>(rows)));
  append_banner(text);
  append_header(text, context, context.nseeds, context.nr_of_timesteps_signal);
  append_seed_headings(text, context, seeds);
  append_rows(text, context, seeds, rows);
  return write_results_file(context, path, text, results_output::WriteMode::replace);
}

}  // namespace korva
