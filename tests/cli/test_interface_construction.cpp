// Declaring a command line: the interface's start, its groups and the
// building, checking and placing of options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/interface_fixture.h"

namespace korva::cli {
namespace {

using testing::capture_streams;
using testing::registered_arguments;

// The switches of a group's options in list order (positional ones as "#n").
std::vector<std::string> switches_of(const command_line_arguments_group& group) {
  std::vector<std::string> names;
  // Reads every index up to option_count without a null check, so the group's count must match its
  // options.
  for (std::int32_t i = 1; i <= group.option_count; ++i) {
    const command_line_argument& option = *group.option(i);
    names.push_back(option.positional ? "#" + std::to_string(option.position)
                                      : *option.switch_);
  }
  return names;
}

TEST(InterfaceConstruction, InitWithoutArgumentsTakesTheDefaults) {
  // Arguments registered by another test would otherwise supply argument zero as the program name
  // in place of "program".
  reset_process_arguments_for_testing();
  command_line_interface cli;
  std::ostringstream usage;
  std::ostringstream errors;
  std::ostringstream versions;
  // The first start gives only the streams, the second gives nothing. The checks on the streams at
  // the end of the test need both calls.
  cli.init_interface({.usage_unit = &usage, .error_unit = &errors, .version_unit = &versions});
  cli.init_interface();
  EXPECT_EQ(cli.program_name, "program");
  EXPECT_EQ(cli.version, "unknown");
  EXPECT_EQ(cli.help, "usage: ");
  // These texts are present but empty after a start. Only examples has no value at all, which the
  // documents treat differently from an empty list.
  for (const optional_text* text : {&cli.description, &cli.licence, &cli.authors, &cli.epilog}) {
    EXPECT_EQ(*text, std::string());
  }
  EXPECT_FALSE(cli.examples.has_value());
  EXPECT_FALSE(cli.no_builtin_options);
  EXPECT_FALSE(cli.parsed);
  ASSERT_TRUE(cli.groups.has_value());
  // A start always makes one group with an empty name. It stands for the main command and takes
  // its program name and help from the interface.
  ASSERT_EQ(cli.groups->size(), 1U);
  EXPECT_EQ(cli.groups->front().name, std::string());
  EXPECT_EQ(cli.groups->front().program_name, "program");
  EXPECT_EQ(cli.groups->front().help, "usage: ");
  // Streams given before stay when a later start gives none.
  EXPECT_EQ(cli.usage_unit, &usage);
  EXPECT_EQ(cli.error_unit, &errors);
  EXPECT_EQ(cli.version_unit, &versions);
}

TEST(InterfaceConstruction, ProgramNameComesFromTheRegisteredArgumentZero) {
  // This object registers the process arguments for the test, and must stand before the start that
  // reads them.
  const registered_arguments process({"/opt/bin/korva", "-i", "case.krv"});
  command_line_interface cli;
  cli.init_interface();
  EXPECT_EQ(cli.program_name, "/opt/bin/korva");
  // A name given at the start goes before the registered argument zero.
  cli.init_interface({.program_name = "given"});
  EXPECT_EQ(cli.program_name, "given");
}

TEST(InterfaceConstruction, InitStartsAgainFromNothing) {
  command_line_interface cli;
  // Leaves the interface declared and parsed, so that each check after the new start has something
  // to be cleared.
  testing::declare_parsed_example(cli);
  cli.init_interface({.program_name = "again"});
  EXPECT_FALSE(cli.parsed);
  EXPECT_FALSE(cli.examples.has_value());
  ASSERT_EQ(cli.groups->size(), 1U);
  EXPECT_EQ(cli.groups->front().option_count, 0);
  EXPECT_EQ(cli.description, std::string());
}

TEST(InterfaceConstruction, AddGroupTwiceOrBlankChangesNothing) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  // The first declaration of "run" wins: later calls with the same name, also with trailing
  // blanks, change none of its fields.
  cli.add_group({.help = "Use: ", .description = "First", .exclude = "other", .group = "run"});
  cli.add_group({.description = "Second", .group = "run"});
  cli.add_group({.description = "Third", .group = "run   "});
  // A blank name is equal to the empty name of the main command, which already exists. So no group
  // is added, and the main command does not take the description either.
  cli.add_group({.description = "Blank", .group = "   "});
  cli.add_group({.description = "Empty", .group = ""});
  ASSERT_EQ(cli.groups->size(), 2U);
  const command_line_arguments_group& run = (*cli.groups)[1];
  EXPECT_EQ(run.name, "run");
  EXPECT_EQ(run.help, "Use: ");
  EXPECT_EQ(run.description, "First");
  EXPECT_EQ(run.exclusions, "other");
  EXPECT_EQ(run.program_name, "prog");
  EXPECT_EQ(cli.groups->front().description, std::string());

  std::int32_t index = -1;
  EXPECT_TRUE(cli.find_group("run  ", &index));
  // Group indices start at 0, with the main command first, whereas options within a group are
  // counted from 1.
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(cli.find_group("", &index));
  EXPECT_EQ(index, 0);
  // Only trailing blanks are ignored in a group name; a leading one makes it a different name.
  EXPECT_FALSE(cli.find_group(" run"));
}

TEST(InterfaceConstruction, OptionNamingANewGroupCreatesIt) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  // Starts at a value other than 0, so that the 0 checked below proves that the call wrote it.
  std::int32_t error = -1;
  cli.add_option({.group = "check", .switch_text = "--deep", .default_value = "F",
                  .error = &error});
  EXPECT_EQ(error, 0);
  ASSERT_EQ(cli.groups->size(), 2U);
  const command_line_arguments_group& check = (*cli.groups)[1];
  EXPECT_EQ(check.name, "check");
  // A group made this way gets the interface's help opening and empty texts, not absent ones.
  EXPECT_EQ(check.help, "usage: ");
  EXPECT_EQ(check.description, std::string());
  EXPECT_EQ(check.exclusions, std::string());
  EXPECT_EQ(switches_of(check), std::vector<std::string>{"--deep"});
  // The option went to the new group alone and left no trace in the main command.
  EXPECT_EQ(cli.groups->front().option_count, 0);
}

TEST(InterfaceConstruction, AGroupIndexOutsideTheGroupsDropsTheOptionWithCodeZero) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_group({.group = "run"});
  // With the main command at 0 and "run" at 1, the index 2 is the first one outside; -1 covers the
  // other side.
  for (const std::int32_t index : {2, 7, -1}) {
    std::int32_t error = -99;
    cli.add_option({.group_index = index, .switch_text = "--x", .default_value = "",
                    .error = &error});
    EXPECT_EQ(error, 0) << index;
    EXPECT_EQ(cli.error_code, 0) << index;
  }
  // The dropped options do not fall back to the main command, so the option counts are the only
  // sign that nothing was added.
  EXPECT_EQ((*cli.groups)[0].option_count, 0);
  EXPECT_EQ((*cli.groups)[1].option_count, 0);
  cli.add_option({.group_index = 1, .switch_text = "--x", .default_value = ""});
  EXPECT_EQ((*cli.groups)[1].option_count, 1);
}

TEST(InterfaceConstruction, TheWorkOptionTakesTheDeclaredFields) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog", .version = "2.0"});
  // With only one of the two switch texts given, it fills both fields. This call gives the short
  // one and the next the long one.
  cli.add_option({.abbreviation = "-q", .default_value = "F"});
  // The action is stored without its leading blanks and in upper case, here as "PRINT_HELP". With
  // no action given it becomes "STORE".
  cli.add_option({.switch_text = "--long", .action = "  print_help", .default_value = ""});
  // A required option may go without a default, and the default then stays absent instead of
  // becoming an empty text.
  cli.add_option({.switch_text = "--all", .abbreviation = "-a", .help = "All.",
                  .second_help = "More.", .required = true, .nargs = "+", .choices = "x,y"});
  const command_line_arguments_group& main_command = cli.groups->front();
  ASSERT_EQ(main_command.option_count, 3);
  const command_line_argument& quiet = *main_command.option(1);
  EXPECT_EQ(quiet.switch_, "-q");
  EXPECT_EQ(quiet.abbreviation, "-q");
  EXPECT_EQ(quiet.action, "STORE");
  EXPECT_EQ(quiet.help, "Undocumented argument");
  EXPECT_EQ(quiet.second_help, std::string());
  EXPECT_EQ(quiet.default_value, "F");
  // The value starts as the default, so an option that is never passed already holds it.
  EXPECT_EQ(quiet.value, "F");
  EXPECT_EQ(quiet.exclusions, std::string());
  // Each option carries the program name and version of the interface, so these have to be set
  // before the options are added.
  EXPECT_EQ(quiet.program_name, "prog");
  EXPECT_EQ(quiet.version, "2.0");
  const command_line_argument& help = *main_command.option(2);
  EXPECT_EQ(help.action, "PRINT_HELP");
  EXPECT_EQ(help.abbreviation, "--long");
  const command_line_argument& all = *main_command.option(3);
  EXPECT_EQ(all.abbreviation, "-a");
  EXPECT_TRUE(all.required);
  EXPECT_FALSE(all.passed);
  EXPECT_FALSE(all.default_value.has_value());
  EXPECT_EQ(all.nargs, "+");
  EXPECT_EQ(all.choices, "x,y");
  EXPECT_EQ(all.second_help, "More.");
  EXPECT_EQ(main_command.required_count, 1);
  EXPECT_EQ(main_command.optional_count, 2);
}

TEST(InterfaceConstruction, AFailedCheckAddsNothingAndReportsOnStandardError) {
  command_line_interface cli;
  // The error stream is set to standard output on purpose. The message must still arrive on
  // standard error, and the empty run.out shows that this setting has no part in it.
  cli.init_interface({.program_name = "prog", .error_unit = &std::cout});
  std::int32_t error = 0;
  const testing::captured_run run = capture_streams([&] {
    // The option is neither required nor has a default, which the check refuses with code 1.
    // "--fine" below differs by its default and is accepted.
    cli.add_option({.prefix = "> ", .switch_text = "--bare", .error = &error});
  });
  EXPECT_EQ(error, 1);
  EXPECT_EQ(cli.error_code, 1);
  EXPECT_EQ(cli.groups->front().option_count, 0);
  EXPECT_THAT(run.err, ::testing::StartsWith("> prog: error: "));
  EXPECT_THAT(run.err, ::testing::HasSubstr("--bare"));
  EXPECT_EQ(run.out, "");
  // The next add overwrites the code, also with 0.
  cli.add_option({.switch_text = "--fine", .default_value = "", .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_EQ(cli.error_code, 0);
}

TEST(InterfaceConstruction, ASharedSwitchGives23AndKeepsBothOptions) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_option({.switch_text = "--input", .abbreviation = "-i", .default_value = ""});
  std::int32_t error = 0;
  const testing::captured_run run = capture_streams([&] {
    cli.add_option({.switch_text = "--image", .abbreviation = "-i", .default_value = "",
                    .error = &error});
  });
  // Unlike code 1 above, this code does not mean that the option was refused: the clash is found
  // with the option already in the group. A caller cannot tell from a code other than 0 that
  // nothing was added.
  EXPECT_EQ(error, 23);
  EXPECT_EQ(cli.error_code, 23);
  EXPECT_EQ(switches_of(cli.groups->front()), (std::vector<std::string>{"--input", "--image"}));
  EXPECT_THAT(run.err, ::testing::HasSubstr("prog: error: "));
}

TEST(InterfaceConstruction, APositionalOptionLandsAtItsPosition) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_group({.group = "run"});
  for (const char* name : {"--a", "--b", "--c"}) {
    cli.add_option({.switch_text = name, .default_value = ""});
  }
  // With three options in the group, position 2 puts it at index 2 and moves "--b" and "--c" up by
  // one.
  const option_arguments positional{.help = "Case", .required = true, .positional = true,
                                    .position = 2};
  cli.add_option(positional);
  EXPECT_EQ(switches_of(cli.groups->front()),
            (std::vector<std::string>{"--a", "#2", "--b", "--c"}));
  // Into a group without options it goes first whatever its position.
  option_arguments into_run = positional;
  into_run.group = "run";
  cli.add_option(into_run);
  EXPECT_EQ(switches_of((*cli.groups)[1]), std::vector<std::string>{"#2"});
  // A position outside 1 .. count+1 places it last.
  option_arguments far = positional;
  // The main command holds four options by now, so 1 .. 5 would be kept as an index. 9 lies beyond
  // that and goes last, while the option still records position 9.
  far.position = 9;
  cli.add_option(far);
  EXPECT_EQ(switches_of(cli.groups->front()),
            (std::vector<std::string>{"--a", "#2", "--b", "--c", "#9"}));
}

TEST(InterfaceConstruction, ExclusiveGroupsAndRelease) {
  command_line_interface cli;
  testing::declare_example(cli);
  cli.add_group({.group = "check"});
  // One of the names is unknown, so the known group must stay unchanged as well; half an exclusion
  // is not stored.
  cli.set_exclusive_groups("run", "nothing");
  EXPECT_EQ((*cli.groups)[1].exclusions, std::string());
  cli.set_exclusive_groups("run  ", "check");
  EXPECT_EQ((*cli.groups)[1].exclusions, "check");
  // The groups are found without regard to trailing blanks, but the text is stored as it was
  // passed, so "check" gets "run  " with its blanks.
  EXPECT_EQ((*cli.groups)[2].exclusions, "run  ");

  // The arguments are the one field checked here that outlives a release; the texts, the groups
  // and the error code do not.
  cli.arguments = std::vector<std::string>{"kept"};
  cli.error_code = 5;
  cli.release_interface();
  // A release leaves no groups at all, not even the main command. A start makes that one again.
  EXPECT_FALSE(cli.groups.has_value());
  EXPECT_FALSE(cli.examples.has_value());
  EXPECT_FALSE(cli.program_name.has_value());
  EXPECT_FALSE(cli.description.has_value());
  EXPECT_EQ(cli.error_code, 0);
  EXPECT_EQ(cli.arguments, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace korva::cli
