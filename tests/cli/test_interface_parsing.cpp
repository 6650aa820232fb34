// Parsing a command line: splitting a text into arguments, giving each group
// its share, the errors of a parse, help and version requests, and the
// queries on what was given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/cli/interface_fixture.h"

namespace korva::cli {
namespace {

using ::testing::HasSubstr;
using testing::capture_streams;
using testing::captured_run;
using testing::registered_arguments;

// The arguments as stored, trailing blanks removed; empty when absent.
std::vector<std::string> trimmed_arguments(const command_line_interface& cli) {
  std::vector<std::string> texts;
  // An absent list and an empty one look the same in the result, so a test that needs the
  // difference has to ask has_value itself.
  if (cli.arguments) {
    for (const std::string& text : *cli.arguments) texts.emplace_back(trim_trailing(text));
  }
  return texts;
}

// A command line as one text and the arguments expected from it, without their padding.
struct split_case {
  std::string text;
  std::vector<std::string> arguments;
};

TEST(InterfaceParsing, SplittingATextIntoArguments) {
  // Quotes also separate: a'b c'd gives three arguments although no blank stands next to the
  // quotes. An unclosed quote runs to the end of the text, where trailing blanks are dropped, and
  // an empty pair of quotes yields no argument at all.
  const std::vector<split_case> cases = {
      {"a 'b c' d", {"a", "b c", "d"}},
      {"a \"b c\" d", {"a", "b c", "d"}},
      {"a \"b c\"", {"a", "b c"}},
      {"a'b c'd", {"a", "b c", "d"}},
      {"a 'b c d   ", {"a", "b c d"}},
      {"a '   b c' d", {"a", "b c", "d"}},
      {"a '' d", {"a", "d"}},
      {"  -i   x.txt  ", {"-i", "x.txt"}},
      // With an apostrophe anywhere, double quotes are ordinary characters.
      {"say \"it's here\"", {"say", "\"it", "s here\""}},
      {"      ", {}},
      {"", {}},
  };
  for (const split_case& c : cases) {
    command_line_interface cli;
    cli.init_interface({.program_name = "prog"});
    argument_range_table table;
    cli.split_argument_string(c.text, table);
    EXPECT_EQ(trimmed_arguments(cli), c.arguments) << c.text;
    // A text without arguments leaves the optional unset instead of storing an empty list.
    EXPECT_EQ(cli.arguments.has_value(), !c.arguments.empty()) << c.text;
    // The table holds one range per group, and here the main command is the only group, even when
    // the text is empty.
    EXPECT_EQ(table.size(), 1U) << c.text;
  }
  // Every argument is padded to the longest.
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  argument_range_table table;
  // The longest argument is "b c" with three characters, so "a" gets two blanks and "dd" one. Code
  // that compares stored arguments has to trim or pad first.
  cli.split_argument_string("a 'b c' dd", table);
  EXPECT_EQ(*cli.arguments, (std::vector<std::string>{"a  ", "b c", "dd "}));
}

TEST(InterfaceParsing, ProtectingQuotedBlanks) {
  // The quotes turn into separating blanks and the blank between them into an apostrophe, the
  // placeholder that keeps "b c" in one piece during the split. Doubled blanks are merged: the
  // result has one blank before b, not two.
  EXPECT_EQ(protect_quoted_blanks("a 'b c' d", '\''), "a b'c d");
  EXPECT_EQ(protect_quoted_blanks("a'b c'd", '\''), "a b'c d");
  // Leading blanks of a quoted stretch become placeholders too; the split strips them.
  EXPECT_EQ(protect_quoted_blanks("x \"  p q  \"", '"'), "x ''p'q");
  // A text without the quote character comes back unchanged, its blanks still separators.
  EXPECT_EQ(protect_quoted_blanks("no quotes here", '\''), "no quotes here");
}

// prog: main command --input/-i and a count list --pair/-p (two values);
// sub-commands run (--extra/-x) and check (--deep/-d).
void declare_commands(command_line_interface& cli) {
  cli.init_interface({.program_name = "prog", .version = "1.0"});
  cli.add_option({.switch_text = "--input", .abbreviation = "-i", .default_value = "none"});
  cli.add_option({.switch_text = "--pair", .abbreviation = "-p", .default_value = "0 0",
                  .nargs = "2"});
  // No add_group call is needed: naming a new group in add_option creates it. Groups are numbered
  // by first mention, so main is 0, run 1 and check 2, which the tests use as indices.
  cli.add_option({.group = "run", .switch_text = "--extra", .abbreviation = "-x",
                  .action = "store_true", .default_value = "F"});
  cli.add_option({.group = "check", .switch_text = "--deep", .abbreviation = "-d",
                  .action = "store_true", .default_value = "F"});
}

// One command line and the state expected after a successful parse. The flags in called follow the
// order of declaration, not the order on the command line.
struct assignment_case {
  std::string text;
  std::vector<bool> called;  // main, run, check
  std::optional<std::string> input;  // the value of --input when it was given
  bool extra_given;
};

TEST(InterfaceParsing, ArgumentsAreAssignedToTheGroupsTheyFollow) {
  // A group name ends the share of the group before it: in "-i a run -x" main receives "-i a" and
  // run receives "-x". The main command counts as called when it has arguments of its own or when
  // there are no arguments whatsoever, so "run" alone leaves it uncalled.
  const std::vector<assignment_case> cases = {
      {"   ", {true, false, false}, std::nullopt, false},
      {"run", {false, true, false}, std::nullopt, false},
      {"-i a run -x", {true, true, false}, "a", true},
      {"run run", {false, true, false}, std::nullopt, false},
      // Named twice, a group keeps only the share after its last naming.
      {"run -x run", {false, true, false}, std::nullopt, false},
      {"check run -x", {false, true, true}, std::nullopt, true},
      {"-i 'my file' check", {true, false, true}, "my file", false},
  };
  for (const assignment_case& c : cases) {
    command_line_interface cli;
    declare_commands(cli);
    // A value the parse does not report, so that a 0 afterwards proves that the variable was
    // written on success too.
    std::int32_t error = -99;
    const captured_run run = capture_streams([&] { cli.parse_command_line({}, c.text, &error); });
    ASSERT_EQ(error, 0) << c.text << run.err;
    EXPECT_TRUE(cli.parsed) << c.text;
    EXPECT_EQ(run.err, "") << c.text;
    for (std::size_t g = 0; g < 3; ++g) {
      EXPECT_EQ((*cli.groups)[g].called, c.called[g]) << c.text << " group " << g;
    }
    // --input has the default "none", yet a default does not make an option given; it must stand
    // on the command line.
    EXPECT_EQ(cli.option_given({}, "-i"), c.input.has_value()) << c.text;
    if (c.input) {
      // Options are numbered from 1, unlike the groups, which are indexed from 0.
      EXPECT_EQ(cli.groups->front().option(1)->value, *c.input) << c.text;
    }
    // For "run -x run" this is false: the -x belonged to the first share, which the second naming
    // of run discards.
    EXPECT_EQ(cli.option_given("run", "--extra"), c.extra_given) << c.text;
    EXPECT_EQ(cli.group_called("run"), c.called[1]) << c.text;
  }
}

TEST(InterfaceParsing, NoArgumentsCallTheMainCommandAndCheckItsRequiredOptions) {
  // The parse below gets no text and therefore reads the process arguments. Without the reset,
  // arguments registered elsewhere could reach this test.
  reset_process_arguments_for_testing();
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_option({.switch_text = "--input", .abbreviation = "-i", .required = true});
  cli.add_option({.switch_text = "--level", .default_value = "  3  "});
  cli.add_group({.group = "run"});
  std::int32_t error = -99;
  const captured_run run = capture_streams([&] { cli.parse_command_line({}, {}, &error); });
  // Code 8 reports a required option that was not given. It applies because an empty command line
  // calls the main command.
  EXPECT_EQ(error, 8);
  EXPECT_EQ(cli.error_code, 8);
  EXPECT_FALSE(cli.parsed);
  EXPECT_FALSE(cli.arguments.has_value());
  EXPECT_TRUE(cli.groups->front().called);
  EXPECT_FALSE((*cli.groups)[1].called);
  // The defaults of a group without a share are cleaned instead of parsed.
  EXPECT_EQ(cli.groups->front().option(2)->default_value, "3");
  EXPECT_THAT(run.err, HasSubstr("prog: error: named option \"--input\" is required!"));
  const std::string help = cli.groups->front().group_help();
  // Equal first and last positions mean that the help occurs at most once. They would also be
  // equal if it were absent, which the next check rules out.
  EXPECT_EQ(run.err.find(help), run.err.rfind(help));
  EXPECT_THAT(run.err, HasSubstr(help + "\n"));
}

// The counterpart of the test above: main has a required option here too, but only called groups
// are checked, and "run" alone does not call main.
TEST(InterfaceParsing, ASubCommandAloneLeavesTheMainCommandUnchecked) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_option({.switch_text = "--input", .required = true});
  cli.add_group({.group = "run"});
  std::int32_t error = -99;
  cli.parse_command_line({}, "run", &error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(cli.parsed);
  EXPECT_FALSE(cli.groups->front().called);
}

// A command line that must fail, with its code, a part of the error text and the state of parsed
// afterwards.
struct failure_case {
  std::string text;
  std::int32_t code;
  std::string message;
  bool parsed;
};

TEST(InterfaceParsing, AFailedParseReportsItsCode) {
  // In "-i run" the word run is taken as the group name, which leaves -i without a value, just
  // like "-i" alone. "-p 1" has a value, but one of the two that nargs asks for, hence another
  // code. Exclusive groups are the one failure here that leaves parsed set.
  const std::vector<failure_case> cases = {
      {"-p 1", 13, "\"--pair\"", false},
      {"-i", 14, "\"--input\" needs a value that is not passed!", false},
      {"-i run", 14, "\"--input\" needs a value that is not passed!", false},
      {"-q", 15, "switch \"-q\" is unknown!", false},
      {"--alpha --beta", 9, "\"--alpha\"", false},
      {"--hold", 23, "prog: error: ", false},
      {"run check", 24, "prog: error: the group \"", true},
  };
  for (const failure_case& c : cases) {
    command_line_interface cli;
    declare_commands(cli);
    // The exclusion is declared on --alpha alone; --beta does not name --alpha in return.
    cli.add_option({.switch_text = "--alpha", .action = "store_true", .default_value = "F",
                    .exclude = "--beta"});
    cli.add_option({.switch_text = "--beta", .action = "store_true", .default_value = "F"});
    cli.set_exclusive_groups("run", "check");
    // The abbreviation -h collides with that of the built-in --help, which the parse adds. The
    // option is declared for this one case, since the collision does not depend on the command
    // line and would disturb the others.
    if (c.code == 23) cli.add_option({.switch_text = "--hold", .abbreviation = "-h",
                                      .action = "store_true", .default_value = "F"});
    std::int32_t error = -99;
    const captured_run run = capture_streams([&] { cli.parse_command_line("", c.text, &error); });
    // With an error variable passed, the failed parse returns to its caller and does not stop the
    // program.
    EXPECT_FALSE(run.stop_status.has_value()) << c.text;
    EXPECT_EQ(error, c.code) << c.text;
    EXPECT_EQ(cli.error_code, c.code) << c.text;
    EXPECT_EQ(cli.parsed, c.parsed) << c.text;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.text;
    EXPECT_EQ(run.out, "") << c.text;
  }
}

TEST(InterfaceParsing, ExclusionsBetweenGroupsBecomeMutual) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_group({.exclude = "check", .group = "run"});
  cli.add_group({.exclude = "someone", .group = "check"});
  cli.parse_command_line({}, "run");
  // The exclusion that run declares is entered at check as well. It takes the place of "someone",
  // which names no group of this interface.
  EXPECT_EQ((*cli.groups)[2].exclusions, "run");
  EXPECT_EQ((*cli.groups)[1].exclusions, "check");
  EXPECT_TRUE(is_blank(cli.groups->front().exclusions));
}

TEST(InterfaceParsing, ASecondParseReturnsAtOnce) {
  command_line_interface cli;
  declare_commands(cli);
  cli.parse_command_line({}, "-i a");
  ASSERT_TRUE(cli.parsed);
  std::int32_t error = -99;
  // The switch -q would give code 15 if this text were read. Error 0 and the unchanged value and
  // arguments show that it is ignored once parsed is set.
  const captured_run run = capture_streams([&] { cli.parse_command_line({}, "-q", &error); });
  EXPECT_EQ(error, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(cli.groups->front().option(1)->value, "a");
  EXPECT_EQ(trimmed_arguments(cli), (std::vector<std::string>{"-i", "a"}));
}

TEST(InterfaceParsing, AParseAfterAFailureAddsNoSecondBuiltIns) {
  command_line_interface cli;
  declare_commands(cli);
  std::int32_t error = 0;
  capture_streams([&] { cli.parse_command_line({}, "-q", &error); });
  ASSERT_EQ(error, 15);
  // Declared options plus --help, --version and the hidden "--".
  const std::vector<std::int32_t> counts = {2 + 3, 1 + 3, 1 + 3};
  for (std::size_t g = 0; g < 3; ++g) EXPECT_EQ((*cli.groups)[g].option_count, counts[g]);
  // The first failure left parsed unset, so this call runs a full parse again, as its nonzero code
  // shows. The counts must stay put all the same: 5 for main and 4 for each sub-command.
  capture_streams([&] { cli.parse_command_line({}, "-q", &error); });
  EXPECT_NE(error, 0);
  for (std::size_t g = 0; g < 3; ++g) EXPECT_EQ((*cli.groups)[g].option_count, counts[g]);
  // Number 5 is the last option of main, behind the two declared ones and the two built-in ones.
  const command_line_argument& hidden = *cli.groups->front().option(5);
  EXPECT_EQ(hidden.switch_, "--");
  EXPECT_EQ(hidden.abbreviation, "--");
  EXPECT_TRUE(hidden.hidden);
  EXPECT_EQ(hidden.nargs, "*");
  EXPECT_EQ(hidden.help, "Undocumented argument");
}

TEST(InterfaceParsing, NoBuiltinOptionsStillAddsTheHiddenSeparator) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog", .no_builtin_options = true});
  // The words after "--" become its values, so they raise no error although no positional option
  // is declared.
  cli.parse_command_line({}, "-- anything goes");
  EXPECT_TRUE(cli.parsed);
  EXPECT_EQ(cli.groups->front().option_count, 1);
  EXPECT_FALSE(cli.option_defined("--help"));
  EXPECT_TRUE(cli.option_given({}, "--"));
}

TEST(InterfaceParsing, ProcessArgumentsAreKeptWhole) {
  // "/data/" has 6 characters, which with 1494 more make the 1500 asserted next.
  const std::string long_path = "/data/" + std::string(1494, 'p');
  ASSERT_EQ(long_path.size(), 1500U);
  const registered_arguments process({"prog", "-i", long_path, "run", "-x"});
  command_line_interface cli;
  declare_commands(cli);
  std::int32_t error = -99;
  cli.parse_command_line({}, std::nullopt, &error);
  ASSERT_EQ(error, 0);
  // Five texts were registered but four arguments are stored, because the first is the program
  // name.
  ASSERT_EQ(cli.arguments->size(), 4U);
  EXPECT_EQ((*cli.arguments)[1], long_path);
  // Padding to the longest argument applies here too, so the two characters of -i are stored as
  // 1500.
  EXPECT_EQ((*cli.arguments)[0], padded("-i", 1500));
  EXPECT_EQ(cli.groups->front().option(1)->value, long_path);
  EXPECT_TRUE(cli.option_given("run", "-x"));
}

TEST(InterfaceParsing, ProcessArgumentsAreStripped) {
  // Blanks at the ends go, the one inside " two words  " stays, and no quotes are needed: a
  // process argument is never split into two.
  const registered_arguments process({"prog", "  -i ", " two words  "});
  command_line_interface cli;
  declare_commands(cli);
  cli.parse_command_line();
  EXPECT_EQ(trimmed_arguments(cli), (std::vector<std::string>{"-i", "two words"}));
  EXPECT_EQ(cli.groups->front().option(1)->value, "two words");
}

TEST(InterfaceParsing, HelpAndVersionRequestsStopWithStatusZero) {
  struct request_case {
    std::string text;
    bool version;  // else the help of `group`
    std::int32_t group;
  };
  // With both requests on one line the version wins, as "-h -v" shows. A help request is answered
  // by the group in whose share it stands, so "run -h" prints the help of run.
  const std::vector<request_case> cases = {
      {"-h", false, 0}, {"--help", false, 0}, {"run -h", false, 1},
      {"-v", true, 0},  {"-h -v", true, 0},   {"-i x run --version", true, 0},
  };
  for (const request_case& c : cases) {
    command_line_interface cli;
    testing::declare_example(cli);
    cli.licence = "MIT";
    const captured_run run = capture_streams([&] { cli.parse_command_line("> ", c.text); });
    // No error variable is passed, and the request ends in a stop with status 0. The required
    // --input is missing in "-h" and in others, but a request is answered before that would count
    // as an error.
    EXPECT_EQ(run.stop_status, std::optional<int>(0)) << c.text;
    if (c.version) {
      // The version goes to standard output, with the licence as a second line, while the help
      // goes to the error stream. The prefix opens both lines.
      EXPECT_EQ(run.out, "> prog version 1.0\n> MIT\n") << c.text;
      EXPECT_EQ(run.err, "") << c.text;
    } else {
      EXPECT_EQ(run.out, "") << c.text;
      EXPECT_EQ(run.err, cli.help_text(c.group, "> ") + "\n") << c.text;
    }
    EXPECT_FALSE(cli.parsed) << c.text;
  }
}

TEST(InterfaceParsing, AnUnknownSwitchAfterAHelpRequestIsAnError) {
  command_line_interface cli;
  testing::declare_example(cli);
  std::int32_t error = 0;
  // The help request does not take effect at once: the rest of the share is read first, so the
  // unknown -x turns the call into an error with code 15.
  const captured_run run = capture_streams([&] { cli.parse_command_line({}, "-h -x", &error); });
  EXPECT_FALSE(run.stop_status.has_value());
  EXPECT_EQ(error, 15);
  EXPECT_THAT(run.err, HasSubstr("prog: error: switch \"-x\" is unknown!"));
  EXPECT_EQ(run.out, "");
}

TEST(InterfaceParsing, GivenAndDefinedQueries) {
  command_line_interface cli;
  declare_commands(cli);
  // This becomes option 2 of run, after --extra. The parse then adds three more, so the valid
  // indices are 1 to 5.
  cli.add_option({.group = "run", .help = "Case", .required = true, .positional = true,
                  .position = 1});
  // Asking before the parse answers false and does not start one, unlike get_value.
  EXPECT_FALSE(cli.option_given({}, "-i"));
  EXPECT_FALSE(cli.is_parsed());
  cli.parse_command_line({}, "-i a run case.krv -x");
  ASSERT_TRUE(cli.is_parsed());
  EXPECT_TRUE(cli.option_given({}, "-i"));
  // Trailing blanks of the name do not count in the comparison.
  EXPECT_TRUE(cli.option_given({}, "--input  "));
  EXPECT_FALSE(cli.option_given({}, "-p"));
  EXPECT_FALSE(cli.option_given("nothing", "-i"));
  EXPECT_TRUE(cli.option_given("run", std::nullopt, 1));
  EXPECT_TRUE(cli.option_given("run", std::nullopt, 2));
  // 0 and 6 lie directly outside the range 1 to 5. An index outside it answers false and raises no
  // error.
  for (const std::int32_t outside : {0, -1, 6, 1000}) {
    EXPECT_FALSE(cli.option_given("run", std::nullopt, outside)) << outside;
  }
  // With neither a switch nor an index there is nothing to look for, and the answer is false.
  EXPECT_FALSE(cli.option_given("run"));
  EXPECT_TRUE(cli.option_defined("-p"));
  EXPECT_TRUE(cli.option_defined("--extra", "run"));
  // Without a group name the question goes to the main command, which does not know the switches
  // of run.
  EXPECT_FALSE(cli.option_defined("--extra"));
  EXPECT_FALSE(cli.option_defined("-i", "nothing"));
  EXPECT_TRUE(cli.group_called("run"));
  EXPECT_FALSE(cli.group_called("check"));
  EXPECT_FALSE(cli.group_called("nothing"));
}

}  // namespace
}  // namespace korva::cli
