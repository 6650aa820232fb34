/*
 * Reads a series file in one forward pass and collects field failures in a shared ReadRecord.
 * Label lines set context_, which the header readers attach to their failures, so labels must run
 * before the value below it is read. read_rows has the values appended to the flat values_ buffer
 * and, only when all rows are there, copies them into a time column and two matrices with one
 * column per seed.
 */
#include "console/series_pass.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "console/console_output.h"
#include "console/field_notices.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/number_forms.h"

namespace korva::console {
namespace {

constexpr int kEchoIntegerColumns = 12;
constexpr int kEchoRealColumns = 25;
constexpr int kEchoRealDigits = 16;

}  // namespace

// Surrounding blanks are dropped before an exact comparison, so "  Yes  " passes while "yEs" and
// "Yes please" do not; a blank field is false.
bool is_yes_word(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view word = trim_trailing(field.substr(first));
  return word == "Yes" || word == "yes" || word == "YES";
}

void SeriesPass::echo(std::string_view text) {
  if (echo_) put_formatted(out_, text);
}

void SeriesPass::labels(int count) {
  for (int k = 0; k < count; ++k) {
    // A line that cannot be read is not recorded here, and the previous label stays as the
    // context.
    if (cursor_.read_line(line_) != kRead) return;
    context_ = padded(line_, kSeriesLabelColumns);
    echo(context_);
  }
}

void SeriesPass::record_header_failure(int status) {
  record_read_error(record_, status, std::string_view(context_).substr(0, kContextLength), out_);
}

void SeriesPass::header_integer(std::int32_t& value) {
  const int status = cursor_.read_line(line_);
  if (status != kRead) {
    record_header_failure(status);
    return;
  }
  const FieldValue<std::int32_t> read =
      read_fixed_integer(field_columns(line_, 1, kSeriesFieldColumns));
  // A field that fails to convert still stores what the reader returned; only a missing line
  // leaves the caller's value alone.
  value = read.value;
  echo(format_integer(value, kEchoIntegerColumns));
  if (read.status != kRead) record_header_failure(read.status);
}

void SeriesPass::header_real(double& value) {
  const int status = cursor_.read_line(line_);
  if (status != kRead) {
    record_header_failure(status);
    return;
  }
  const std::string_view field = field_columns(line_, 1, kSeriesFieldColumns);
  const FieldValue<double> read = read_fixed_real(field);
  value = read.value;
  echo(format_exponent(value, kEchoRealColumns, kEchoRealDigits));
  if (read.status != kRead) record_header_failure(read.status);
  const std::string label = quoted_label(context_);
  const std::string where = label.empty() ? "the value below an empty label line" : label;
  if (const std::optional<std::string> warning = real_field_warning(field, read.value, where))
    put_free(out_, *warning);
}

std::string SeriesPass::header_text() {
  const int status = cursor_.read_line(line_);
  if (status != kRead) {
    record_header_failure(status);
    // Blank text keeps the fixed width and makes is_yes_word answer false.
    return std::string(kSeriesFieldColumns, ' ');
  }
  std::string text = padded(field_columns(line_, 1, kSeriesFieldColumns), kSeriesFieldColumns);
  echo(text);
  return text;
}

int SeriesPass::read_field(std::size_t row_start, RowContext context) {
  const FieldValue<double> read = cursor_.real_field(kSeriesFieldColumns);
  // Nothing is appended at the end of the file. The row's time is known only if one of its values
  // is already stored; otherwise 0 is reported.
  if (read.status == kReadEndOfFile || read.status == kFieldFileError) {
    record_series_read_error(record_, read.status,
                             values_.size() > row_start ? values_[row_start] : 0.0, out_);
    return read.status;
  }
  // Appended even when the conversion failed, so complete rows keep one width and read_rows can
  // find values by position. It also makes values_[row_start] valid below when this is the time
  // field itself.
  values_.push_back(read.value);
  if (read.status == kRead || read.status == kReadEndOfLine)
    implied_decimals_.note(cursor_.last_field(), read.value, row_number_, values_.size() - row_start);
  const double row_time = values_[row_start];
  if (echo_) append_exponent(echo_line_, read.value, kEchoRealColumns, kEchoRealDigits);
  if (read.status == kRead) return kRead;
  if (read.status > 0 && context == RowContext::label_for_invalid)
    record_header_failure(read.status);
  else
    record_series_read_error(record_, read.status, row_time, out_);
  // A bad field does not end the row; only the end statuses above do.
  return kRead;
}

bool SeriesPass::read_all_rows(std::size_t rows, std::size_t width, RowContext context) {
  for (std::size_t k = 0; k < rows; ++k) {
    row_number_ = k + 1;
    echo_line_.clear();
    const std::size_t start = values_.size();
    int status = read_field(start, context);
    for (std::size_t field = 1; status == kRead && field < width; ++field)
      status = read_field(start, context);
    if (!echo_line_.empty()) echo(echo_line_);
    if (status != kRead) {
      // Every later row would meet the end as well, at its time field,
      // whose unread value is 0: record it once as the last of them would.
      if (k + 1 < rows) record_series_read_error(record_, status, 0.0, out_);
      return false;
    }
    // Drops whatever follows the last wanted field, so that the next row starts on its own line.
    cursor_.skip_rest_of_line();
  }
  return true;
}

int SeriesPass::read_rows(std::size_t rows, std::size_t seeds, bool interleaved,
                          const SeriesColumns& columns, RowContext context) {
  columns.time.clear();
  columns.first.clear();
  columns.second.clear();
  values_.clear();
  const std::size_t per_seed = interleaved ? 2 : 1;
  implied_decimals_ = {};
  try {
    const bool all_read = read_all_rows(rows, 1 + per_seed * seeds, context);
    // Issued before the early return, so a file that ends too soon still gets this warning.
    if (const std::optional<std::string> warning = implied_decimals_.warning()) put_free(out_, *warning);
    if (!all_read) return kRead;
    // Every row was read, so rows x seeds values are at hand.
    columns.time.assign(rows, 0.0);
    columns.first.assign(rows * seeds, 0.0);
    columns.second.assign(rows * seeds, 0.0);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes a status, with the columns emptied so that the caller gets no
    // partly filled series.
    columns.time = {};
    columns.first = {};
    columns.second = {};
    values_ = {};
    return kReadInvalidField;
  }
  const std::size_t width = 1 + per_seed * seeds;
  for (std::size_t k = 0; k < rows; ++k) {
    const double* row = values_.data() + k * width;
    columns.time[k] = row[0];
    for (std::size_t j = 0; j < seeds; ++j) {
      // With two interleaved seeds a row is time, first, second, first, second: seed j = 1 takes
      // row[3] and row[4] and stores them at rows + k. Without interleaving its value is row[2],
      // and the second matrix stays zero.
      columns.first[j * rows + k] = row[1 + per_seed * j];
      if (interleaved) columns.second[j * rows + k] = row[2 + per_seed * j];
    }
  }
  return kRead;
}

}  // namespace korva::console
