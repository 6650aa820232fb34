// The typed value queries: parse on demand, find the group and the option,
// and let the option's own getter read and convert its value.
#include <string>

#include "cli/command_line_interface.h"

namespace korva::cli {

// Common front half of the three getters. It returns a pointer to the option held in its group, or
// null once error_code has been set and, for a failed lookup, a message raised. The getters then
// only convert the value and pass the code on.
command_line_argument* command_line_interface::query_option(const query_arguments& query) {
  // The first query triggers the parse, and its argument text is used only then; later queries
  // read the stored result.
  if (!parsed) {
    parse_command_line(query.prefix, query.argument_text, query.error);
    if (error_code != 0) return nullptr;
  }
  // Stays 0, the main command, when the query names no group.
  std::int32_t group_index = 0;
  if (query.group_name && !find_group(*query.group_name, &group_index)) {
    interface_error_message(kNoSuchGroup, query.prefix, query.group_name);
    return nullptr;
  }
  // An interface never started has no groups: its lookups find no option.
  command_line_arguments_group* group =
      groups && !groups->empty() ? &(*groups)[static_cast<std::size_t>(group_index)] : nullptr;
  // A switch name takes precedence over an index if the query carries both.
  if (query.switch_name) {
    std::int32_t index = 0;
    if (group == nullptr || !group->option_given_in_group(*query.switch_name, &index)) {
      interface_error_message(kNoSuchOption, query.prefix, std::nullopt, query.switch_name);
      return nullptr;
    }
    // The lookup above has filled in the index, so this fetches the option that matched the
    // switch.
    return group->option(index);
  }
  if (query.option_index) {
    // An index outside the list names no option; it is shown as the name.
    command_line_argument* option = group ? group->option(*query.option_index) : nullptr;
    if (option == nullptr) {
      interface_error_message(kNoSuchOption, query.prefix, std::nullopt,
                              std::to_string(*query.option_index));
    }
    return option;
  }
  // Reached when the query gives neither a switch nor an index.
  interface_error_message(kNoOptionNamed, query.prefix);
  return nullptr;
}

// If no option is found the destination is left untouched, and error_code already tells why.
// Otherwise the option's own code replaces the interface's, so a conversion error reaches the
// caller through the same path.
template <option_value_kind T>
void command_line_interface::get_value(T& destination, const query_arguments& query) {
  if (command_line_argument* option = query_option(query)) {
    option->get_option_value(destination, query.prefix);
    error_code = option->error_code;
  }
  if (query.error != nullptr) *query.error = error_code;
}

// The span has a fixed length chosen by the caller; use get_varying_list when the number of values
// is not known beforehand.
template <option_value_kind T>
void command_line_interface::get_list(std::span<T> destination, const query_arguments& query) {
  if (command_line_argument* option = query_option(query)) {
    option->get_option_list(destination, query.prefix);
    error_code = option->error_code;
  }
  if (query.error != nullptr) *query.error = error_code;
}

template <option_value_kind T>
void command_line_interface::get_varying_list(std::vector<T>& destination,
                                              const query_arguments& query) {
  // Empties the list and releases its storage before the lookup, so a failed query leaves no
  // values from an earlier one behind.
  std::vector<T>().swap(destination);
  if (command_line_argument* option = query_option(query)) {
    option->get_option_varying_list(destination, query.prefix);
    error_code = option->error_code;
  }
  if (query.error != nullptr) *query.error = error_code;
}

// The template bodies live in this source file, so other units can link only against the kinds
// instantiated below. A new value kind needs its own line here.
#define KORVA_QUERY_KIND(T)                                                                   \
  template void command_line_interface::get_value<T>(T&, const query_arguments&);            \
  template void command_line_interface::get_list<T>(std::span<T>, const query_arguments&);   \
  template void command_line_interface::get_varying_list<T>(std::vector<T>&,                 \
                                                            const query_arguments&);
KORVA_QUERY_KIND(double)
KORVA_QUERY_KIND(float)
KORVA_QUERY_KIND(std::int64_t)
KORVA_QUERY_KIND(std::int32_t)
KORVA_QUERY_KIND(std::int16_t)
KORVA_QUERY_KIND(std::int8_t)
KORVA_QUERY_KIND(bool)
KORVA_QUERY_KIND(std::string)
#undef KORVA_QUERY_KIND

}  // namespace korva::cli
