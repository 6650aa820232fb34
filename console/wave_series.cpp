/*
 * Loads a wave time series in passes that can be repeated after a read failure, prints the values
 * it settled on, and fills in the acceleration when the file holds none. Each pass walks the
 * header strictly in file order and then takes the rows into the same series object. Without a
 * given acceleration the times are checked first, since the differences divide by their intervals,
 * and then each seed's velocity column is differentiated on its own. The time step from the header
 * survives only when the acceleration was read.
 */
#include "console/wave_series.h"

#include "console/console_output.h"
#include "console/path_checks.h"
#include "console/program_exit.h"
#include "console/read_errors.h"
#include "console/series_pass.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/numeric.h"

namespace korva::console {
namespace {

void read_pass(std::istream& file, WaveTimeSeries& series, double& U_c, bool& acceleration_given,
               ReadRecord& record, std::ostream& out, bool echo) {
  SeriesPass pass(file, record, out, echo);
  pass.labels(4);
  pass.header_integer(series.seeds);
  pass.labels(1);
  pass.header_integer(series.steps);
  // Saved right after the step count is read, so that a failure in the rows further down is
  // recorded under this context.
  const std::string steps_label = pass.context();
  pass.labels(1);
  pass.header_real(series.time_step);
  pass.labels(1);
  double file_current = U_c;
  pass.header_real(file_current);
  pass.labels(1);
  // U_c is overwritten with the file's value, so a repeated pass that reads the same current finds
  // no difference and does not print the notice again.
  if (file_current != U_c) {
    U_c = file_current;
    put_empty(out);
    put_free(out,
             "U_c read from wave data file differs from what is specified in the input case file "
             "(.krv).");
    put_free(out, "Please align the two. U_c read from the wave data file will be used.");
    put_empty(out);
  }
  acceleration_given = is_yes_word(pass.header_text());
  pass.labels(1);
  const SeriesColumns columns{series.time, series.velocity, series.acceleration};
  pass.labels(5);
  const std::size_t rows = series.steps > 0 ? static_cast<std::size_t>(series.steps) : 0;
  const std::size_t seeds = series.seeds > 0 ? static_cast<std::size_t>(series.seeds) : 0;
  if (pass.read_rows(rows, seeds,
                 acceleration_given, columns, SeriesPass::RowContext::label_for_invalid) != kRead) {
    series.steps = 0;
    record_read_error(record, kReadInvalidField,
                      std::string_view(steps_label).substr(0, kContextLength), out);
  }
}

// Stops when the velocity cannot be differentiated: fewer than two rows, or
// a difference over a time interval that is not positive.
void check_differentiable(std::span<const double> t, std::ostream& out) {
  const std::size_t n = t.size();
  if (n < 2) {
    put_empty(out);
    put_free(out, FreeLine()
                      .text("ERROR: The wave data file holds ")
                      .integer(static_cast<std::int64_t>(n))
                      .text(" time steps; at least 2 are needed to calculate the acceleration.")
                      );
    fatal_exit(out);
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // The intervals the differences divide by: t(2) - t(1), t(k+1) - t(k-1).
    const double span = k == 0 ? t[1] - t[0] : t[k + 1] - t[k - 1];
    // A NaN interval fails this comparison too and stops the run. With times 0, 0.5, 0.5, 0.5 the
    // interval at k = 2 is 0, and the message names row 4, the 1-based row of t[k + 1].
    if (span > 0.0) continue;
    put_empty(out);
    put_free(out, FreeLine()
                      .text("ERROR: The time of the wave data file does not increase at row ")
                      .integer(static_cast<std::int64_t>(k + 2))
                      .text(" (time ")
                      .real(t[k + 1])
                      .text(" s); the acceleration cannot be calculated."));
    fatal_exit(out);
  }
}

}  // namespace

double differentiate_velocity(std::span<const double> t, std::span<const double> v,
                              std::span<double> a) {
  const std::size_t n = t.size();
  a[0] = (v[1] - v[0]) / (t[1] - t[0]);
  double h = t[1] - t[0];
  for (std::size_t k = 1; k + 1 < n; ++k) {
    h = (t[k + 1] - t[k - 1]) / 2.0;
    a[k] = central_difference(v[k - 1], v[k + 1], h);
  }
  // h still holds the value from the last turn of the loop, or t[1] - t[0] when two rows leave the
  // loop nothing to do. Times 0, 1, 2, 4 give h = (4 - 1) / 2 = 1.5.
  a[n - 1] = (v[n - 1] - v[n - 2]) / h;
  return h;
}

WaveTimeSeries read_wave_series(std::string_view path, double& U_c, bool& acceleration_given,
                                std::istream& in, std::ostream& out) {
  check_series_file_path(path, false, out);
  WaveTimeSeries series;
  ReadRecord record;
  const auto read = [&](std::istream& lines, bool echo) {
    read_pass(lines, series, U_c, acceleration_given, record, out, echo);
  };
  read_in_passes(path, record, read, [&] { report_missing_series_path(path, out); }, in, out);
  put_free(out, "The following values are set:");
  put_free(out, FreeLine().text("Number of seeds: ").integer(series.seeds));
  put_free(out, FreeLine().text("Number of timesteps for wave signal: ").integer(series.steps));
  put_free(out, FreeLine().text("Constant time step for wave signal [s]: ").real(series.time_step));
  put_free(out, FreeLine().text("Steady current component [m/s]: ").real(U_c));
  put_empty(out);
  if (acceleration_given) return series;

  put_empty(out);
  put_free(out, "Acceleration will be calculated automated by differentiating the velocity signal.");
  put_free(out, "Please not that this method is only valid for 1st order waves.");
  put_free(out, "delta_t_signal will be overwritten");
  put_empty(out);
  check_differentiable(series.time, out);
  const std::size_t n = series.time.size();
  const std::size_t seeds = series.seeds > 0 ? static_cast<std::size_t>(series.seeds) : 0;
  // The same half span that differentiate_velocity returns, worked out beforehand so that
  // time_step is also set when there are no seeds and the loop does not run. Reading time[1]
  // relies on check_differentiable having stopped on fewer than two rows.
  double h = n > 2 ? (series.time[n - 1] - series.time[n - 3]) / 2.0 : series.time[1] - series.time[0];
  for (std::size_t j = 0; j < seeds; ++j) {
    const std::span<const double> v(series.velocity.data() + j * n, n);
    const std::span<double> a(series.acceleration.data() + j * n, n);
    h = differentiate_velocity(series.time, v, a);
  }
  series.time_step = h;
  return series;
}

}  // namespace korva::console
