// Building an interface before parsing (groups and options), its own error
// messages, its copy by the interface's rules and its finalisation.
#include "cli/command_line_interface.h"

#include <ostream>
#include <string>

#include "cli/option_text.h"
#include "cli/process_arguments.h"
#include "cli/string_utilities.h"

namespace korva::cli {
namespace {

constexpr std::string_view kDefaultProgram = "program";
constexpr std::string_view kDefaultVersion = "unknown";
constexpr std::string_view kDefaultUsage = "usage: ";
constexpr std::string_view kDefaultOptionHelp = "Undocumented argument";

// `given` when present, else `fallback`.
std::string given_or(const optional_text& given, std::string_view fallback) {
  return given ? *given : std::string(fallback);
}

// The action keyword as stored: upper case, without surrounding blanks.
std::string stored_action(const optional_text& action) {
  if (!action) return std::string(kActionStore);
  return trimmed_copy(upper_case(*action));
}

// The work option of `add_option`, built from the interface's texts and the
// given arguments, before its checks.
command_line_argument work_option(const object& interface_texts, const option_arguments& given) {
  command_line_argument option;
  option.copy_base_fields(interface_texts);
  if (given.switch_text) {
    option.switch_ = given.switch_text;
    option.abbreviation = given.abbreviation ? given.abbreviation : given.switch_text;
  } else if (given.abbreviation) {
    option.switch_ = given.abbreviation;
    option.abbreviation = given.abbreviation;
  }
  option.help = given_or(given.help, kDefaultOptionHelp);
  option.second_help = given_or(given.second_help, "");
  option.required = given.required.value_or(false);
  option.positional = given.positional.value_or(false);
  option.position = given.position.value_or(0);
  option.hidden = given.hidden.value_or(false);
  option.action = stored_action(given.action);
  if (given.default_value) {
    option.default_value = given.default_value;
    option.value = given.default_value;
  }
  option.nargs = given.nargs;
  option.choices = given.choices;
  option.envvar = given.envvar;
  option.exclusions = given_or(given.exclude, "");
  return option;
}

}  // namespace

void command_line_interface::init_interface(const interface_arguments& given) {
  release_interface();
  if (given.usage_unit != nullptr) usage_unit = given.usage_unit;
  if (given.version_unit != nullptr) version_unit = given.version_unit;
  if (given.error_unit != nullptr) error_unit = given.error_unit;
  if (given.program_name) {
    program_name = given.program_name;
  } else {
    program_name = process_argument(0).value_or(std::string(kDefaultProgram));
  }
  version = given_or(given.version, kDefaultVersion);
  help = given_or(given.help, kDefaultUsage);
  description = given_or(given.description, "");
  licence = given_or(given.licence, "");
  authors = given_or(given.authors, "");
  epilog = given_or(given.epilog, "");
  no_builtin_options = given.no_builtin_options.value_or(false);
  if (given.examples) examples = given.examples;
  groups.emplace(1);
  command_line_arguments_group& main_command = groups->front();
  main_command.copy_base_fields(*this);
  main_command.name = std::string();
}

void command_line_interface::add_group(const group_arguments& given) {
  if (find_group(given.group)) return;
  if (!groups) groups.emplace();
  command_line_arguments_group& added = groups->emplace_back();
  added.copy_base_fields(*this);
  added.help = given_or(given.help, kDefaultUsage);
  added.description = given_or(given.description, "");
  added.name = given.group;
  added.exclusions = given_or(given.exclude, "");
}

void command_line_interface::add_option(const option_arguments& given) {
  command_line_argument option = work_option(*this, given);
  option.check_option(given.prefix);
  error_code = option.error_code;
  if (error_code == 0) {
    command_line_arguments_group* target = nullptr;
    std::int32_t index = 0;
    if (given.group) {
      if (!find_group(*given.group, &index)) {
        add_group({.group = *given.group});
        index = static_cast<std::int32_t>(groups->size()) - 1;
      }
      target = &(*groups)[static_cast<std::size_t>(index)];
    } else if (given.group_index) {
      // An index outside the groups names none: the option is dropped.
      const std::int32_t wanted = *given.group_index;
      if (groups && wanted >= 0 && wanted < static_cast<std::int32_t>(groups->size())) {
        target = &(*groups)[static_cast<std::size_t>(wanted)];
      }
    } else if (groups && !groups->empty()) {
      target = &groups->front();
    }
    if (target != nullptr) {
      target->append_option(option, given.prefix);
      error_code = target->error_code;
    }
  }
  option.finalize_option();
  if (given.error != nullptr) *given.error = error_code;
}

bool command_line_interface::find_group(std::string_view name, std::int32_t* index) const {
  if (!groups) return false;
  for (std::size_t g = 0; g < groups->size(); ++g) {
    const optional_text& candidate = (*groups)[g].name;
    if (candidate && equal_ignoring_trailing(*candidate, name)) {
      if (index != nullptr) *index = static_cast<std::int32_t>(g);
      return true;
    }
  }
  return false;
}

void command_line_interface::set_exclusive_groups(std::string_view first,
                                                  std::string_view second) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  if (!find_group(first, &a) || !find_group(second, &b)) return;
  (*groups)[static_cast<std::size_t>(a)].exclusions = std::string(second);
  (*groups)[static_cast<std::size_t>(b)].exclusions = std::string(first);
}

void command_line_interface::release_interface() {
  release_base_fields();
  if (groups) {
    for (command_line_arguments_group& group : *groups) group.release_group();
    groups.reset();
  }
  examples.reset();
  no_builtin_options = false;
  parsed = false;
}

void command_line_interface::finalize_interface() { release_interface(); }

void command_line_interface::interface_error_message(std::int32_t code, std::string_view prefix,
                                                     const optional_text& group_name,
                                                     const optional_text& switch_name) {
  error_code = code;
  if (code == 0) return;
  const std::string quote = "\"";
  std::string body;
  switch (code) {
    case kNoSuchOption:
      body = ": error: there is no option " + quote + trimmed_copy(text_of(switch_name)) + quote +
             "!";
      break;
    case kNoSuchGroup:
      body = ": error: ther is no group (command) named " + quote +
             trimmed_copy(text_of(group_name)) + quote + "!";
      break;
    case kNoOptionNamed:
      body = ": error: to get an option value one of switch " + quote + "name" + quote + " or " +
             quote + "position" + quote + " must be provided!";
      break;
    default:
      // Only the interface's own codes have a message here.
      return;
  }
  error_message = std::string(prefix) + std::string(text_of(program_name)) + body;
  *error_unit << '\n';
  report_error();
}

void command_line_interface::assign_interface(const command_line_interface& source) {
  copy_base_fields(source);
  if (source.groups) {
    if (groups) {
      for (command_line_arguments_group& group : *groups) group.finalize_group();
    }
    groups = source.groups;
  }
  if (source.examples) examples = source.examples;
  no_builtin_options = source.no_builtin_options;
}

}  // namespace korva::cli
