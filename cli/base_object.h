// The common base of the command-line parser's records (option, group,
// interface): the program texts each record needs for its own messages, its
// error state and the three streams it writes on.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace korva::cli {

// A text of a parser record: absent is not the same as empty.
using optional_text = std::optional<std::string>;

// Base of every parser record; never created by itself, so its special
// members are protected.  Every record owns its texts; copies are
// independent.
struct object {
  optional_text program_name;   // opens every error message and the version line
  optional_text version;
  optional_text help;           // usage lead-in, option help line or group help
  optional_text second_help;    // options only: shown by the markdown help entry
  optional_text description;
  optional_text licence;        // second line of the version text
  optional_text authors;        // third line of the version text
  optional_text epilog;         // closing text of the help
  optional_text exclusions;     // switch of an excluded option / name of an excluded group
  optional_text error_message;  // message of the last error raised here
  // 0 none; 1 to 27 numbered errors; -1 version and -2 help requested;
  // other values: a failed text-to-number conversion's own status.
  std::int32_t error_code = 0;
  std::ostream* usage_unit;    // help and usage texts; standard error
  std::ostream* version_unit;  // version text; standard output
  std::ostream* error_unit;    // error messages; standard error

  // Makes every text absent except `second_help` and sets the code to 0;
  // the streams stay.
  void release_base_fields();

  // Writes "prefix program_name version version" to `version_unit`, then the
  // licence and the authors on lines of their own (each with the prefix),
  // each only when it is not blank.  Pieces are written as stored.
  void show_version(std::string_view prefix = {}) const;

  // Writes `error_message` (absent = empty) as one record to `error_unit`,
  // then one empty line.
  void report_error() const;

  // Copies every program text that is present in `source` (program name,
  // version, help, description, licence, authors, epilog, exclusions);
  // absent ones leave this record's text as it is.  Never copies
  // `second_help`, the error state or the streams.
  void copy_base_fields(const object& source);

 protected:
  // Every text absent, code 0, usage and error on standard error, version on
  // standard output.
  object();
  object(const object&) = default;
  object(object&&) = default;
  object& operator=(const object&) = default;
  object& operator=(object&&) = default;
  ~object() = default;
};

}  // namespace korva::cli
