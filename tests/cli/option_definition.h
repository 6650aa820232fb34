// Test helper: builds options by the definition steps of the interface's
// add-option operation (before its checks run), and groups that write on a
// test's own stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "cli/argument_group.h"
#include "cli/command_line_argument.h"
#include "cli/string_utilities.h"

namespace korva::cli::testing {

// What a definition may give; every field absent by default.
struct option_definition {
  optional_text switch_text = std::nullopt;
  optional_text abbreviation = std::nullopt;
  optional_text help = std::nullopt;
  optional_text second_help = std::nullopt;
  bool required = false;
  bool positional = false;
  std::int32_t position = 0;
  bool hidden = false;
  optional_text action = std::nullopt;
  optional_text default_value = std::nullopt;
  optional_text nargs = std::nullopt;
  optional_text choices = std::nullopt;
  optional_text exclusions = std::nullopt;
  optional_text envvar = std::nullopt;
};

// The option as the definition leaves it: one switch given sets both, the
// help "Undocumented argument" unless given, the action upper-cased and
// trimmed ("STORE" unless given), the default into the default and the
// value, the exclusions empty unless given.  Errors go to `errors`.
inline command_line_argument define_option(const option_definition& d, std::ostream& errors,
                                           const std::string& program = "prog") {
  command_line_argument option;
  option.program_name = program;
  option.error_unit = &errors;
  option.usage_unit = &errors;
  if (d.switch_text) {
    option.switch_ = d.switch_text;
    option.abbreviation = d.abbreviation ? d.abbreviation : d.switch_text;
  } else if (d.abbreviation) {
    option.switch_ = d.abbreviation;
    option.abbreviation = d.abbreviation;
  }
  option.help = d.help ? *d.help : "Undocumented argument";
  option.second_help = d.second_help ? *d.second_help : "";
  option.required = d.required;
  option.positional = d.positional;
  option.position = d.position;
  option.hidden = d.hidden;
  option.action = d.action ? trimmed_copy(upper_case(*d.action)) : "STORE";
  if (d.default_value) {
    option.default_value = d.default_value;
    option.value = d.default_value;
  }
  option.nargs = d.nargs;
  option.choices = d.choices;
  option.envvar = d.envvar;
  option.exclusions = d.exclusions ? *d.exclusions : "";
  return option;
}

// A group with the given name writing its errors and usage on `stream`.
inline command_line_arguments_group make_group(std::ostream& stream, optional_text name = "",
                                               const std::string& program = "prog") {
  command_line_arguments_group group;
  group.program_name = program;
  group.name = std::move(name);
  group.help = "Usage: ";
  group.error_unit = &stream;
  group.usage_unit = &stream;
  return group;
}

// Defines, checks and appends one option; the check must pass.
inline void add(command_line_arguments_group& group, const option_definition& d,
                std::ostream& errors) {
  command_line_argument option = define_option(d, errors);
  option.check_option();
  EXPECT_EQ(option.error_code, 0) << "definition refused";
  if (option.error_code == 0) group.append_option(option);
}

}  // namespace korva::cli::testing
