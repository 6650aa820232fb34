// Read failures of the console's input-file readers: each failed value is
// recorded with the line that identifies it and the reading goes on; after
// the pass one report tells the outcome and, after a failure, asks whether
// the file is to be read again with every line echoed.
#pragma once

#include <cstddef>
#include <functional>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/foundation/field_reading.h"

namespace korva::console {

// Read statuses of one value.
inline constexpr int kRead = kFieldRead;
inline constexpr int kReadEndOfFile = kFieldEndOfFile;
inline constexpr int kReadEndOfLine = kFieldEndOfLine;
inline constexpr int kReadInvalidWord = 59;          // free-form value, left unchanged
inline constexpr int kReadInvalidField = kFieldInvalid;  // fixed field, set to 0

inline constexpr std::size_t kContextLength = 50;

// The failure recorded last in a reading pass and the line that tells where.
struct ReadRecord {
  int status = kRead;
  std::string context = std::string(kContextLength, ' ');
};

// What report_read_result decided.
struct ReadOutcome {
  bool reread = false;   // read the file again with echo
  bool done = false;     // leave the reading loop
  bool success = false;  // the pass recorded no failure
  char answer = ' ';     // first character of the answer, blank when none
};

// Records `status` (non-zero) with `context_text` (cut or padded to 50
// characters); 59 and 64 also print their four lines at once.
void record_read_error(ReadRecord& record, int status, std::string_view context_text,
                       std::ostream& out = std::cout);

// Records `status` of a value in the row at `time` [s]; the context becomes
// "Time: " and the time in 25 columns with 16 decimals.  An end of line
// prints its notice at once, 59 and 64 their four lines.
void record_series_read_error(ReadRecord& record, int status, double time,
                              std::ostream& out = std::cout);

// Reports the pass that read `path` and, after a failure, asks on `in`
// whether to read again; a yes clears `record`.  The versions are given by
// the case-file reader only; without `file_version` the data-file wording of
// the end-of-file report is used.  Input that ends before an answer is a no.
ReadOutcome report_read_result(std::string_view path, ReadRecord& record, std::istream& in,
                               std::ostream& out,
                               std::optional<std::string_view> program_version = std::nullopt,
                               std::optional<std::string_view> file_version = std::nullopt);

// One reading pass into the record from `lines`; `echo` is false on the
// first pass only.
using ReadPass = std::function<void(std::istream& lines, bool echo)>;

// Reads `path` (trailing blanks ignored) in passes of `read` until
// report_read_result is done with `record`, and stops with status 1 when the
// last pass failed.  `report_missing` reports a file gone since its path
// check and stops.  The versions go to report_read_result (case file only);
// `file_version` is looked at after each pass, which may have changed it.
void read_in_passes(std::string_view path, ReadRecord& record, const ReadPass& read,
                    const std::function<void()>& report_missing, std::istream& in, std::ostream& out,
                    std::optional<std::string_view> program_version = std::nullopt,
                    const std::string* file_version = nullptr);

}  // namespace korva::console
