// Parsing a command line with an interface: the built-in options, gathering
// and splitting the arguments, giving each group its share, the group
// checks, answering help and version requests, and the parse queries.
#include <algorithm>
#include <ostream>
#include <span>
#include <string>

#include "cli/command_line_interface.h"
#include "cli/option_text.h"
#include "cli/process_arguments.h"
#include "cli/string_utilities.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/process_exit.h"

namespace korva::cli {
namespace {

// Stands in for a blank inside a quoted stretch while the text is cut at
// blanks.  A text quoted with double quotes holds no apostrophe, so the
// placeholder never meets a real one.
constexpr char kBlankPlaceholder = '\'';

// `texts`, each blank-padded to `length`; absent when there are none.
std::optional<std::vector<std::string>> padded_list(std::vector<std::string> texts,
                                                    std::size_t length) {
  // Absence, not an empty list, stands for "no arguments"; assign_arguments_to_groups tests for it
  // before it reads a size.
  if (texts.empty()) return std::nullopt;
  for (std::string& text : texts) text = padded(text, length);
  return texts;
}

std::string without_trailing(std::string_view text) { return std::string(trim_trailing(text)); }

}  // namespace

// Ends the process once parse_groups has written a help or version answer. Both units are flushed
// first so that the answer is out before the exit, and the status is 0 because an answered request
// is no error.
void end_after_request(const object& answered) {
  answered.usage_unit->flush();
  answered.version_unit->flush();
  engine_exit(0);
}

// Prepares a text for cutting at blanks by removing the quotes and hiding the blanks they
// enclosed. The text -m 'a b' -x falls into "-m ", "a b" and " -x" and comes back as -m a'b -x;
// split_argument_string turns the placeholder into a blank again after the cut.
std::string protect_quoted_blanks(std::string_view text, char quote) {
  std::vector<std::string> parts;
  // The view is given its length of 1 explicitly, because a single char has no terminator to end
  // it.
  tokenize(trim_trailing(text), std::string_view(&quote, 1), parts);
  if (parts.size() >= 2) {
    // The even-numbered parts stood between quotes: keep their inner blanks.
    for (std::size_t i = 1; i < parts.size(); i += 2) {
      std::string& part = parts[i];
      const std::size_t last = part.find_last_not_of(' ');
      if (last == std::string::npos) continue;
      // Stops before the last non-blank character, so blanks after it stay plain and are trimmed
      // when the parts are joined. A part of blanks only was skipped above, as it has no such
      // character.
      std::replace(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(last), ' ',
                   kBlankPlaceholder);
    }
  }
  std::string result;
  for (const std::string& part : parts) {
    result = without_trailing(result) + " " + trimmed_copy(part);
  }
  return trimmed_copy(result);
}

// Runs the steps in a fixed order: complete the option lists, gather the arguments, check the
// definitions, parse, then check what is required. Once parsed is set, a further call does nothing
// but put 0 in error; a failure leaves parsed unset, so the next query parses anew.
void command_line_interface::parse_command_line(std::string_view prefix,
                                                const optional_text& argument_text,
                                                std::int32_t* error) {
  if (error != nullptr) *error = 0;
  if (parsed) return;
  // Must come before both the duplicate check and the parsing, so that the built-in switches are
  // checked and recognised like the others.
  add_builtin_options(prefix);
  argument_range_table table;
  if (argument_text) {
    split_argument_string(*argument_text, table);
  } else {
    read_process_arguments(table);
  }
  check_groups(prefix);
  // Each step runs only if the one before it passed, so error_code still holds the first failure
  // when it is handed to the caller.
  const bool fine = error_code <= 0 && parse_groups(table, prefix) && check_required(table, prefix);
  if (!fine) {
    if (error != nullptr) *error = error_code;
    return;
  }
  // Relies on the called marks that assign_arguments_to_groups set while the arguments were shared
  // out.
  check_exclusive_groups(prefix);
  parsed = true;
  if (error != nullptr) *error = error_code;
}

// Looks each switch up before adding it, so a second parse after a failure does not add the same
// options again.
void command_line_interface::add_builtin_options(std::string_view prefix) {
  if (!groups) return;
  const auto count = static_cast<std::int32_t>(groups->size());
  auto defined = [&](std::int32_t g, std::string_view switch_text) {
    // A group is addressed by its name here; an absent name resolves to group 0 in named_group.
    return option_defined(switch_text, (*groups)[static_cast<std::size_t>(g)].name);
  };
  if (!no_builtin_options) {
    for (std::int32_t g = 0; g < count; ++g) {
      if (!(defined(g, "--help") && defined(g, "-h"))) {
        add_option({.prefix = prefix, .group_index = g, .switch_text = "--help",
                    .abbreviation = "-h", .help = "Print this help message", .required = false,
                    .action = "print_help", .default_value = ""});
      }
      if (!(defined(g, "--version") && defined(g, "-v"))) {
        add_option({.prefix = prefix, .group_index = g, .switch_text = "--version",
                    .abbreviation = "-v", .help = "Print version", .required = false,
                    .action = "print_version", .default_value = ""});
      }
    }
  }
  // Runs even when no_builtin_options is set, so each group has a "--" option. Being hidden, it
  // yields empty text in both the help entry and the usage line.
  for (std::int32_t g = 0; g < count; ++g) {
    if (defined(g, "--")) continue;
    add_option({.prefix = prefix, .group_index = g, .switch_text = "--", .required = false,
                .hidden = true, .action = "store", .default_value = "", .nargs = "*"});
  }
}

// Process arguments are numbered from 1 here. With none at all, arguments stays absent and the
// main command alone is marked as called.
void command_line_interface::read_process_arguments(argument_range_table& table) {
  table.clear();
  arguments.reset();
  const int m = process_argument_count();
  if (m > 0) {
    // Every argument is kept whole: a cut one could name another file.
    std::vector<std::string> read;
    std::size_t length = 0;
    for (int i = 1; i <= m; ++i) {
      // An argument that cannot be read becomes an empty text instead of being left out, so those
      // after it keep their positions.
      const std::string argument = process_argument(i).value_or(std::string());
      length = std::max(length, trim_trailing(argument).size());
      read.push_back(trimmed_copy(argument));
    }
    arguments = padded_list(std::move(read), length);
  }
  assign_arguments_to_groups(table);
}

// Takes the command line from a text instead of the process. For add -m "two words" it keeps
// "add", "-m" and "two words", each padded to 9 characters, the length of the longest.
void command_line_interface::split_argument_string(std::string_view argument_text,
                                                   argument_range_table& table) {
  table.clear();
  arguments.reset();
  std::string work = without_trailing(argument_text);
  // An apostrophe anywhere makes it the quoting character, and double quotes are then ordinary
  // text. Only one kind is handled per text, which keeps the apostrophe free as placeholder in the
  // other case.
  if (argument_text.find('\'') != std::string_view::npos) {
    work = protect_quoted_blanks(work, '\'');
  } else if (argument_text.find('"') != std::string_view::npos) {
    work = protect_quoted_blanks(work, '"');
  }
  std::vector<std::string> pieces;
  tokenize(work, " ", pieces);
  std::vector<std::string> kept;
  std::size_t length = 0;
  for (std::string& piece : pieces) {
    // Runs of blanks therefore produce no arguments, whereas read_process_arguments keeps an empty
    // one.
    if (is_blank(piece)) continue;
    // Has to wait until the text has been cut; restored earlier, the blank would split the quoted
    // value.
    std::replace(piece.begin(), piece.end(), kBlankPlaceholder, ' ');
    kept.push_back(trimmed_copy(piece));
    length = std::max(length, kept.back().size());
  }
  arguments = padded_list(std::move(kept), length);
  assign_arguments_to_groups(table);
}

// Fills one row per group with the first and last argument of its share, counted from 1 and both
// included; a row of zeros means no share. For -q add x y with "add" as group 1, row 0 becomes
// 1..1 and row 1 becomes 3..4, the name itself belonging to neither.
void command_line_interface::assign_arguments_to_groups(argument_range_table& table) {
  const std::size_t rows = groups ? groups->size() : 0;
  table.assign(rows, argument_range{});
  if (rows == 0) return;
  auto mark_called = [&](std::int32_t g) { (*groups)[static_cast<std::size_t>(g)].called = true; };
  // The main command counts as called, but its row stays zero, so parse_groups only sets up its
  // defaults.
  if (!arguments) {
    mark_called(0);
    return;
  }
  const auto m = static_cast<std::int32_t>(arguments->size());
  // The group that argument i names, or -1.
  auto named = [&](std::int32_t i) {
    std::int32_t g = -1;
    // Stored arguments carry padding, which must go before the comparison with a group name; i
    // counts from 1, hence the i - 1.
    if (!find_group(trim_trailing((*arguments)[static_cast<std::size_t>(i - 1)]), &g)) return -1;
    return g;
  };
  std::int32_t i = 1;
  bool group_seen = false;
  while (i <= m) {
    const std::int32_t g = named(i);
    if (g < 0) {
      // Only arguments ahead of the first group name belong to the main command; its last position
      // moves along with them.
      if (!group_seen) table[0].last = i;
      ++i;
      continue;
    }
    group_seen = true;
    mark_called(g);
    // Set even if nothing follows the name, since a positive first is what makes parse_groups
    // parse the group. In add del, the row of "add" becomes 2..1, an empty share. Naming a group
    // again replaces its earlier share.
    table[static_cast<std::size_t>(g)].first = i + 1;
    if (i == m) break;
    std::int32_t next = i + 1;
    while (next <= m && named(next) < 0) ++next;
    // The share runs up to the argument before the next group name.
    table[static_cast<std::size_t>(g)].last = next - 1;
    i = next;
  }
  // With leading arguments the main command is called too. In add x there are none, so its row
  // stays zero and it is not marked.
  if (table[0].last >= 1) {
    table[0].first = 1;
    mark_called(0);
  } else if (std::all_of(table.begin(), table.end(), [](const argument_range& row) {
               return row.first == 0 && row.last == 0;
             })) {
    mark_called(0);
  }
}

// Checks the definitions rather than the arguments, and stops at the first group with an error,
// leaving its code in error_code.
void command_line_interface::check_groups(std::string_view prefix, std::int32_t* error) {
  if (!groups) return;
  for (std::size_t g = 0; g < groups->size(); ++g) {
    command_line_arguments_group& group = (*groups)[g];
    group.check_duplicate_switches(prefix);
    error_code = group.error_code;
    if (error != nullptr) *error = error_code;
    if (error_code != 0) return;
    std::int32_t other = 0;
    // Group 0 takes no part as the excluding side. If "b" excludes "a", then "a" now names "b"; a
    // group holds a single exclusion text, so this replaces the one it had.
    if (g > 0 && !is_blank(group.exclusions) && find_group(*group.exclusions, &other)) {
      // An exclusion between groups holds both ways.
      (*groups)[static_cast<std::size_t>(other)].exclusions = group.name;
    }
  }
}

// Reports only the first clash. An exclusion naming no known group is passed over, and so is one
// whose other side was not called.
void command_line_interface::check_exclusive_groups(std::string_view prefix) {
  if (!groups || groups->size() < 2) return;
  for (std::size_t g = 1; g < groups->size(); ++g) {
    command_line_arguments_group& group = (*groups)[g];
    std::int32_t other = 0;
    if (!group.called || is_blank(group.exclusions)) continue;
    if (!find_group(*group.exclusions, &other)) continue;
    if (!(*groups)[static_cast<std::size_t>(other)].called) continue;
    group.raise_exclusive_groups(prefix);
    error_code = group.error_code;
    return;
  }
}

// Hands each group its share and looks at the code right after, because the next group overwrites
// error_code.
bool command_line_interface::parse_groups(const argument_range_table& table,
                                          std::string_view prefix) {
  const std::size_t rows = std::min(table.size(), groups ? groups->size() : 0);
  for (std::size_t g = 0; g < rows; ++g) {
    command_line_arguments_group& group = (*groups)[g];
    const argument_range range = table[g];
    if (range.first > 0) {
      // The share, clipped to the gathered arguments; empty when last < first.
      const std::int64_t m = arguments ? static_cast<std::int64_t>(arguments->size()) : 0;
      const std::int64_t first = std::min<std::int64_t>(range.first, m + 1);
      const std::int64_t last = std::min<std::int64_t>(range.last, m);
      std::span<const std::string> share;
      if (last >= first) {
        // Turns the 1-based range into a view of the stored arguments without copying, so
        // arguments must not change while the group parses. The test above also guards the
        // pointer: with no arguments, last is at most 0 and first is 1.
        share = std::span<const std::string>(arguments->data() + (first - 1),
                                             static_cast<std::size_t>(last - first + 1));
      }
      group.parse_group(share, prefix);
    } else {
      // A group without a share is not parsed, yet its code is examined below like that of the
      // others.
      group.sanitize_group_defaults();
    }
    error_code = group.error_code;
    // Requests are tested before the general error test, so a code that asks for help or the
    // version is answered and not returned as a failure.
    if (error_code == kVersionRequested) {
      show_version(prefix);
      end_after_request(*this);
    }
    if (error_code == kHelpRequested) {
      *usage_unit << help_text(static_cast<std::int32_t>(g), prefix) << '\n';
      end_after_request(*this);
    }
    if (error_code > 0) return false;
  }
  return true;
}

// A separate pass after parse_groups, so a help request in a later group is answered before a
// missing option in an earlier one is reported.
bool command_line_interface::check_required(const argument_range_table& table,
                                            std::string_view prefix) {
  const std::size_t rows = std::min(table.size(), groups ? groups->size() : 0);
  for (std::size_t g = 0; g < rows; ++g) {
    command_line_arguments_group& group = (*groups)[g];
    group.check_required_options(prefix);
    error_code = group.error_code;
    if (error_code > 0) return false;
  }
  return true;
}

// No name means the main command, while an unknown name gives null; callers have to tell the two
// apart from a found group.
const command_line_arguments_group* command_line_interface::named_group(
    const optional_text& name) const {
  if (!groups || groups->empty()) return nullptr;
  std::int32_t index = 0;
  if (name && !find_group(*name, &index)) return nullptr;
  return &(*groups)[static_cast<std::size_t>(index)];
}

// The switch decides if both it and a position are given; with neither, the answer is false.
bool command_line_interface::option_given(const optional_text& group_name,
                                          const optional_text& switch_text,
                                          std::optional<std::int32_t> position) const {
  const command_line_arguments_group* group = named_group(group_name);
  if (group == nullptr) return false;
  if (switch_text) return group->find_option(std::string_view(*switch_text));
  if (position) return group->find_option(std::nullopt, *position);
  return false;
}

// Asks whether the group has such an option at all, not whether the user passed it;
// add_builtin_options depends on that difference.
bool command_line_interface::option_defined(std::string_view switch_text,
                                            const optional_text& group_name) const {
  const command_line_arguments_group* group = named_group(group_name);
  return group != nullptr && group->option_given_in_group(switch_text);
}

bool command_line_interface::group_called(std::string_view group_name) const {
  std::int32_t index = 0;
  // The index is used only after the name has been found, so an unknown group simply counts as not
  // called.
  return find_group(group_name, &index) && (*groups)[static_cast<std::size_t>(index)].called;
}

}  // namespace korva::cli
