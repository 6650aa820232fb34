// One group of command-line options: a sub-command named by a word on the
// command line, or the main command (no name).  The group owns deep copies of
// its options, keeps its counts, checks its switches, parses its share of the
// command line and describes itself in help and usage texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base_object.h"
#include "cli/command_line_argument.h"

namespace korva::cli {

// Error codes a group raises itself.
inline constexpr std::int32_t kDuplicateSwitch = 23;
inline constexpr std::int32_t kExclusiveGroups = 24;
// Request codes left by parsing.
inline constexpr std::int32_t kVersionRequested = -1;
inline constexpr std::int32_t kHelpRequested = -2;

class command_line_arguments_group : public object {
 public:
  // Own fields, in record order.
  optional_text name;  // empty for the main command
  std::int32_t option_count = 0;
  std::int32_t required_count = 0;
  std::int32_t optional_count = 0;
  // The options in group order; element 0 is option 1.  Unset until the
  // first append.  Only an assignment from a source without options can
  // leave `option_count` different from the stored number; every operation
  // reads no further than both allow.
  std::optional<std::vector<command_line_argument>> options;
  bool called = false;  // takes part in the current parse; set by the interface

  // Option `index` (1-based), or null when there is none.
  command_line_argument* option(std::int32_t index);
  const command_line_argument* option(std::int32_t index) const;

  // Empties the group: base release, no name, no options, counts 0, not called.
  void release_group();
  // Error 23 through `group_error_message` on the first pair of named
  // options sharing a switch or abbreviation; then, whether or not it
  // raised, completes the exclusions on both sides.
  void check_duplicate_switches(std::string_view prefix = {});
  // Error 8 on the first option that may not be read, then writes the
  // group's help once on the usage stream.  Only for a called group.
  void check_required_options(std::string_view prefix = {});
  // Whether the option named by `switch_text` (named options only), else the
  // one at `index` (1-based, any kind), was given.  False when neither
  // names an option.
  bool find_option(std::optional<std::string_view> switch_text,
                   std::optional<std::int32_t> index = std::nullopt) const;
  // Whether a named option has `switch_text` as switch or abbreviation
  // (trailing blanks ignored); its 1-based index (0 when none) into `index`.
  bool option_given_in_group(std::string_view switch_text, std::int32_t* index = nullptr) const;
  void raise_exclusive_groups(std::string_view prefix = {});  // error 24
  // Appends a deep copy of `option`: a named one at the end, a positional
  // one at the index equal to its place (at the end when the place lies
  // outside 1 .. count+1), the first one of all at index 1; counts it and
  // runs the duplicate check.
  void append_option(const command_line_argument& option, std::string_view prefix = {});
  // Applies the group's tokens (command-line order) to its options, then
  // the exclusive check and the default sanitising.  Only for a called group.
  void parse_group(std::span<const std::string> tokens, std::string_view prefix = {});
  // The group's help section; `no_header` drops the usage line and the
  // description; `markdown` (lowest bit) is handed to every entry.
  std::string group_help(std::string_view prefix = {}, bool no_header = false,
                         std::int32_t markdown = 0) const;
  // The usage fragments of the options in a row.
  std::string group_signature() const;
  // Sanitises every option's default, only for a called group.
  void sanitize_group_defaults();
  // Stores `code`; for 23 and 24 builds, stores and reports the message.
  // `i` and `j` are the 1-based indices of the clashing options (code 23).
  void group_error_message(std::int32_t code, std::string_view prefix = {}, std::int32_t i = 0,
                           std::int32_t j = 0);
  // Error 9 through the first given option whose excluded option was also
  // given.  Only for a called group.
  void check_exclusive_options(std::string_view prefix = {});
  // Copies the base texts and the name when set in `source`, its options
  // (deep) when set, and its counts and `called` always.  Not the C++ copy
  // assignment, which copies everything.
  void assign_group(const command_line_arguments_group& source);
  // Runs when a group ceases to exist: the same as `release_group`.
  void finalize_group();

 private:
  // Number of options that both `option_count` and the stored list hold.
  std::int32_t stored_count() const;
};

}  // namespace korva::cli
