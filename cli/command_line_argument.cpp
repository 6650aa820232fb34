// The option record: its consistency chain, the required-given check, the
// raisers, default sanitising, release and assignment.
#include "cli/command_line_argument.h"

#include <array>

#include "cli/option_text.h"

namespace korva::cli {
namespace {

constexpr std::array<std::string_view, 6> kActions = {
    kActionStore,     kActionStoreOptional, kActionStoreTrue,
    kActionStoreFalse, kActionPrintHelp,    kActionPrintVersion};

bool is_known_action(std::string_view action) {
  for (std::string_view known : kActions) {
    if (equal_ignoring_trailing(action, known)) return true;
  }
  return false;
}

// Copies `source` into `target` only when it is set.
void copy_if_set(optional_text& target, const optional_text& source) {
  if (source) target = source;
}

}  // namespace

void command_line_argument::release_option() {
  release_base_fields();
  switch_.reset();
  abbreviation.reset();
  action.reset();
  default_value.reset();
  nargs.reset();
  choices.reset();
  value.reset();
  envvar.reset();
  required = false;
  positional = false;
  passed = false;
  hidden = false;
  position = 0;
}

void command_line_argument::finalize_option() { release_option(); }

void command_line_argument::check_option(std::string_view prefix) {
  using step = void (command_line_argument::*)(std::string_view);
  constexpr std::array<step, 6> chain = {
      &command_line_argument::check_envvar_rules,     &command_line_argument::check_action_rules,
      &command_line_argument::check_default_present,  &command_line_argument::check_exclusion_rules,
      &command_line_argument::check_switch_present,   &command_line_argument::check_positional_rules};
  for (step check : chain) {
    (this->*check)(prefix);
    if (error_code != 0) return;
  }
}

void command_line_argument::check_envvar_rules(std::string_view prefix) {
  if (!envvar) return;
  if (positional) {
    option_error_message(kEnvvarPositional, prefix);
  } else if (!is_set_to(action, kActionStore)) {
    option_error_message(kEnvvarNotStore, prefix);
  } else if (nargs) {
    option_error_message(kEnvvarList, prefix);
  }
}

void command_line_argument::check_action_rules(std::string_view prefix) {
  if (!action) return;
  const bool store_optional = equal_ignoring_trailing(*action, kActionStoreOptional);
  if (store_optional && positional) {
    option_error_message(kStoreOptionalPositional, prefix);
  } else if (store_optional && nargs) {
    option_error_message(kStoreOptionalList, prefix);
  } else if (store_optional && envvar) {
    option_error_message(kStoreOptionalEnvvar, prefix);
  } else if (!is_known_action(*action)) {
    option_error_message(kUnknownAction, prefix);
  }
}

void command_line_argument::check_default_present(std::string_view prefix) {
  if (!required && !default_value) option_error_message(kNoDefault, prefix);
}

void command_line_argument::check_exclusion_rules(std::string_view prefix) {
  if (is_blank(exclusions)) return;
  if (required) {
    option_error_message(kRequiredExcludes, prefix);
  } else if (positional) {
    option_error_message(kPositionalExcludes, prefix);
  }
}

void command_line_argument::check_switch_present(std::string_view prefix) {
  if (!positional && !switch_) option_error_message(kNoSwitch, prefix);
}

void command_line_argument::check_positional_rules(std::string_view prefix) {
  if (!positional) return;
  if (position == 0) {
    option_error_message(kNoPosition, prefix);
  } else if (!is_set_to(action, kActionStore)) {
    option_error_message(kPositionalNotStore, prefix);
  }
}

bool command_line_argument::check_required_given(std::string_view prefix) {
  if (passed) return true;
  if (!required && default_value) return true;
  option_error_message(kRequiredMissing, prefix);
  return false;
}

void command_line_argument::raise_exclusive_options(std::string_view prefix) {
  option_error_message(kExclusiveOptions, prefix);
}

void command_line_argument::raise_missing_values(std::string_view prefix) {
  option_error_message(kMissingValues, prefix);
}

void command_line_argument::raise_missing_value(std::string_view prefix) {
  option_error_message(kMissingValue, prefix);
}

void command_line_argument::raise_unknown_switch(std::string_view switch_text,
                                                 std::string_view prefix) {
  option_error_message(kUnknownSwitch, prefix, switch_text);
}

void command_line_argument::sanitize_option_defaults() {
  if (passed || !default_value) return;
  std::string sanitized = trimmed_copy(*default_value);
  if (nargs) sanitized = replace_all(collapse_separators(sanitized, " "), " ", kListJoiner);
  default_value = std::move(sanitized);
}

void command_line_argument::assign_option(const command_line_argument& source) {
  copy_base_fields(source);
  copy_if_set(switch_, source.switch_);
  copy_if_set(abbreviation, source.abbreviation);
  copy_if_set(action, source.action);
  copy_if_set(default_value, source.default_value);
  copy_if_set(nargs, source.nargs);
  copy_if_set(choices, source.choices);
  copy_if_set(value, source.value);
  copy_if_set(envvar, source.envvar);
  required = source.required;
  positional = source.positional;
  position = source.position;
  passed = source.passed;
  hidden = source.hidden;
}

}  // namespace korva::cli
