/*
 * Reads a case file by line number: kValueLines says which line holds which value and where in
 * CaseFileSettings it goes, and the lines in between are labels. CasePass walks that table once
 * from the top, keeps the latest label as the context for errors, and shifts the lines behind the
 * seed table by the number of seed rows. Failures go to a ReadRecord. read_case_file hands
 * read_in_passes a function that builds a new CasePass for each pass, while the settings and the
 * record are shared between passes.
 */
#include "console/case_file.h"

#include <algorithm>
#include <new>
#include <optional>

#include "console/console_output.h"
#include "console/field_notices.h"
#include "console/path_checks.h"
#include "console/program_exit.h"
#include "console/read_errors.h"
#include "console/text_helpers.h"
#include "engine/foundation/field_reading.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/number_forms.h"

namespace korva::console {
namespace {

constexpr std::size_t kLabelColumns = 50;
constexpr std::size_t kIntegerColumns = 12;
constexpr std::size_t kRealColumns = 18;
constexpr std::size_t kTagColumns = 8;
// Two wider than the 8 columns read, so the tag is followed by at least two blanks in the echo and
// in error contexts.
constexpr std::size_t kTagLength = 10;
// Columns of a seed row count from 1: the tag takes 1 to 8, the phase seed 16 columns from 9, and
// the crest seed starts at 9 + 16 = 25.
constexpr std::size_t kPhaseFirst = 9;
constexpr std::size_t kPhaseColumns = 16;
constexpr std::size_t kCrestFirst = 25;
constexpr std::size_t kResultsColumns = 25;
constexpr int kEchoIntegerColumns = 12;
constexpr int kEchoRealColumns = 25;
constexpr int kEchoRealDigits = 16;
// Accepted by check_version without a notice, just like the current format version.
constexpr std::string_view kOlderFormatVersion = "v0.9";

// Last line of the seed-table head (two label lines after N); the seed rows
// follow, and every line after them is shifted by the number of rows.
constexpr long long kSeedTableHead = 278;
// Last line of the file for N = 0. Lines after the final value line are still read up to here, as
// labels, so that they are echoed too.
constexpr long long kLastLine = 344;

// Selects the branch of read_value. It also decides whether a missing line is recorded: the two
// version kinds and reserved stay silent at the end of the file.
enum class Field {
  generator_version,  // T 7, shown in messages only
  format_version,     // T 4, version check
  results_text,       // T 25, the results mode
  integer,
  real,
  ignored,            // read as a label, checked for failures
  reserved,           // integer, neither recorded nor echoed
  seed_count,
};

// One entry of the table. read_value calls the target function without a null test, so integer,
// reserved and seed_count entries must set integer, and real entries must set real. Entries must
// stand in ascending line order, because a pass can only move forward.
struct ValueLine {
  long long line;  // as written for N = 0
  Field field;
  std::int32_t* (*integer)(CaseFileSettings&) = nullptr;
  double* (*real)(CaseFileSettings&) = nullptr;
};

// Element counts from 1, so integer_at<kHydroO, 8> points at HydroOptions[7], the seed count that
// prepare_seed_tables reads. Each instantiation is a plain function, which lets the table hold its
// address and apply it to whichever settings a pass works on.
template <auto Vector, std::size_t Element>
std::int32_t* integer_at(CaseFileSettings& s) {
  return &(s.*Vector)[Element - 1];
}
template <auto Vector, std::size_t Element>
double* real_at(CaseFileSettings& s) {
  return &(s.*Vector)[Element - 1];
}
template <auto Member>
std::int32_t* integer_member(CaseFileSettings& s) {
  return &(s.*Member);
}
template <auto Member>
double* real_member(CaseFileSettings& s) {
  return &(s.*Member);
}

using S = CaseFileSettings;
// Pointers to members rather than to data, so they can serve as template arguments before any
// settings object exists.
constexpr auto kPipe = &S::PipeProperties;
constexpr auto kHydroP = &S::HydroParameters;
constexpr auto kHydroO = &S::HydroOptions;
constexpr auto kSoilP = &S::SoilParameters;
constexpr auto kSoilO = &S::SoilOptions;
constexpr auto kTime = &S::TimeSettings;

constexpr ValueLine I(long long line, std::int32_t* (*target)(S&)) {
  return {line, Field::integer, target, nullptr};
}
constexpr ValueLine R(long long line, double* (*target)(S&)) {
  return {line, Field::real, nullptr, target};
}
// Sets no target, so it fits only the kinds that read_value stores by name or drops. The seed
// count and the reserved integers need both a special kind and a target, and are therefore written
// out in full.
constexpr ValueLine T(long long line, Field field) { return {line, field, nullptr, nullptr}; }

// The value lines in file order.
const ValueLine kValueLines[] = {
    T(4, Field::generator_version),
    T(9, Field::format_version),
    I(18, integer_at<kHydroO, 1>),
    I(21, integer_at<kHydroO, 4>),
    I(24, integer_at<kHydroO, 2>),
    I(27, integer_at<kSoilO, 1>),
    I(30, integer_at<kSoilO, 4>),
    T(36, Field::results_text),
    I(45, integer_at<kSoilO, 2>),
    I(48, integer_at<kSoilO, 3>),
    I(54, integer_at<kSoilO, 7>),
    I(60, integer_at<kHydroO, 9>),
    R(63, real_at<kPipe, 1>),
    R(66, real_at<kPipe, 2>),
    R(69, real_at<kPipe, 3>),
    R(72, real_at<kPipe, 4>),
    R(75, real_at<kPipe, 5>),
    R(78, real_at<kPipe, 6>),
    R(81, real_at<kPipe, 8>),
    R(84, real_at<kPipe, 9>),
    R(87, real_at<kPipe, 10>),
    R(90, real_at<kPipe, 11>),
    R(93, real_at<kPipe, 12>),
    T(96, Field::ignored),
    T(99, Field::ignored),
    I(108, integer_at<kSoilO, 5>),
    I(114, integer_at<kSoilO, 6>),
    I(120, integer_at<kSoilO, 8>),
    I(126, integer_at<kSoilO, 9>),
    R(129, real_at<kSoilP, 1>),
    R(132, real_at<kSoilP, 2>),
    R(135, real_at<kSoilP, 9>),
    R(138, real_at<kSoilP, 3>),
    R(141, real_at<kSoilP, 18>),
    R(144, real_at<kSoilP, 19>),
    R(147, real_at<kSoilP, 6>),
    R(150, real_at<kSoilP, 4>),
    R(153, real_at<kSoilP, 7>),
    R(156, real_at<kSoilP, 8>),
    R(159, real_at<kSoilP, 5>),
    R(162, real_at<kSoilP, 10>),
    R(165, real_at<kSoilP, 11>),
    R(168, real_at<kSoilP, 12>),
    R(174, real_at<kSoilP, 13>),
    R(177, real_at<kSoilP, 15>),
    R(180, real_at<kSoilP, 17>),
    R(183, real_at<kSoilP, 14>),
    R(186, real_at<kSoilP, 16>),
    R(189, real_at<kSoilP, 20>),
    R(192, real_at<kSoilP, 21>),
    R(195, real_at<kSoilP, 22>),
    I(201, integer_at<kHydroO, 7>),
    I(204, integer_at<kHydroO, 6>),
    I(210, integer_at<kHydroO, 5>),
    I(216, integer_at<kHydroO, 10>),
    R(219, real_at<kHydroP, 9>),
    R(222, real_at<kHydroP, 1>),
    R(225, real_at<kHydroP, 8>),
    R(228, real_at<kHydroP, 10>),
    R(231, real_at<kHydroP, 11>),
    R(234, real_at<kHydroP, 12>),
    R(237, real_at<kHydroP, 13>),
    R(240, real_at<kHydroP, 14>),
    R(243, real_at<kHydroP, 15>),
    I(246, integer_at<kHydroO, 3>),
    R(249, real_at<kHydroP, 2>),
    R(252, real_at<kHydroP, 3>),
    R(255, real_at<kHydroP, 4>),
    R(258, real_at<kHydroP, 5>),
    R(261, real_at<kHydroP, 6>),
    R(264, real_at<kHydroP, 7>),
    T(267, Field::ignored),
    R(270, real_at<kHydroP, 17>),
    {276, Field::seed_count, integer_at<kHydroO, 8>, nullptr},
    I(287, integer_member<&S::ramp_up_switch>),
    R(290, real_at<kTime, 1>),
    R(293, real_at<kTime, 2>),
    I(296, integer_member<&S::NrOfTimesteps>),
    R(299, real_at<kTime, 3>),
    I(302, integer_member<&S::NrOfTimesteps_signal>),
    R(305, real_member<&S::RampUpPeriod>),
    R(308, real_at<kTime, 4>),
    {317, Field::reserved, integer_member<&S::reserved_integer_1>, nullptr},
    {320, Field::reserved, integer_member<&S::reserved_integer_2>, nullptr},
    I(335, integer_member<&S::maxNrOfIterations>),
};

// The whole text must match, apart from letter case and outer blanks: '  Yes ' gives
// RESULTS_DETAILED, but 'yes, all' gives RESULTS_NONE, as does a blank or unknown text.
std::int32_t results_mode_of(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return RESULTS_NONE;
  const std::string word = to_lower(trim_trailing(text.substr(first)));
  if (word == "yes" || word == "detailed") return RESULTS_DETAILED;
  if (word == "overview") return RESULTS_OVERVIEW;
  return RESULTS_NONE;
}

// One reading pass over an open case file.
class CasePass {
 public:
  CasePass(CaseFileSettings& settings, ReadRecord& record, std::istream& file, std::ostream& out,
           bool echo, bool first_pass)
      : s_(settings), record_(record), file_(file), out_(out), echo_(echo),
        first_pass_(first_pass) {}

  void run() {
    long long shift = 0;
    for (const ValueLine& value : kValueLines) {
      const long long line = value.line > kSeedTableHead ? value.line + shift : value.line;
      skip_labels_to(line);
      read_value(value);
      if (value.field == Field::seed_count) {
        // skip_labels_to stops one line before its argument, hence the + 1 to take in the last
        // head line as well.
        skip_labels_to(kSeedTableHead + 1);
        shift = read_seed_table();
      }
    }
    skip_labels_to(kLastLine + shift + 1);
  }

 private:
  // Reads the next line into line_; false (the end status kept) when none is left.
  bool next_line() {
    // The end is final: later calls no longer touch the stream, and end_status_ keeps telling a
    // stream failure from an ordinary end of file.
    if (ended_) return false;
    if (!read_text_line(file_, line_)) {
      ended_ = true;
      end_status_ = file_.bad() ? kFieldFileError : kReadEndOfFile;
      return false;
    }
    ++line_number_;
    return true;
  }

  // Reads up to the line before the given one, so the next next_line() delivers that line itself.
  // label_ is left holding the last line skipped, which names the value that follows. Nothing
  // happens when the pass is already there.
  void skip_labels_to(long long line) {
    while (!ended_ && line_number_ < line - 1) {
      if (!next_line()) break;
      label_ = padded(line_, kLabelColumns);
      echo(label_);
    }
  }

  void echo(std::string_view text) {
    if (echo_) put_formatted(out_, text);
  }

  void record(int status, std::string_view context) {
    record_read_error(record_, status, context, out_);
  }

  void read_value(const ValueLine& value) {
    if (!next_line()) {
      // A missing line leaves the setting as it was. The context is the last label that could be
      // read, which may stand well above the missing value.
      if (value.field != Field::generator_version && value.field != Field::format_version &&
          value.field != Field::reserved)
        record(end_status_, label_);
      return;
    }
    switch (value.field) {
      case Field::generator_version:
        s_.generator_version = padded(field_columns(line_, 1, 7), 7);
        echo(s_.generator_version);
        break;
      case Field::format_version:
        s_.format_version = padded(field_columns(line_, 1, 4), 4);
        echo(s_.format_version);
        check_version();
        break;
      case Field::results_text: {
        const std::string text = padded(field_columns(line_, 1, kResultsColumns), kResultsColumns);
        echo(text);
        s_.results_mode = results_mode_of(text);
        break;
      }
      case Field::ignored:
        // The line also becomes the current label, so if the file ends right after it, its text is
        // the context of the next failure.
        label_ = padded(line_, kLabelColumns);
        echo(label_);
        break;
      case Field::integer:
      case Field::seed_count:
      case Field::reserved: {
        const FieldValue<std::int32_t> read =
            read_fixed_integer(field_columns(line_, 1, kIntegerColumns));
        *value.integer(s_) = read.value;
        // The value is already stored at this point; leaving here skips both the echo and the
        // record of a failed read.
        if (value.field == Field::reserved) break;
        echo(format_integer(read.value, kEchoIntegerColumns));
        if (read.status != kRead) record(read.status, label_);
        // Kept apart because the head lines of the table overwrite label_ before grow_seed_tables
        // may need to name the count.
        if (value.field == Field::seed_count) seed_count_label_ = label_;
        break;
      }
      case Field::real: {
        const std::string_view field = field_columns(line_, 1, kRealColumns);
        const FieldValue<double> read = read_fixed_real(field);
        *value.real(s_) = read.value;
        echo(format_exponent(read.value, kEchoRealColumns, kEchoRealDigits));
        if (read.status != kRead) record(read.status, label_);
        // Works on the field's own text besides the value, and does so whether or not this pass
        // echoes.
        warn_unmeant_reading(field, read.value);
        break;
      }
    }
  }

  // A real that reads otherwise than it is probably meant, named by the
  // label line above it and its line number.
  void warn_unmeant_reading(std::string_view field, double value) {
    const std::string label = quoted_label(label_);
    const std::string line = "line " + std::to_string(line_number_);
    const std::string where = label.empty() ? line : label + " (" + line + ")";
    if (const std::optional<std::string> warning = real_field_warning(field, value, where)) put_free(out_, *warning);
  }

  // Only a notice: the pass carries on with the same line table whatever the version is.
  void check_version() {
    if (s_.format_version == kCaseFormatVersion || s_.format_version == kOlderFormatVersion)
      return;
    put_empty(out_);
    put_formatted(out_, " The Case file being loaded is version " +
                            std::string(trim_trailing(s_.format_version)) +
                            " (generated with KORVA " +
                            std::string(trim_trailing(s_.generator_version)) +
                            ") and not necessarily compatible with KORVA " +
                            std::string(trim_trailing(kProgramVersion)) + ".");
    put_free(out_, "Please check that all the input values have been loaded correctly.");
    put_empty(out_);
  }

  // Seed tables of another N than the last pass's are created anew.  They
  // grow with the rows actually read, so a count the file cannot hold costs
  // no memory; a pass that returns has read all N rows.
  long long prepare_seed_tables() {
    // Element 8 of the table's count from 1. A negative count is treated as no rows.
    const std::int32_t count = s_.HydroOptions[7];
    const std::size_t rows = count > 0 ? static_cast<std::size_t>(count) : 0;
    // A later pass with an unchanged N keeps the tables, so a row without a crest word then keeps
    // the seed of the earlier pass. The first pass starts from empty tables.
    if (first_pass_ || rows != s_.seedArray_phase.size()) {
      s_.seedArray_phase = {};
      s_.seedArray_crest = {};
    }
    return static_cast<long long>(rows);
  }

  // Reads the seed rows; returns their number (the shift of later lines).
  long long read_seed_table() {
    const long long rows = prepare_seed_tables();
    for (long long j = 0; j < rows; ++j) {
      if (!next_line()) {
        // The tag is the first read of the row: its context is the last
        // label line.  Every further row would meet the end as well; the
        // lines after the table record it again with their own context.
        record(end_status_, label_);
        break;
      }
      const auto row = static_cast<std::size_t>(j);
      // A row beyond the tables' size gets its elements before read_seed_row indexes them. When
      // memory runs out, the full row count is still returned, so the rows left over are skipped
      // as labels and later values are found on their own lines.
      if (row >= s_.seedArray_phase.size() && !grow_seed_tables()) break;
      read_seed_row(row);
    }
    return rows;
  }

  // One more element in each table; a failure of N (value 0) when memory is out.
  bool grow_seed_tables() {
    try {
      s_.seedArray_phase.push_back(0);
      s_.seedArray_crest.push_back(0);
      return true;
    } catch (const std::bad_alloc&) {
      // The first push_back may have succeeded before the second threw. Emptying both tables and
      // zeroing the count keeps the three in agreement.
      s_.seedArray_phase = {};
      s_.seedArray_crest = {};
      s_.HydroOptions[7] = 0;
      record(kReadInvalidField, seed_count_label_);
      return false;
    }
  }

  // Expects element j to exist in both tables. The tag serves as the error context for the rest of
  // the row, in place of the label line.
  void read_seed_row(std::size_t j) {
    tag_ = padded(padded(field_columns(line_, 1, kTagColumns), kTagColumns), kTagLength);
    const FieldValue<std::int32_t> phase =
        read_fixed_integer(field_columns(line_, kPhaseFirst, kPhaseColumns));
    s_.seedArray_phase[j] = phase.value;
    std::string echoed = tag_;
    append_integer(echoed, phase.value, kEchoIntegerColumns);
    if (phase.status != kRead) record(phase.status, tag_);
    // The crest seed: the first free word from column 25; none leaves the
    // element as it was.
    ListScanner scanner;
    // The scanner takes an offset from 0, so column 25 becomes 24.
    std::size_t position = kCrestFirst - 1;
    const ListItem item = scanner.next(line_, position);
    if (item.kind == ListItem::Kind::word) {
      // A word that is no integer is recorded, and the element keeps its value: 0 in a newly grown
      // row.
      if (const std::optional<std::int32_t> crest = parse_list_integer(item.text))
        s_.seedArray_crest[j] = *crest;
      else
        record(kReadInvalidWord, tag_);
    }
    // Echoes the seed now in the table, not the word in the file, so a rejected word shows up as
    // the value kept.
    append_integer(echoed, s_.seedArray_crest[j], kEchoIntegerColumns);
    echo(echoed);
  }

  CaseFileSettings& s_;
  ReadRecord& record_;
  std::istream& file_;
  std::ostream& out_;
  const bool echo_;
  const bool first_pass_;
  std::string line_;
  // Starts as blanks, so a failure before any label has been read gets a blank context of the
  // usual width.
  std::string label_ = std::string(kLabelColumns, ' ');
  std::string seed_count_label_ = std::string(kLabelColumns, ' ');
  std::string tag_ = std::string(kTagLength, ' ');
  // Number of the line held in line_, counted from 1; 0 before the first read.
  long long line_number_ = 0;
  bool ended_ = false;
  int end_status_ = kReadEndOfFile;
};

}  // namespace

// The path is checked before any pass, and both the settings and the record outlive the single
// passes, so a later pass writes over the results of an earlier one.
CaseFileSettings read_case_file(std::string_view path, bool verbose, std::istream& in,
                                std::ostream& out) {
  CaseFileSettings settings;
  ReadRecord record;
  check_case_file_path(path, verbose, out);
  // The pass that does not echo is the one treated as first, which makes it start with empty seed
  // tables. Each call builds a fresh CasePass, so line number, label and end state start over with
  // the stream it is given.
  const auto read = [&](std::istream& lines, bool echo) {
    CasePass(settings, record, lines, out, echo, !echo).run();
  };
  // The generator version goes in by address because it is still unread at this point; a pass
  // fills it in.
  read_in_passes(path, record, read, [&] { report_missing_input_path(path, verbose, out); }, in, out,
                 kProgramVersion, &settings.generator_version);
  return settings;
}

}  // namespace korva::console
