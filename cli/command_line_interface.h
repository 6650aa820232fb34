// The whole command line of a program: its groups (group 0 is the main
// command, the others are sub-commands named by a word on the command
// line), the arguments gathered by the last parse and the help examples.
// A program declares its interface once, parses the process arguments or one
// text, and then queries typed values.  Groups and options are the records of
// argument_group.h and command_line_argument.h.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_group.h"
#include "cli/base_object.h"
#include "cli/command_line_argument.h"

namespace korva::cli {

// Error codes the interface raises itself (the failed lookups of a query).
inline constexpr std::int32_t kNoSuchOption = 25;
inline constexpr std::int32_t kNoSuchGroup = 26;
inline constexpr std::int32_t kNoOptionNamed = 27;

// The arguments of `init_interface`, in their fixed order; every one may be
// absent.  Absent streams keep the streams the interface already has.
struct interface_arguments {
  optional_text program_name = std::nullopt;  // absent: the process's argument 0
  optional_text version = std::nullopt;       // absent: "unknown"
  optional_text help = std::nullopt;          // usage-line lead-in; absent: "usage: "
  optional_text description = std::nullopt;
  optional_text licence = std::nullopt;
  optional_text authors = std::nullopt;
  std::optional<std::vector<std::string>> examples = std::nullopt;
  optional_text epilog = std::nullopt;
  std::optional<bool> no_builtin_options = std::nullopt;
  std::ostream* usage_unit = nullptr;
  std::ostream* error_unit = nullptr;
  std::ostream* version_unit = nullptr;
};

// The arguments of `add_group`, in their fixed order; `group` (the
// sub-command name) is the one that must be given.
struct group_arguments {
  optional_text help = std::nullopt;         // absent: "usage: "
  optional_text description = std::nullopt;  // absent: empty
  optional_text exclude = std::nullopt;      // name of a group not to be called with this one
  std::string group;
};

// The eighteen arguments of `add_option`, in their fixed order; every one
// may be absent.  `error`, when given, receives the final error code.
struct option_arguments {
  std::string_view prefix = {};               // put before every message line
  optional_text group = std::nullopt;         // the group by name (created when missing)
  std::optional<std::int32_t> group_index = std::nullopt;  // else the group by index
  optional_text switch_text = std::nullopt;   // long switch, "--input"
  optional_text abbreviation = std::nullopt;  // short switch, "-i"
  optional_text help = std::nullopt;          // absent: "Undocumented argument"
  optional_text second_help = std::nullopt;
  std::optional<bool> required = std::nullopt;
  std::optional<bool> positional = std::nullopt;
  std::optional<std::int32_t> position = std::nullopt;  // 1-based place of a positional option
  std::optional<bool> hidden = std::nullopt;
  optional_text action = std::nullopt;        // upper-cased, leading blanks removed; absent: "STORE"
  optional_text default_value = std::nullopt;
  optional_text nargs = std::nullopt;         // a count, "+" or "*"
  optional_text choices = std::nullopt;       // allowed values separated by ","
  optional_text exclude = std::nullopt;       // switch of the option not to be given with this one
  optional_text envvar = std::nullopt;
  std::int32_t* error = nullptr;
};

// The arguments every typed query takes besides its destination.
struct query_arguments {
  std::string_view prefix = {};                 // put before every message line
  optional_text argument_text = std::nullopt;   // parsed instead of the process's arguments
  optional_text group_name = std::nullopt;      // absent: the main command
  optional_text switch_name = std::nullopt;     // switch or abbreviation of the option
  std::optional<std::int32_t> option_index = std::nullopt;  // 1-based; only without a switch
  std::int32_t* error = nullptr;                // receives the final error code
};

// First and last argument index (1-based) of each group's share of the
// arguments, one row per group from 0; first 0 means no share, last below
// first an empty one.
struct argument_range {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
using argument_range_table = std::vector<argument_range>;

// Raises the engine stop with status 0 after a help or version request has
// been answered: the one place where a parse ends the run.  The console's
// main catches it and ends the process with its status.
[[noreturn]] void end_after_request(const object& answered);

class command_line_interface : public object {
 public:
  // Own fields, in record order.
  // Group 0 is the main command; absent before `init_interface`.
  std::optional<std::vector<command_line_arguments_group>> groups;
  // The arguments of the last parse, blank-padded to the longest; element 0
  // is argument 1.  Absent when there were none.
  std::optional<std::vector<std::string>> arguments;
  std::optional<std::vector<std::string>> examples;  // help examples
  bool no_builtin_options = false;  // no "--help" and "--version" are added
  bool parsed = false;              // a parse has run to its end

  command_line_interface() = default;

  // ---- construction ----

  // Starts the interface again from nothing, then stores the given texts
  // and streams and creates group 0 (empty name) with the program texts.
  void init_interface(const interface_arguments& given = {});
  // Appends a sub-command group; a name that a group already has (trailing
  // blanks ignored; blank names match group 0) changes nothing.
  void add_group(const group_arguments& given);
  // Builds, checks and appends one option.  A check failure (codes 1 to 6,
  // 16 to 22) adds nothing; 23 (a switch shared in the group) keeps it
  // added.  A group index outside 0 .. groups-1 adds nothing, code 0.
  void add_option(const option_arguments& given);
  // True when a group of that name exists (trailing blanks ignored); its
  // index into `index` (untouched otherwise).
  bool find_group(std::string_view name, std::int32_t* index = nullptr) const;
  // Makes two existing groups exclude each other; nothing when either is missing.
  void set_exclusive_groups(std::string_view first, std::string_view second);
  // Base texts absent, code 0, no groups, no examples, flags false; the
  // arguments and the streams stay.
  void release_interface();

  // ---- parsing ----

  // Adds the built-in options, gathers the arguments (`argument_text` when
  // given, else the registered process arguments), lets each group parse its
  // share, then checks required options and exclusive groups.  Returns at
  // once when already parsed.  A help or version request prints its text and
  // raises the engine stop with status 0 (`end_after_request`).  Error codes:
  // 23, 13, 14, 15, 9, 8, 24 (0 fine); left in `error_code` and in `error`.
  void parse_command_line(std::string_view prefix = {},
                          const optional_text& argument_text = std::nullopt,
                          std::int32_t* error = nullptr);
  // Replaces `arguments` with the registered process arguments (program
  // excluded), each kept whole, stripped, padded to the longest; fills the table.
  void read_process_arguments(argument_range_table& table);
  // Replaces `arguments` with the arguments of one command-line text (blanks
  // separate, an apostrophe or else a double quote groups); fills the table.
  void split_argument_string(std::string_view argument_text, argument_range_table& table);
  // Gives every group its share of `arguments` and marks the called groups.
  void assign_arguments_to_groups(argument_range_table& table);
  // Duplicate-switch check of every group (stops at the first code) and the
  // mutual completion of group exclusions.
  void check_groups(std::string_view prefix = {}, std::int32_t* error = nullptr);
  // Error 24 when a called group excludes another called group.
  void check_exclusive_groups(std::string_view prefix = {});

  // Whether an option was given: in the named group (group 0 when absent;
  // false for an unknown name), by switch or else by 1-based list index
  // (false outside 1 .. option count).
  bool option_given(const optional_text& group_name = std::nullopt,
                    const optional_text& switch_text = std::nullopt,
                    std::optional<std::int32_t> position = std::nullopt) const;
  // Whether a named option with that switch or abbreviation exists in the
  // named group (group 0 when absent).
  bool option_defined(std::string_view switch_text,
                      const optional_text& group_name = std::nullopt) const;
  // Whether the named group was called by the last parse.
  bool group_called(std::string_view group_name) const;
  bool is_parsed() const { return parsed; }

  // ---- help ----

  // The help of a sub-command (`group_index` 1 .. groups-1) or of the main
  // command (any other index), lines separated by line feeds.
  std::string help_text(std::int32_t group_index, std::string_view prefix = {},
                        bool no_header = false, bool no_examples = false, bool no_epilog = false,
                        bool markdown = false) const;
  // The usage signature of the main command, with "{a,b} ..." for sub-commands.
  std::string signature_line() const;
  // Writes the main command's help as one record on the usage stream.
  void print_help_text(std::string_view prefix = {}) const;

  // ---- documents ----

  // Writes the manual page (roff "man" macros) to the file `file_name`
  // (stripped), replacing what it held.  `status` receives 0 or the
  // system's error number; without `status` a failure is one line on the
  // error stream.  The date comes from the foundation clock.
  void write_man_page(std::string_view file_name, std::int32_t* status = nullptr) const;
  // The same for the markdown help document.
  void write_markdown_help(std::string_view file_name, std::int32_t* status = nullptr) const;

  // ---- errors, copy, finalisation ----

  // Sets `error_code`; for 25, 26 and 27 also builds the message, keeps it
  // and writes an empty line, the message and an empty line on the error
  // stream.  Names are stripped in the message.
  void interface_error_message(std::int32_t code, std::string_view prefix = {},
                               const optional_text& group_name = std::nullopt,
                               const optional_text& switch_name = std::nullopt);
  // Copy assignment by the interface's rules: the present base texts, the
  // groups and examples when `source` has them, `no_builtin_options`; the
  // arguments, `parsed`, error state, second help and streams stay.
  void assign_interface(const command_line_interface& source);
  // What happens when an interface ceases to exist: the steps of
  // `release_interface`.
  void finalize_interface();

  // ---- typed queries (parse on demand, find the group and the option, let
  // the option's getter fill the destination) ----

  // One value of any kind the option getter supports.
  template <option_value_kind T>
  void get_value(T& destination, const query_arguments& query = {});
  // A fixed list that the caller has sized; it is not resized.
  template <option_value_kind T>
  void get_list(std::span<T> destination, const query_arguments& query = {});
  // A growable list, emptied first (also when the query then fails), then
  // sized to the values.  One member serves each element kind.
  template <option_value_kind T>
  void get_varying_list(std::vector<T>& destination, const query_arguments& query = {});

 private:
  // Steps 1 to 3 of every query: the option the query reads, or null after
  // a failed parse or a failed lookup (its code already raised).
  command_line_argument* query_option(const query_arguments& query);
  // The group of `name` (group 0 when absent), or null.
  const command_line_arguments_group* named_group(const optional_text& name) const;
  // Adds the built-in options of each group (steps 3 and 4 of the parse).
  void add_builtin_options(std::string_view prefix);
  // Lets each called group parse its share; answers a request.  False when
  // a group raised an error.
  bool parse_groups(const argument_range_table& table, std::string_view prefix);
  bool check_required(const argument_range_table& table, std::string_view prefix);
  // Writes `document` to `file_name` (stripped) as one record.
  void write_document(std::string_view file_name, const std::string& document,
                      std::int32_t* status) const;
};

// Turns blanks inside quoted stretches into apostrophes and drops the quote
// characters, so that cutting at blanks keeps each quoted stretch whole.
// Returns a text no longer than its input.
std::string protect_quoted_blanks(std::string_view text, char quote);

}  // namespace korva::cli
