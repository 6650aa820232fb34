// One command-line option: a named option reached through its long and short
// switch, or a positional one reached through its place among its group's
// tokens.  The record holds the declaration, what parsing found, and the
// last error; the checks, queries and help texts are its operations.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/base_object.h"
#include "cli/string_utilities.h"

namespace korva::cli {

// The six actions an option may hold once its checks have passed.
inline constexpr std::string_view kActionStore = "STORE";
inline constexpr std::string_view kActionStoreOptional = "STORE*";
inline constexpr std::string_view kActionStoreTrue = "STORE_TRUE";
inline constexpr std::string_view kActionStoreFalse = "STORE_FALSE";
inline constexpr std::string_view kActionPrintHelp = "PRINT_HELP";
inline constexpr std::string_view kActionPrintVersion = "PRINT_VERSION";

// The error codes an option raises.
enum option_error : std::int32_t {
  kNoDefault = 1,
  kRequiredExcludes = 2,
  kPositionalExcludes = 3,
  kNoSwitch = 4,
  kNoPosition = 5,
  kPositionalNotStore = 6,
  kNotAChoice = 7,
  kRequiredMissing = 8,
  kExclusiveOptions = 9,
  kNotLogical = 10,
  kChoicesOnLogical = 11,
  kNoNargs = 12,
  kMissingValues = 13,
  kMissingValue = 14,
  kUnknownSwitch = 15,
  kEnvvarPositional = 16,
  kEnvvarNotStore = 17,
  kEnvvarList = 18,
  kStoreOptionalPositional = 19,
  kStoreOptionalList = 20,
  kStoreOptionalEnvvar = 21,
  kUnknownAction = 22,
};

// The kinds of variable a value query fills: 8- and 4-byte reals, 8-, 4-, 2-
// and 1-byte integers, logicals and texts.  A text variable has no declared
// length here: it receives the text whole, neither padded nor cut.
template <class T>
concept option_value_kind =
    std::same_as<T, double> || std::same_as<T, float> || std::same_as<T, std::int64_t> ||
    std::same_as<T, std::int32_t> || std::same_as<T, std::int16_t> ||
    std::same_as<T, std::int8_t> || std::same_as<T, bool> || std::same_as<T, std::string>;

// Reads a logical from the first item of `text`: leading blanks skipped, an
// optional point, then T/t (true) or F/f (false); further characters of the
// item are ignored.  Returns 0 and sets `value` on success, a non-zero
// status (and `value` untouched) otherwise.
int read_logical(std::string_view text, bool& value);

class command_line_argument : public object {
 public:
  // Own fields, in record order.  Unset texts differ from empty ones.
  optional_text switch_;       // long switch ("switch" is a C++ keyword)
  optional_text abbreviation;  // short switch
  bool required = false;
  bool positional = false;
  std::int32_t position = 0;  // 1-based place of a positional option; 0 = none
  bool passed = false;        // given on the command line; set by parsing only
  bool hidden = false;
  optional_text action;
  optional_text default_value;
  optional_text nargs;  // a count, "+" or "*"; set = list-valued
  optional_text choices;
  optional_text value;
  optional_text envvar;

  // --- record, checks and raisers ---

  // Frees every text (the second help text stays), logicals false, position
  // 0, error code 0.
  void release_option();
  // Runs the consistency chain; the first failing step leaves its code.
  void check_option(std::string_view prefix = {});
  // True when the option may be read: given, or optional with a default;
  // otherwise raises error 8.
  bool check_required_given(std::string_view prefix = {});
  void raise_exclusive_options(std::string_view prefix = {});  // error 9
  void raise_missing_values(std::string_view prefix = {});     // error 13
  void raise_missing_value(std::string_view prefix = {});      // error 14
  // Error 15 naming `switch_text` (trimmed in the message).
  void raise_unknown_switch(std::string_view switch_text, std::string_view prefix = {});
  // A default not overridden by the command line is trimmed; a list default
  // becomes its blank-separated values joined by the list joiner.
  void sanitize_option_defaults();

  // Stores `code`; for a non-zero code builds its message (codes 1 to 22),
  // stores it and reports it on the error stream.  Absent texts are empty.
  void option_error_message(std::int32_t code, std::string_view prefix = {},
                            std::string_view switch_text = {}, std::string_view value_text = {},
                            std::string_view logical_text = {});

  // The chain's six steps, in chain order.
  void check_envvar_rules(std::string_view prefix = {});
  void check_action_rules(std::string_view prefix = {});
  void check_default_present(std::string_view prefix = {});
  void check_exclusion_rules(std::string_view prefix = {});
  void check_switch_present(std::string_view prefix = {});
  void check_positional_rules(std::string_view prefix = {});

  // Copies into this option the base texts and own texts that are set in
  // `source`, and its logicals and position; unset texts keep this
  // option's.  Not the C++ copy assignment, which copies everything.
  void assign_option(const command_line_argument& source);
  // Runs when an option ceases to exist: the same as `release_option`.
  void finalize_option();

  // --- values ---

  // Raises 11 (logical target) or 7 (value not among `choices`).
  template <option_value_kind T>
  void check_choices(const T& target, std::string_view prefix = {});
  // False when a list source holds no value (`count` 1 and a blank first
  // value); then raises 13 when `nargs` is "+".
  bool check_values_remaining(std::int32_t count, std::string_view first_value,
                              std::string_view prefix = {});
  // Fills `target` from the given value or the default, by action.
  template <option_value_kind T>
  void get_option_value(T& target, std::string_view prefix = {});
  // Converts one text into `target`; the conversion's status becomes the
  // error code.
  template <option_value_kind T>
  void convert_option_value(std::string_view text, T& target, std::string_view prefix = {});
  // Fills a fixed list by action; values beyond its size are dropped.
  template <option_value_kind T>
  void get_option_list(std::span<T> list, std::string_view prefix = {});
  // Converts each joined value of `text` into the fixed list, in order,
  // stopping at the first error; values beyond its size are dropped.
  template <option_value_kind T>
  void convert_option_list(std::string_view text, std::span<T> list, std::string_view prefix = {});
  // Empties `list`, then sizes it to the values and fills it ("STORE" only).
  template <option_value_kind T>
  void get_option_varying_list(std::vector<T>& list, std::string_view prefix = {});

  // --- help ---

  // The option's help entry, lines separated by line feeds, no final line
  // feed; empty for a hidden option.  `markdown` is tested on its lowest bit.
  std::string option_help_entry(std::string_view prefix = {}, std::int32_t markdown = 0) const;
  // Its part of the usage line: empty or starting with a blank.
  std::string option_signature() const;
};

// The value templates above are defined for the eight kinds only (explicit
// instantiations in the values module).  A fixed logical list is a span of
// bool (a bool array); a varying one a std::vector<bool>.

}  // namespace korva::cli
