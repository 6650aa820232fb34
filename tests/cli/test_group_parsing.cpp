// Parsing a group's tokens: actions, lists, the environment, requests,
// positional places and the three parsing errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/option_definition.h"
#include "tests/support/scoped_environment.h"

namespace korva::cli {
namespace {

using testing::add;
using testing::make_group;
using testing::option_definition;

// The fixture appends two blanks to this name in the "--env" option's envvar, so each row that
// expects the variable's text also needs the trailing blanks of the name to be ignored.
constexpr const char* kVariable = "KORVA_CLI_PARSE_TEST_VALUE";

// Indices of the fixture's options.
enum : std::int32_t {
  // These are 1-based and must follow the order of the definitions in the fixture, from kFirst = 1
  // to kZero = 13. A definition put in the middle shifts every index after it.
  kFirst = 1, kSecond, kStore, kPlus, kStar, kTwo, kEnv, kOptional, kHelp, kVersion, kFlag,
  kBadCount, kZero
};

// Builds a new group for each parse, because parsing writes the passed flags, the values and the
// error code into the group itself. The stream receives the group's error messages, so it has to
// live as long as the group.
command_line_arguments_group fixture(std::ostream& stream) {
  command_line_arguments_group group = make_group(stream);
  // Every entry has a default, so the rows need not supply required options. The blanks in " sd "
  // and " 1  2 " are deliberate: they show whether a default was left alone or rewritten. The
  // exclusion is declared on "--flag" only and names "--store" by its abbreviation.
  const option_definition definitions[] = {
      {.positional = true, .position = 1, .default_value = "p1"},
      {.positional = true, .position = 2, .default_value = "p2"},
      {.switch_text = "--store", .abbreviation = "-s", .default_value = " sd "},
      {.switch_text = "--plus", .abbreviation = "-p", .default_value = " 1  2 ", .nargs = "+"},
      {.switch_text = "--star", .default_value = "", .nargs = "*"},
      {.switch_text = "--two", .default_value = "", .nargs = "2"},
      {.switch_text = "--env", .default_value = "envdef", .envvar = std::string(kVariable) + "  "},
      {.switch_text = "--opt", .action = "store*", .default_value = "od"},
      {.switch_text = "--help", .abbreviation = "-h", .action = "print_help", .default_value = ""},
      {.switch_text = "--version", .abbreviation = "-v", .action = "print_version",
       .default_value = ""},
      {.switch_text = "--flag", .abbreviation = "-f", .action = "store_true",
       .default_value = "F", .exclusions = "-s"},
      {.switch_text = "--bad", .default_value = "", .nargs = "x"},
      {.switch_text = "--zero", .default_value = "", .nargs = "0"},
  };
  // The positional options come first, with places 1 and 2, so each one lands at the end of the
  // group as it stands then. That is what keeps the array order equal to the group order.
  for (const option_definition& d : definitions) add(group, d, stream);
  // An uncalled group ignores its tokens. The row "group not called" sets this back to false to
  // show it.
  group.called = true;
  return group;
}

// The expected state of one option after the parse. A row lists only the options it is about, and
// the loop leaves the others unchecked.
struct Expect {
  std::int32_t index;
  bool passed;
  optional_text value;
};

// One row of the table, filled by position. The members with initialisers stand last so that most
// rows can leave them out; a new member in the middle would shift the values of every row.
struct ParseCase {
  const char* name;
  std::vector<std::string> tokens;
  // 0 is a plain success, -1 a version request and -2 a help request. The positive codes in the
  // table are errors: 9 for exclusive options, 13 for missing list values, 14 for a missing single
  // value, 15 for an unknown token.
  std::int32_t code;
  std::vector<Expect> expect;
  bool sanitised;      // the defaults of options not given were sanitised
  std::string errors;  // the error stream
  // No value means the variable is unset, which differs from an empty text: "--env" gives "envdef"
  // for the first and "" for the second.
  std::optional<std::string> environment = std::nullopt;
  bool called = true;
};

// Takes the token without its outer blanks, since the message shows it stripped: " zzz " is
// reported as "zzz".
std::string unknown(const std::string& token) {
  return "prog: error: switch \"" + token + "\" is unknown!\n\n";
}

TEST(GroupParsing, EdgeCases) {
  const std::string exclusive =
      "prog: error: the options \"--store\" and \"--flag\" are mutually exclusive, but both have "
      "been passed!\n\n";
  const std::string plus_missing =
      "prog: error: named option \"--plus\" requires at least 1 argument but no one remains!\n\n";
  // A plain token goes to the option whose index equals the token's own place in the list. In
  // {"--zero", "a"} the "a" is token 2 and fills kSecond; in {"-s", "x", " zzz "} the last is
  // token 3, where "--store" stands, so it is unknown. Given lists end each value with the
  // separator, "a||!||b||!||", while a sanitised default has it only between values. Codes 13, 14
  // and 15 end the parse before the defaults are sanitised; code 9 comes after that step.
  const ParseCase cases[] = {
      {"group not called", {"a"}, 0, {{kFirst, false, "p1"}}, false, "", std::nullopt, false},
      {"called without tokens", {}, 0, {{kFirst, false, "p1"}}, true, ""},
      {"plain tokens fill the places in order", {"a", "b"}, 0,
       {{kFirst, true, "a"}, {kSecond, true, "b"}}, true, ""},
      {"STORE takes the next switch as its value", {"-s", "-p", "--star"}, 0,
       {{kStore, true, "-p"}, {kPlus, false, " 1  2 "}, {kStar, true, ""}}, true, ""},
      {"STORE given twice keeps the last value", {"-s", "x", "--store", "y"}, 0,
       {{kStore, true, "y"}}, true, ""},
      {"STORE as the last token", {"-f", "-s"}, 14, {{kFlag, true, "F"}, {kStore, false, " sd "}},
       false, "prog: error: named option \"--store\" needs a value that is not passed!\n\n"},
      {"plus: two values then a switch", {"-p", "v1", " v2 ", "--star"}, 0,
       {{kPlus, true, "v1||!||v2||!||"}, {kStar, true, ""}}, false, ""},  // a given default stays
      {"plus directly followed by a switch", {"-p", "--star"}, 13,
       {{kPlus, false, ""}, {kStar, false, ""}}, false, plus_missing},
      {"plus as the last token", {"-p"}, 13, {{kPlus, false, ""}}, false, plus_missing},
      {"star as the last token", {"--star"}, 0, {{kStar, true, ""}}, true, ""},
      {"star with values", {"--star", "a", "b"}, 0, {{kStar, true, "a||!||b||!||"}}, true, ""},
      {"count 2 takes a switch as a value", {"--two", "-f", "x"}, 0,
       {{kTwo, true, "-f||!||x||!||"}, {kFlag, false, "F"}}, true, ""},
      {"count 2 with one token left", {"--two", "x"}, 13, {{kTwo, false, ""}}, false,
       "prog: error: named option \"--two\" requires 2 arguments but no enough ones remain!\n\n"},
      {"count 0 takes no token", {"--zero", "a"}, 0, {{kZero, true, ""}, {kSecond, true, "a"}}, true,
       ""},
      {"envvar option with a value", {"--env", "val"}, 0, {{kEnv, true, "val"}}, true, "", "set"},
      {"envvar set", {"--env"}, 0, {{kEnv, true, "from env"}}, true, "", "  from env  "},
      {"envvar set but empty", {"--env"}, 0, {{kEnv, true, ""}}, true, "", ""},
      {"envvar followed by a switch", {"--env", "-f"}, 0, {{kEnv, true, "e"}, {kFlag, true, "F"}},
       true, "", "e"},
      {"envvar unset gives the default", {"--env"}, 0, {{kEnv, true, "envdef"}}, true, ""},
      {"envvar over 500 characters gives the default", {"--env"}, 0, {{kEnv, true, "envdef"}}, true,
       "", std::string(501, 'x')},
      {"envvar of 500 characters", {"--env"}, 0, {{kEnv, true, std::string(500, 'x')}}, true, "",
       std::string(500, 'x')},
      {"STORE* followed by a switch takes its default", {"--opt", "-f"}, 0,
       {{kOptional, true, "od"}, {kFlag, true, "F"}}, true, ""},
      {"STORE* with a value", {"--opt", "x"}, 0, {{kOptional, true, "x"}}, true, ""},
      {"help alone", {"-h"}, -2, {{kHelp, true, ""}}, true, ""},
      {"help then version: the later wins", {"-h", "-v"}, -1, {{kVersion, true, ""}}, true, ""},
      {"version then help", {"-v", "-h"}, -2, {}, true, ""},
      {"help then a token at a named index", {"-h", "-f", "zzz"}, 15, {{kHelp, true, ""}}, false,
       unknown("zzz")},
      {"a plain token after a value lands on a named index", {"-s", "x", " zzz "}, 15,
       {{kStore, true, "x"}}, false, unknown("zzz")},
      {"a token with blanks matches its switch", {"  -f  "}, 0, {{kFlag, true, "F"}}, true, ""},
      {"letter case counts", {"-f", "-f", "-F"}, 15, {}, false, unknown("-F")},
      {"exclusive options: 9 after all tokens", {"-f", "-s", "x"}, 9,
       {{kStore, true, "x"}, {kFlag, true, "F"}}, true, exclusive},
      {"9 replaces a help request", {"-h", "-f", "-s", "x"}, 9, {}, true, exclusive},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    korva::testing_support::ScopedEnvironmentVariable variable(kVariable);
    if (c.environment) {
      variable.set(*c.environment);
    } else {
      // Without this, a value already present in the environment that started the tests would
      // change the rows that expect the default.
      variable.unset();
    }
    std::ostringstream stream;
    command_line_arguments_group group = fixture(stream);
    group.called = c.called;
    group.parse_group(c.tokens);
    EXPECT_EQ(group.error_code, c.code);
    for (const Expect& e : c.expect) {
      SCOPED_TRACE("option " + std::to_string(e.index));
      EXPECT_EQ(group.option(e.index)->passed, e.passed);
      EXPECT_EQ(group.option(e.index)->value, e.value);
    }
    // "--plus" serves as the probe for sanitising in every row, because its default changes
    // visibly. In the row that passes "--plus" with values the default stays raw although the
    // parse succeeds.
    EXPECT_EQ(group.option(kPlus)->default_value, c.sanitised ? "1||!||2" : " 1  2 ");
    // The whole stream is compared, so a row with an empty text also proves that nothing was
    // printed.
    EXPECT_EQ(stream.str(), c.errors);
  }
}

TEST(GroupParsing, UnknownTokenBeyondTheOptionsIsTheGroupsError) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  add(group, {.switch_text = "--a", .default_value = ""}, stream);
  group.called = true;
  // The group has one option. "--a" takes "x", and " y " is token 3, beyond the last option, so
  // there is no option to hold the error and the group records the message.
  const std::vector<std::string> tokens = {"--a", "x", " y "};
  group.parse_group(tokens, "pre: ");
  // The stored message has no line ends; the stream gets the same text followed by two. The prefix
  // stands before the program name.
  const std::string message = "pre: prog: error: switch \"y\" is unknown!";
  EXPECT_EQ(group.error_code, 15);
  EXPECT_EQ(group.error_message, message);
  EXPECT_EQ(stream.str(), message + "\n\n");
  // A value stored before the failing token is not rolled back.
  EXPECT_EQ(group.option(1)->value, "x");
}

TEST(GroupParsing, CountThatIsNoNumberRaises13AfterTheConversionLine) {
  std::ostringstream stream;
  command_line_arguments_group group = fixture(stream);
  ::testing::internal::CaptureStderr();
  // The count "x" cannot be converted. The conversion writes its own line to the process's
  // standard error, not to the group's stream, hence the capture around this call.
  group.parse_group(std::vector<std::string>{"--bad", "a"});
  const std::string conversion = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(group.error_code, 13);
  EXPECT_EQ(conversion, " Error: conversion of string \"x\" to integer failed! integer(4)\n");
  // The failed conversion does not end the parse silently: the group still reports code 13,
  // quoting the count text "x" as it was declared.
  EXPECT_EQ(stream.str(),
            "prog: error: named option \"--bad\" requires x arguments but no enough ones remain!\n\n");
  EXPECT_FALSE(group.option(kBadCount)->passed);
}

}  // namespace
}  // namespace korva::cli
