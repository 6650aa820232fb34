// How a group describes itself: its usage signature and its help section
// (usage line, description, required and optional switches).
#include "cli/argument_group.h"
#include "cli/option_text.h"

namespace korva::cli {

std::string command_line_arguments_group::group_signature() const {
  std::string signature;
  for (std::int32_t i = 1; i <= stored_count(); ++i) signature += option(i)->option_signature();
  return signature;
}

std::string command_line_arguments_group::group_help(std::string_view prefix, bool no_header,
                                                     std::int32_t markdown) const {
  const std::string p(prefix);
  std::string text;
  if (!no_header) {
    std::string usage(text_of(program_name));
    if (!is_blank(name)) usage += " " + *name;
    text = p + std::string(text_of(help)) + " " + usage + group_signature();
    if (!is_blank(description)) text += "\n\n" + p + *description;
  }
  // One section per kind; hidden options are counted but show no entry.
  auto section = [&](std::int32_t count, bool required_ones, std::string_view heading) {
    if (count <= 0) return;
    text += "\n\n" + p + std::string(heading);
    for (std::int32_t i = 1; i <= stored_count(); ++i) {
      const command_line_argument& member = *option(i);
      if (member.required != required_ones || member.hidden) continue;
      text += "\n" + member.option_help_entry(prefix, markdown);
    }
  };
  section(required_count, true, "Required switches:");
  section(optional_count, false, "Optional switches:");
  return text;
}

}  // namespace korva::cli
