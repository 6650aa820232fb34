// A group's help section and usage signature.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/cli/option_definition.h"

namespace korva::cli {
namespace {

using testing::add;
using testing::make_group;

command_line_arguments_group described_group(std::ostream& stream, optional_text name) {
  command_line_arguments_group group = make_group(stream, std::move(name));
  group.description = "Runs one case.";
  add(group, {.help = "Case file.", .required = true, .positional = true, .position = 1}, stream);
  add(group, {.switch_text = "--input", .abbreviation = "-i", .help = "Input.", .required = true},
      stream);
  add(group, {.switch_text = "--out", .abbreviation = "-o", .help = "Output.",
              .default_value = "res"},
      stream);
  add(group, {.switch_text = "--", .hidden = true, .action = "store", .default_value = "",
              .nargs = "*"},
      stream);
  return group;
}

const std::string kSections =
    "Required switches:\n"
    "  value\n"
    "    1-th argument\n"
    "    Case file.\n"
    "   --input value, -i value\n"
    "    Input.\n"
    "\n"
    "Optional switches:\n"
    "   --out value, -o value\n"
    "    default value res\n"
    "    Output.";

TEST(GroupHelp, MainCommandAndSubCommand) {
  std::ostringstream stream;
  const command_line_arguments_group main_command = described_group(stream, "");
  EXPECT_EQ(main_command.group_signature(), " value --input value [--out value]");
  EXPECT_EQ(main_command.group_help(),
            "Usage:  prog value --input value [--out value]\n\nRuns one case.\n\n" + kSections);

  const command_line_arguments_group test = described_group(stream, "test");
  EXPECT_EQ(test.group_help(),
            "Usage:  prog test value --input value [--out value]\n\nRuns one case.\n\n" + kSections);
  EXPECT_EQ(test.group_help({}, true), "\n\n" + kSections);
  EXPECT_EQ(stream.str(), "");
}

TEST(GroupHelp, PrefixReachesEveryLineAndMarkdownTheEntries) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream, "  ");
  group.description = "Runs.";
  add(group, {.switch_text = "--flag", .abbreviation = "-f", .help = "Flag.", .required = true,
              .action = "store_true"},
      stream);
  EXPECT_EQ(group.group_help("> "),
            "> Usage:  prog --flag"
            "\n\n> Runs."
            "\n\n> Required switches:"
            "\n>    --flag, -f"
            "\n>     Flag.");
  EXPECT_EQ(group.group_help("> ", false, 1),
            "> Usage:  prog --flag"
            "\n\n> Runs."
            "\n\n> Required switches:"
            "\n> \n* `--flag`, `-f`  "
            "\n>     Flag.");
}

TEST(GroupHelp, HeadingsAndEmptyParts) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  group.description = "   ";
  EXPECT_EQ(group.group_signature(), "");
  EXPECT_EQ(group.group_help({}, true), "");
  EXPECT_EQ(group.group_help(), "Usage:  prog");

  add(group, {.switch_text = "--a", .required = true}, stream);
  add(group, {.switch_text = "--h", .hidden = true, .default_value = ""}, stream);
  // A heading over hidden options only still stands.
  EXPECT_EQ(group.group_help(),
            "Usage:  prog --a value\n\nRequired switches:\n   --a value\n    Undocumented "
            "argument\n\nOptional switches:");
}

}  // namespace
}  // namespace korva::cli
