// The group record: appending options, switch and exclusion bookkeeping,
// the lookups, the exclusive and required checks, sanitising, release and
// assignment.
#include "cli/argument_group.h"

#include <algorithm>
#include <ostream>

#include "cli/option_text.h"

namespace korva::cli {
namespace {

// Switch texts are compared as stored, trailing blanks ignored; an unset
// text reads as the empty text.
bool same_text(const optional_text& a, const optional_text& b) {
  return equal_ignoring_trailing(text_of(a), text_of(b));
}

// Compares crosswise as well, so "-v" as the abbreviation of one option clashes with "-v" as the
// main switch of another.
bool share_a_switch(const command_line_argument& a, const command_line_argument& b) {
  return same_text(a.switch_, b.switch_) || same_text(a.abbreviation, b.switch_) ||
         same_text(a.switch_, b.abbreviation) || same_text(a.abbreviation, b.abbreviation);
}

}  // namespace

// Upper bound of every loop over the options. Taking the smaller of the counter and the list size
// keeps indices inside the list if the two disagree: a counter of 3 with two stored options gives
// 2.
std::int32_t command_line_arguments_group::stored_count() const {
  if (!options) return 0;
  return std::min<std::int64_t>(option_count, static_cast<std::int64_t>(options->size()));
}

// Indices run from 1; 0 or anything above stored_count() gives nullptr. The pointer refers into
// the vector, so a later append_option may invalidate it.
command_line_argument* command_line_arguments_group::option(std::int32_t index) {
  if (index < 1 || index > stored_count()) return nullptr;
  return &(*options)[static_cast<std::size_t>(index - 1)];
}

const command_line_argument* command_line_arguments_group::option(std::int32_t index) const {
  if (index < 1 || index > stored_count()) return nullptr;
  return &(*options)[static_cast<std::size_t>(index - 1)];
}

void command_line_arguments_group::append_option(const command_line_argument& option,
                                                 std::string_view prefix) {
  const std::int32_t n = option_count;
  if (n < 1 || !options) {
    // With a count below 1 a fresh list replaces whatever was held, and the position of the option
    // plays no part.
    options.emplace(1, option);
  } else {
    std::vector<command_line_argument>& list = *options;
    const auto size = static_cast<std::int64_t>(list.size());
    const std::int64_t place = option.position;
    // A place outside 1 .. count+1 has no slot of its own: the option goes last.
    if (option.positional && place >= 1 && place <= size + 1) {
      // Inserting shifts the later options up by one: position 1 in a group of two switches moves
      // those to indices 2 and 3. Position 4 in the same group exceeds size + 1 = 3, so that
      // option is appended instead.
      list.insert(list.begin() + (place - 1), option);
    } else {
      list.push_back(option);
    }
  }
  // Must be raised before the duplicate check, which reads stored_count() and would otherwise miss
  // the last option in the list.
  option_count = n + 1;
  if (option.required) {
    ++required_count;
  } else {
    ++optional_count;
  }
  check_duplicate_switches(prefix);
}

// Reports only the first clashing pair and leaves both options in the group. It runs after every
// append, over the whole group and not just the new option.
void command_line_arguments_group::check_duplicate_switches(std::string_view prefix) {
  const std::int32_t count = stored_count();
  if (option_count < 1) return;
  bool found = false;
  for (std::int32_t i = 1; i <= count && !found; ++i) {
    const command_line_argument& a = *option(i);
    if (a.positional) continue;
    for (std::int32_t j = 1; j <= count; ++j) {
      const command_line_argument& b = *option(j);
      if (j == i || b.positional) continue;
      if (share_a_switch(a, b)) {
        group_error_message(kDuplicateSwitch, prefix, i, j);
        found = true;
        break;
      }
    }
  }
  // An exclusion given on one side holds on both sides.
  for (std::int32_t i = 1; i <= count; ++i) {
    const command_line_argument& a = *option(i);
    if (a.positional || is_blank(a.exclusions)) continue;
    std::int32_t j = 0;
    // An exclusion naming a switch that is not in the group yet finds no match here. If --a
    // excludes --b and --b is appended later, the check after that append sets the exclusions of
    // --b to --a.
    if (option_given_in_group(*a.exclusions, &j)) option(j)->exclusions = a.switch_;
  }
}

// Tells whether an option was passed, not merely whether it is defined. The switch text takes
// precedence: when it matches nothing the answer is false, even if an index was given too. With
// neither argument the answer is also false.
bool command_line_arguments_group::find_option(std::optional<std::string_view> switch_text,
                                               std::optional<std::int32_t> index) const {
  if (option_count < 1) return false;
  if (switch_text) {
    std::int32_t found = 0;
    if (!option_given_in_group(*switch_text, &found)) return false;
    return option(found)->passed;
  }
  if (index) {
    const command_line_argument* at = option(*index);
    return at != nullptr && at->passed;
  }
  return false;
}

// Tells whether the group defines the switch, by main text or abbreviation, regardless of whether
// it was passed. The first match wins; `index` may be null and otherwise receives 0 when nothing
// matches. Positional options are skipped.
bool command_line_arguments_group::option_given_in_group(std::string_view switch_text,
                                                         std::int32_t* index) const {
  if (index != nullptr) *index = 0;
  for (std::int32_t i = 1; i <= stored_count(); ++i) {
    const command_line_argument& candidate = *option(i);
    if (candidate.positional) continue;
    if (equal_ignoring_trailing(text_of(candidate.switch_), switch_text) ||
        equal_ignoring_trailing(text_of(candidate.abbreviation), switch_text)) {
      if (index != nullptr) *index = i;
      return true;
    }
  }
  return false;
}

void command_line_arguments_group::check_exclusive_options(std::string_view prefix) {
  if (!called) return;
  for (std::int32_t i = 1; i <= stored_count(); ++i) {
    command_line_argument& candidate = *option(i);
    if (!candidate.passed || is_blank(candidate.exclusions)) continue;
    // A conflict needs both sides passed: the candidate was tested above, and find_option tests
    // the option it excludes. Checking stops at the first conflict, whose code becomes the
    // group's.
    if (find_option(std::string_view(*candidate.exclusions))) {
      candidate.raise_exclusive_options(prefix);
      error_code = candidate.error_code;
      return;
    }
  }
}

void command_line_arguments_group::check_required_options(std::string_view prefix) {
  if (!called || option_count < 1) return;
  for (std::int32_t i = 1; i <= stored_count(); ++i) {
    command_line_argument& candidate = *option(i);
    // True means nothing is missing for this option. The first one that fails passes its code to
    // the group, and the group help follows once.
    if (candidate.check_required_given(prefix)) continue;
    error_code = candidate.error_code;
    *usage_unit << group_help(prefix) << '\n';
    return;
  }
}

void command_line_arguments_group::sanitize_group_defaults() {
  if (!called) return;
  for (std::int32_t i = 1; i <= stored_count(); ++i) option(i)->sanitize_option_defaults();
}

void command_line_arguments_group::release_group() {
  release_base_fields();
  name.reset();
  if (options) {
    // Members are released while the list still exists; the zeroed counters below then let the
    // next append start a new list.
    for (command_line_argument& member : *options) member.release_option();
    options.reset();
  }
  option_count = 0;
  required_count = 0;
  optional_count = 0;
  called = false;
}

void command_line_arguments_group::finalize_group() { release_group(); }

// An unset name or list in the source leaves the target's own in place, whereas the counters and
// `called` are always taken over. After assigning from an empty group an old list may remain, but
// stored_count() is 0, so lookups ignore it and the next append replaces it.
void command_line_arguments_group::assign_group(const command_line_arguments_group& source) {
  copy_base_fields(source);
  if (source.name) name = source.name;
  if (source.options) options = source.options;
  option_count = source.option_count;
  required_count = source.required_count;
  optional_count = source.optional_count;
  called = source.called;
}

}  // namespace korva::cli
