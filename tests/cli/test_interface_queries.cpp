// Typed value queries on an interface, its own lookup errors, its copy and
// its finalisation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/interface_fixture.h"

namespace korva::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::capture_streams;
using testing::captured_run;

// prog: a positional case file (switch "--file" only for the lookup), a
// required --output/-o list, a count, a weight, a pair, a flag; sub-command
// run with --steps.  Interface errors go to `errors`.
void declare_queries(command_line_interface& cli, std::ostream& errors) {
  cli.init_interface({.program_name = "prog", .error_unit = &errors});
  // The positional option is number 1 and is read by that index. A value query for "--file" ends
  // in code 25, as the table of failed lookups below shows.
  cli.add_option({.switch_text = "--file", .help = "Case", .required = true, .positional = true,
                  .position = 1});
  cli.add_option({.switch_text = "--output", .abbreviation = "-o", .required = true,
                  .nargs = "*"});
  // Number 3 of the main command; a later test reaches it as option(3), so the order of these
  // declarations matters.
  cli.add_option({.switch_text = "--count", .abbreviation = "-c", .default_value = "7"});
  cli.add_option({.switch_text = "--weight", .abbreviation = "-w", .default_value = "2.5"});
  cli.add_option({.switch_text = "--pair", .default_value = "1 2", .nargs = "2"});
  cli.add_option({.switch_text = "--flag", .abbreviation = "-f", .action = "store_true",
                  .default_value = "F"});
  cli.add_option({.group = "run", .switch_text = "--steps", .abbreviation = "-s",
                  .default_value = "10 20 30", .nargs = "+"});
}

// Main receives everything up to the word run, which names a group; run1 names none and stays the
// second value of -o. The values 4 and 5 belong to run and replace its default of three numbers.
constexpr const char* kLine = "case.krv -o out run1 -c 12 run -s 4 5";

TEST(InterfaceQueries, ValuesOfEveryKind) {
  std::ostringstream errors;
  command_line_interface cli;
  declare_queries(cli, errors);
  std::int32_t error = -99;
  std::int32_t count = 0;
  // The first query brings the command line along and parses it. The queries after it pass no text
  // and read the result of this parse.
  cli.get_value(count, {.argument_text = kLine, .switch_name = "-c", .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_EQ(count, 12);
  // The same option can be read into different number types; 12 fits into eight bits.
  std::int8_t small = 0;
  cli.get_value(small, {.switch_name = "--count", .error = &error});
  EXPECT_EQ(small, 12);
  double weight = 0.0;
  cli.get_value(weight, {.switch_name = "-w", .error = &error});
  // 2.5 has an exact binary form in both float and double, so the comparison needs no tolerance.
  EXPECT_EQ(weight, 2.5);
  float weight32 = 0.0F;
  cli.get_value(weight32, {.switch_name = "-w"});
  EXPECT_EQ(weight32, 2.5F);
  // The start value is the opposite of the default F, so false proves that the query wrote it.
  bool flag = true;
  cli.get_value(flag, {.switch_name = "-f", .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(flag);
  std::string file;
  cli.get_value(file, {.option_index = 1, .error = &error});
  EXPECT_EQ(file, "case.krv");
  std::array<std::int64_t, 2> pair{};
  // The span has two elements to match the nargs of --pair. For a list of open length
  // get_varying_list sizes the vector itself.
  cli.get_list(std::span<std::int64_t>(pair), {.switch_name = "--pair", .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_EQ(pair, (std::array<std::int64_t, 2>{1, 2}));
  // The old element must vanish: the query replaces the content and does not append.
  std::vector<std::string> output{"old"};
  cli.get_varying_list(output, {.switch_name = "-o", .error = &error});
  EXPECT_EQ(output, (std::vector<std::string>{"out", "run1"}));
  std::vector<std::int16_t> steps;
  cli.get_varying_list(steps, {.group_name = "run", .switch_name = "-s", .error = &error});
  EXPECT_EQ(steps, (std::vector<std::int16_t>{4, 5}));
  std::vector<double> steps_real;
  cli.get_varying_list(steps_real, {.group_name = "run", .switch_name = "-s"});
  EXPECT_EQ(steps_real, (std::vector<double>{4.0, 5.0}));
  EXPECT_EQ(errors.str(), "");
}

TEST(InterfaceQueries, AQueryParsesOnDemandOnlyOnce) {
  std::ostringstream errors;
  command_line_interface cli;
  declare_queries(cli, errors);
  std::int32_t count = 0;
  cli.get_value(count, {.argument_text = kLine, .switch_name = "-c"});
  ASSERT_TRUE(cli.parsed);
  // parsed is already set, so this text is not read and the count stays 12 instead of 99.
  cli.get_value(count, {.argument_text = "case.krv -o x -c 99", .switch_name = "-c"});
  EXPECT_EQ(count, 12);
  std::vector<std::string> output;
  cli.get_varying_list(output, {.argument_text = "other -o x", .switch_name = "-o"});
  EXPECT_EQ(output, (std::vector<std::string>{"out", "run1"}));
}

TEST(InterfaceQueries, AFailedParseEndsTheQueryWithItsCode) {
  std::ostringstream errors;
  command_line_interface cli;
  declare_queries(cli, errors);
  std::int32_t error = -99;
  std::int32_t count = -5;
  // The list starts filled so that its clearing can be seen: a failed query empties a list but
  // leaves a single value as it was.
  std::vector<std::int32_t> list{1, 2};
  const captured_run run = capture_streams([&] {
    cli.get_value(count, {.argument_text = "case.krv -q", .switch_name = "-c", .error = &error});
    EXPECT_EQ(error, 15);
    // The failed parse left parsed unset, so this query parses again and fails again. It ends
    // there, before the lookup of --nothing, which would have given code 25.
    cli.get_varying_list(list, {.argument_text = "case.krv -q", .switch_name = "--nothing",
                                .error = &error});
  });
  EXPECT_NE(error, 0);
  EXPECT_NE(error, 25);
  EXPECT_EQ(count, -5);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(cli.parsed);
  // Messages of the parse go to the error stream of the process. The error unit of the interface
  // receives the lookup errors and stays empty here.
  EXPECT_EQ(errors.str(), "");
  EXPECT_THAT(run.err, HasSubstr("prog: error: switch \"-q\" is unknown!"));
  EXPECT_THAT(run.err, Not(HasSubstr("there is no option")));
}

// A query that must fail in the lookup, after a successful parse. Its prefix and error variable
// are filled in by the test loop.
struct lookup_case {
  query_arguments query;
  std::int32_t code;
  std::string message;  // the message line, without the prefix
};

TEST(InterfaceQueries, FailedLookupsRaiseTheInterfaceErrors) {
  // Leading blanks count in the comparison, so " -o" is not found, although the message shows the
  // name trimmed. A switch that fails does not fall back on the index given with it: "-zz" with
  // index 3 is an error. When only an index is given, the message shows its number in place of a
  // name.
  const std::vector<lookup_case> cases = {
      {{.group_name = "  nothing  ", .switch_name = "-c"},
       26,
       "prog: error: ther is no group (command) named \"nothing\"!"},
      {{.switch_name = "--file"}, 25, "prog: error: there is no option \"--file\"!"},
      {{.switch_name = " -o"}, 25, "prog: error: there is no option \"-o\"!"},
      {{.switch_name = "-zz", .option_index = 3}, 25, "prog: error: there is no option \"-zz\"!"},
      {{.group_name = "run", .switch_name = "-c"}, 25, "prog: error: there is no option \"-c\"!"},
      {{.option_index = 0}, 25, "prog: error: there is no option \"0\"!"},
      {{.option_index = 99}, 25, "prog: error: there is no option \"99\"!"},
      {{.group_name = "run"},
       27,
       "prog: error: to get an option value one of switch \"name\" or \"position\" must be "
       "provided!"},
  };
  for (const lookup_case& c : cases) {
    for (const std::string prefix : {"", "[x] "}) {
      std::ostringstream errors;
      command_line_interface cli;
      declare_queries(cli, errors);
      // Parsing beforehand makes sure that the codes below come from the lookup and not from the
      // command line.
      cli.parse_command_line({}, kLine);
      ASSERT_TRUE(cli.parsed);
      // The cases are constant and are used once for each prefix, so the prefix and the error
      // variable go into a copy.
      query_arguments query = c.query;
      query.prefix = prefix;
      std::int32_t error = -99;
      query.error = &error;
      std::int32_t value = -5;
      std::vector<std::int32_t> list{1};
      const captured_run run = capture_streams([&] {
        cli.get_value(value, query);
        cli.get_varying_list(list, query);
      });
      const std::string message = prefix + c.message;
      EXPECT_EQ(error, c.code) << message;
      EXPECT_EQ(cli.error_code, c.code) << message;
      // The stored message carries the prefix but not the line feeds that surround it in the
      // output.
      EXPECT_EQ(cli.error_message, message);
      // Both queries report, so the record appears twice, each time with a line feed before it and
      // an empty line after it.
      EXPECT_EQ(errors.str(), "\n" + message + "\n\n" + "\n" + message + "\n\n");
      // A single value keeps its content on a failed lookup and a list is emptied, the same as
      // after a failed parse.
      EXPECT_EQ(value, -5) << message;
      EXPECT_TRUE(list.empty()) << message;
      EXPECT_EQ(run.err, "") << message;
      EXPECT_EQ(run.out, "") << message;
    }
  }
}

TEST(InterfaceQueries, SwitchesMatchWithTrailingBlanksAndBeforeTheIndex) {
  std::ostringstream errors;
  command_line_interface cli;
  declare_queries(cli, errors);
  cli.parse_command_line({}, kLine);
  std::int32_t error = -99;
  std::int32_t count = 0;
  // Index 1 is the positional file, whose value case.krv is no number. A count of 12 therefore
  // shows that the switch decides when both are given.
  cli.get_value(count, {.switch_name = "-c ", .option_index = 1, .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_EQ(count, 12);
  std::vector<std::string> output;
  cli.get_varying_list(output, {.switch_name = "-o ", .error = &error});
  EXPECT_EQ(output, (std::vector<std::string>{"out", "run1"}));
  // The hidden "--" takes part in the lookup.
  cli.get_varying_list(output, {.switch_name = "--", .error = &error});
  EXPECT_EQ(error, 0);
  // The list still held out and run1 from the query before. The separator was not on the command
  // line, which yields an empty list and no error.
  EXPECT_TRUE(output.empty());
  EXPECT_EQ(errors.str(), "");
}

TEST(InterfaceQueries, TheOptionCodeReplacesAnEarlierLookupError) {
  std::ostringstream errors;
  command_line_interface cli;
  declare_queries(cli, errors);
  cli.parse_command_line({}, kLine);
  std::int32_t error = -99;
  std::int32_t count = 0;
  // -x is no switch of this interface, so code 25 is left behind in error_code for the next query
  // to replace.
  cli.get_value(count, {.switch_name = "-x", .error = &error});
  ASSERT_EQ(error, 25);
  // A query that succeeds writes 0 to the interface as well, so error_code describes the latest
  // query and not the first failure.
  cli.get_value(count, {.switch_name = "-c", .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_EQ(cli.error_code, 0);
  // A getter error comes back as the option's code: a list of a single value.
  const captured_run run = capture_streams([&] {
    std::vector<std::int32_t> list{3};
    // --count takes a single value, and reading it as a list is refused with code 12. The list is
    // emptied as on the other failures.
    cli.get_varying_list(list, {.switch_name = "-c", .error = &error});
    EXPECT_TRUE(list.empty());
  });
  EXPECT_EQ(error, 12);
  EXPECT_EQ(cli.error_code, 12);
  // This error comes from the option and goes to the error stream, not to the error unit that the
  // lookup errors use.
  EXPECT_THAT(run.err, HasSubstr("prog: error: "));
  // A required list that was not given: 8 from the option.
  command_line_interface second;
  declare_queries(second, errors);
  capture_streams([&] {
    std::vector<std::string> output;
    // The word case.krv gives main a share of its own, so main is called and its required --output
    // is checked. Had the text been "run" alone, the check would not take place.
    second.get_varying_list(output, {.argument_text = "case.krv run", .switch_name = "-o",
                                     .error = &error});
  });
  EXPECT_EQ(error, 8);
  EXPECT_FALSE(second.parsed);
}

TEST(InterfaceQueries, InterfaceErrorMessageCodeZeroKeepsTheMessage) {
  std::ostringstream errors;
  command_line_interface cli;
  declare_queries(cli, errors);
  cli.interface_error_message(27);
  cli.interface_error_message(26, {}, "g1");
  // Code 0 resets error_code and nothing else: error_message stays, and the output still ends with
  // the record of code 26.
  cli.interface_error_message(0);
  EXPECT_EQ(cli.error_code, 0);
  EXPECT_EQ(cli.error_message, "prog: error: ther is no group (command) named \"g1\"!");
  EXPECT_THAT(errors.str(), ::testing::EndsWith("\n\nprog: error: ther is no group (command) "
                                                "named \"g1\"!\n\n"));
}

TEST(InterfaceQueries, AssignFromASourceWithoutGroupsOrExamples) {
  std::ostringstream errors;
  command_line_interface receiver;
  testing::declare_parsed_example(receiver);
  const std::vector<std::string> arguments = *receiver.arguments;
  receiver.second_help = "kept";
  receiver.error_code = 3;
  command_line_interface source;
  // init_interface is not called on the source, so it has no groups, no examples and no version.
  // What the source lacks keeps its value in the receiver.
  source.program_name = "other";
  source.no_builtin_options = true;
  receiver.assign_interface(source);
  EXPECT_EQ(receiver.program_name, "other");
  EXPECT_EQ(receiver.version, "1.0");
  EXPECT_TRUE(receiver.no_builtin_options);
  ASSERT_TRUE(receiver.groups.has_value());
  EXPECT_EQ(receiver.groups->size(), 2U);
  // --input and --level, the built-in --help and --version, and the hidden "--" make 5: the
  // options of the earlier parse are still there.
  EXPECT_EQ(receiver.groups->front().option_count, 5);
  EXPECT_EQ(receiver.examples->size(), 2U);
  // The results of a parse, the second help text and the error code belong to the receiver and are
  // not touched by the assignment.
  EXPECT_TRUE(receiver.parsed);
  EXPECT_EQ(receiver.arguments, arguments);
  EXPECT_EQ(receiver.second_help, "kept");
  EXPECT_EQ(receiver.error_code, 3);
}

TEST(InterfaceQueries, AssignedGroupsAreParsedByTheReceiver) {
  std::ostringstream errors;
  command_line_interface source;
  declare_queries(source, errors);
  source.examples = std::vector<std::string>{"prog x"};
  command_line_interface receiver;
  receiver.init_interface({.program_name = "mine", .version = "9"});
  // This group must disappear: groups of the source replace those of the receiver as a whole and
  // are not merged with them.
  receiver.add_group({.group = "old"});
  receiver.assign_interface(source);
  EXPECT_EQ(receiver.program_name, "prog");
  // The source was started without a version, and init_interface then enters "unknown". That is a
  // value like others, so it overwrites the "9".
  EXPECT_EQ(receiver.version, "unknown");
  ASSERT_EQ(receiver.groups->size(), 2U);
  EXPECT_EQ((*receiver.groups)[1].name, "run");
  EXPECT_EQ(receiver.examples, std::vector<std::string>{"prog x"});
  EXPECT_FALSE(receiver.parsed);
  // The copy is independent of its source.
  std::int32_t count = 0;
  std::int32_t error = -99;
  // The parse runs on the copied groups. If they were shared with the source, its --count, option
  // 3, would be marked as passed below.
  receiver.get_value(count, {.argument_text = kLine, .switch_name = "-c", .error = &error});
  EXPECT_EQ(error, 0);
  EXPECT_EQ(count, 12);
  EXPECT_FALSE(source.parsed);
  EXPECT_FALSE(source.groups->front().option(3)->passed);
}

TEST(InterfaceQueries, FinalizeLeavesNothingButTheArguments) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  const std::vector<std::string> arguments = *cli.arguments;
  // A nonzero code is set by hand so that the reset to 0 can be seen.
  cli.error_code = 4;
  cli.finalize_interface();
  EXPECT_FALSE(cli.groups.has_value());
  EXPECT_FALSE(cli.examples.has_value());
  // Pointers to the members let one loop check that these texts are unset, not merely empty.
  for (const optional_text* text : {&cli.program_name, &cli.version, &cli.help, &cli.description,
                                    &cli.licence, &cli.authors, &cli.epilog, &cli.exclusions}) {
    EXPECT_FALSE(text->has_value());
  }
  EXPECT_EQ(cli.error_code, 0);
  EXPECT_FALSE(cli.parsed);
  EXPECT_FALSE(cli.no_builtin_options);
  // The stored arguments are the one result of the parse that outlives the finalisation.
  EXPECT_EQ(cli.arguments, arguments);
}

TEST(InterfaceQueries, AnInterfaceNeverStartedFindsNoOption) {
  std::ostringstream errors;
  command_line_interface cli;
  // Without init_interface the error unit has to be set directly, or the messages could not be
  // read back here.
  cli.error_unit = &errors;
  std::int32_t error = -99;
  std::int32_t value = 4;
  // The empty text keeps the query away from the process arguments. Without groups there is
  // nothing to find, so the lookup ends in code 25.
  cli.get_value(value, {.argument_text = "", .switch_name = "-c", .error = &error});
  EXPECT_EQ(error, 25);
  cli.get_value(value, {.option_index = 1, .error = &error});
  EXPECT_EQ(error, 25);
  // Code 27 comes first when neither a switch nor an index is given, even though this interface
  // has no options to search.
  cli.get_value(value, {.error = &error});
  EXPECT_EQ(error, 27);
  EXPECT_EQ(value, 4);
  // The comparison starts at the colon, since no program name has been set.
  EXPECT_THAT(errors.str(), HasSubstr(": error: there is no option \"-c\"!"));
}

}  // namespace
}  // namespace korva::cli
