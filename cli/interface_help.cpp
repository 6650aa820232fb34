// The interface's help texts: the usage signature of the main command, the
// help of the main command or of one sub-command, and its printing.
#include <ostream>
#include <string>

#include "cli/command_line_interface.h"
#include "cli/option_text.h"
#include "cli/string_utilities.h"
#include "engine/foundation/fixed_text.h"

namespace korva::cli {

// Joins the main command's own fragments with the names of the sub-commands. With a main signature
// " [-q]" and groups "add" and "del" after it, the result is " [-q] {add,del} ...". Without groups
// it is empty.
std::string command_line_interface::signature_line() const {
  if (!groups || groups->empty()) return {};
  std::string signature = groups->front().group_signature();
  if (groups->size() > 1) {
    // The first name is written outside the loop so that commas stand only between names.
    signature += " {" + std::string(text_of((*groups)[1].name));
    for (std::size_t g = 2; g < groups->size(); ++g) {
      signature += "," + std::string(text_of((*groups)[g].name));
    }
    signature += "} ...";
  }
  return signature;
}

// Chooses between one sub-command's help and the overall help, then appends examples and epilog to
// either. The prefix goes in front of the lines built here and is handed on to group_help for its
// own lines.
std::string command_line_interface::help_text(std::int32_t group_index, std::string_view prefix,
                                              bool no_header, bool no_examples, bool no_epilog,
                                              bool markdown) const {
  const std::string p(prefix);
  const std::int32_t md = markdown ? 1 : 0;
  const std::size_t count = groups ? groups->size() : 0;
  std::string text;
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. Index 0 is the main command and takes the other branch.
  if (group_index > 0 && static_cast<std::size_t>(group_index) < count) {
    text = (*groups)[static_cast<std::size_t>(group_index)].group_help(prefix, no_header, md);
  } else {
    // The main command; also for an index that names no sub-command.
    if (!no_header) {
      text = p + std::string(text_of(help)) + std::string(text_of(program_name)) + " " +
             signature_line();
      if (!is_blank(description)) text += "\n\n" + p + *description;
    }
    if (count > 0 && groups->front().option_count > 0) {
      // Passes true for no_header whatever the caller asked, because the header, if wanted, has
      // already been written above.
      text += "\n" + groups->front().group_help(prefix, true, md);
    }
    if (count > 1) {
      text += "\n\n" + p + "Commands:";
      // Starts at 1 because group 0 is the main command, not something the user can call by name
      // from this list.
      for (std::size_t g = 1; g < count; ++g) {
        const command_line_arguments_group& group = (*groups)[g];
        text += "\n" + p + "  " + std::string(text_of(group.name));
        text += "\n" + p + "          " + std::string(text_of(group.description));
      }
      text += "\n\n" + p + "For more detailed commands help try:";
      for (std::size_t g = 1; g < count; ++g) {
        text += "\n" + p + "  " + std::string(text_of(program_name)) + " " +
                std::string(text_of((*groups)[g].name)) + " -h,--help";
      }
    }
  }
  if (examples && !no_examples) {
    text += "\n\n" + p + "Examples:";
    for (const std::string& example : *examples) {
      text += "\n" + p + "   " + std::string(trim_trailing(example));
    }
  }
  // Only the start of the epilog gets the prefix; line breaks inside it are kept as they are.
  if (!is_blank(epilog) && !no_epilog) text += "\n" + p + *epilog;
  return text;
}

void command_line_interface::print_help_text(std::string_view prefix) const {
  *usage_unit << help_text(0, prefix) << '\n';
}

}  // namespace korva::cli
