/*
 * Checks the path, then has read_in_passes run read_pass, every pass writing into the one series
 * and the one record that read_load_series holds. The header is taken in file order, since its two
 * counts size the table and its lift word settles how the rows are read. The summary is printed
 * once read_in_passes returns, which a failed last pass prevents.
 */
#include "console/load_series.h"

#include "console/console_output.h"
#include "console/path_checks.h"
#include "console/program_exit.h"
#include "console/read_errors.h"
#include "console/series_pass.h"
#include "engine/foundation/fixed_text.h"

namespace korva::console {
namespace {

void read_pass(std::istream& file, LoadTimeSeries& series, ReadRecord& record, std::ostream& out,
               bool echo) {
  SeriesPass pass(file, record, out, echo);
  pass.labels(1);
  pass.header_integer(series.seeds);
  pass.labels(1);
  pass.header_integer(series.steps);
  // Copied before the next labels call, so that a failure of the rows can be reported against the
  // steps count.
  const std::string steps_label = pass.context();
  pass.labels(1);
  pass.header_real(series.time_step);
  pass.labels(1);
  const bool lift = is_yes_word(pass.header_text());
  pass.labels(1);
  if (!lift) {
    put_empty(out);
    put_free(out, "Vertical lift load is set to zero.");
    put_empty(out);
    put_empty(out);
  }
  const SeriesColumns columns{series.time, series.horizontal_load, series.vertical_load};
  pass.labels(2);
  // A negative count becomes 0 here, because the cast would wrap it: -1 would ask for
  // 18446744073709551615 rows where size_t has 64 bits.
  const std::size_t rows = series.steps > 0 ? static_cast<std::size_t>(series.steps) : 0;
  const std::size_t seeds = series.seeds > 0 ? static_cast<std::size_t>(series.seeds) : 0;
  if (pass.read_rows(rows, seeds,
                 lift, columns, SeriesPass::RowContext::time) != kRead) {
    // Cleared so that the series claims no rows it failed to read.
    series.steps = 0;
    record_read_error(record, kReadInvalidField,
                      std::string_view(steps_label).substr(0, kContextLength), out);
  }
}

}  // namespace

LoadTimeSeries read_load_series(std::string_view path, std::istream& in, std::ostream& out) {
  check_series_file_path(path, false, out);
  LoadTimeSeries series;
  ReadRecord record;
  const auto read = [&](std::istream& lines, bool echo) { read_pass(lines, series, record, out, echo); };
  read_in_passes(path, record, read, [&] { report_missing_series_path(path, out); }, in, out);
  put_free(out, "The following values are set:");
  put_free(out, FreeLine().text("Number of seeds: ").integer(series.seeds));
  put_free(out, FreeLine().text("Number of timesteps for the input signal: ").integer(series.steps));
  put_free(out, FreeLine().text("Constant time step for the input signal [s]: ").real(series.time_step));
  put_empty(out);
  return series;
}

}  // namespace korva::console
