// What the load and wave time-series readers share: one reading pass over
// an open series file with its label lines, header values, the yes-word
// switch, the sizing of the series and the rows of 25-column fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/field_notices.h"
#include "console/read_errors.h"
#include "engine/foundation/field_reading.h"

namespace korva::console {

// Width of a series field and of the header fields.
inline constexpr std::size_t kSeriesFieldColumns = 25;
// Characters of a label line kept for the echo and as context.
inline constexpr std::size_t kSeriesLabelColumns = 75;

// True when `field` (columns 1-25 of a line) holds "Yes", "yes" or "YES"
// alone apart from blanks.
bool is_yes_word(std::string_view field);

// The series of one pass: time of each row and two matrices of rows x seeds
// (column-major, seed j in column j).
struct SeriesColumns {
  std::vector<double>& time;
  std::vector<double>& first;
  std::vector<double>& second;
};

class SeriesPass {
 public:
  SeriesPass(std::istream& file, ReadRecord& record, std::ostream& out, bool echo)
      : cursor_(file), record_(record), out_(out), echo_(echo) {}

  // Reads `count` label lines; each becomes the context.
  void labels(int count);
  // A header value at the start of its line (columns 1-25); a failure, an
  // end of file included, is recorded with the label above it.  A value not
  // read leaves `value` as it was.
  void header_integer(std::int32_t& value);
  void header_real(double& value);
  // Columns 1-25 of the next line as text, blank when not read.
  std::string header_text();

  // Records a failure of the header value below the latest label.
  void record_header_failure(int status);
  // The latest label line (75 characters).
  const std::string& context() const { return context_; }

  // How the failures of row values are recorded: every status with the
  // row's time, or a conversion failure with the latest label instead.
  enum class RowContext { time, label_for_invalid };

  // Reads `rows` rows of the time field and, per seed, a `first` value and,
  // when `interleaved`, a `second` value, into `columns`.  The values are
  // gathered as they come, so memory follows what the file holds, not what
  // the header claims; the reading stops at the end of the file (recorded
  // as the remaining rows would record it) and the columns are then left
  // empty.  Status kRead, or kReadInvalidField when the values read cannot
  // be held in memory.
  int read_rows(std::size_t rows, std::size_t seeds, bool interleaved,
                const SeriesColumns& columns, RowContext context);

 private:
  // Appends the next field of the row whose values start at `row_start`
  // (its time, once read, is the context of a failure); the end status
  // (kReadEndOfFile, kFieldFileError) when the file has ended, else kRead.
  int read_field(std::size_t row_start, RowContext context);
  bool read_all_rows(std::size_t rows, std::size_t width, RowContext context);
  void echo(std::string_view text);

  FieldCursor cursor_;
  ReadRecord& record_;
  std::ostream& out_;
  const bool echo_;
  std::string line_;
  std::string context_ = std::string(kSeriesLabelColumns, ' ');
  std::string echo_line_;
  std::vector<double> values_;  // the rows read, one after the other
  std::size_t row_number_ = 0;  // 1-based, of the row being read
  ImpliedDecimalsTally implied_decimals_;
};

}  // namespace korva::console
