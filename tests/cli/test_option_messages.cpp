// The numbered messages of options and groups: every text as the program
// writes it, without and with a prefix, each followed by one empty line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "tests/cli/option_definition.h"

namespace korva::cli {
namespace {

// A named option whose stored switch carries blanks, so stored and trimmed
// forms differ; a positional one at place 2.
command_line_argument named_option(std::ostream& errors) {
  // The fields are set directly, without `define_option`, so the messages meet exactly these
  // stored texts.
  command_line_argument option;
  option.program_name = "prog";
  // The option keeps the address of the stream, and copies of the option share it. The stream must
  // therefore outlive them, which is why each test declares its stream before its option.
  option.error_unit = &errors;
  option.switch_ = " --out ";
  option.abbreviation = "-o";
  // The blanks around 3 show that the count is trimmed before it is quoted: code 13 says "requires
  // 3 arguments".
  option.nargs = " 3 ";
  option.choices = "a,b";
  option.exclusions = "-w";
  // No known action has this name, which gives code 22 a text to quote; the other messages do not
  // look at it.
  option.action = "STORAGE";
  return option;
}

command_line_argument positional_option(std::ostream& errors) {
  command_line_argument option = named_option(errors);
  // Without switches, a message that has no positional wording quotes an empty name, as the last
  // row of the table for code 14 shows.
  option.switch_.reset();
  option.abbreviation.reset();
  option.positional = true;
  option.position = 2;
  return option;
}

// One call and its result. The three texts are passed on as the optional arguments of the message
// method: the unknown switch for code 15, the rejected value for 7 and the unreadable logical for
// 10.
struct MessageCase {
  std::int32_t code;
  bool positional;
  optional_text nargs;  // replaces the fixture's
  std::string switch_text, value_text, logical_text;
  std::string body;  // after prefix and program name
};

TEST(OptionMessages, EveryCodeAndVariant) {
  // A marker for rows that leave the fixture's nargs alone. An unset nargs could not play this
  // part, since it is a meaningful state of its own.
  const std::string keep = "keep";
  // Texts are compared to the letter and blank, so a message and its row must change together. The
  // codes differ in how they quote: 1, 2, 7, 9, 10 and 11 show the switch as stored (" --out "),
  // while 8, 12 to 14, 17, 18 and 20 to 22 trim it. Codes 1, 3 and 7 write the place with a sign
  // ("+2-th"), the other positional forms without ("2-th"). Code 7 drops the trailing blanks of
  // the value and keeps the leading ones, code 10 keeps both, and code 15 trims both ends of the
  // switch.
  const MessageCase cases[] = {
      {1, true, keep, "", "", "", R"(: error: "+2-th" positional option has not a default value!)"},
      {1, false, keep, "", "", "", R"(: error: named option " --out " has not a default value!)"},
      {2, false, keep, "", "", "",
       R"(: error: named option " --out " cannot exclude others, it being requiredi, only optional ones can!)"},
      {3, true, keep, "", "", "",
       R"(: error: "+2-th" positional option cannot exclude others, only optional named options can!)"},
      {4, false, keep, "", "", "", R"(: error: a non positional optiona must have a switch name!)"},
      {5, true, keep, "", "", "",
       R"(: error: a positional option must have a position number different from 0!)"},
      {6, true, keep, "", "", "", R"(: error: a positional option must have action set to "STORE"!)"},
      {7, true, keep, "", "x  ", "",
       R"(: error: value of "+2-th" positional option must be chosen in:(a,b) but "x" has been passed!)"},
      {7, false, keep, "", " x  ", "",
       R"(: error: value of named option " --out " must be chosen in: (a,b) but " x" has been passed!)"},
      {8, true, keep, "", "", "", R"(: error: "2-th" positional option is required!)"},
      {8, false, keep, "", "", "", R"(: error: named option "--out" is required!)"},
      {9, false, keep, "", "", "",
       R"(: error: the options " --out " and "-w" are mutually exclusive, but both have been passed!)"},
      {10, false, keep, "", "", " yes ",
       R"(: error: cannot convert " yes " of option " --out " to logical type!)"},
      {11, false, keep, "", "", "",
       R"(: error: cannot use "choices" value check for option " --out " it being of logical type! The choices is, by definition of logical, limited to ".true." or ".false.")"},
      {12, true, keep, "", "", "",
       R"(: error: "2-th" positional option has not "nargs" value but an array has been passed to "get" method!)"},
      {12, false, keep, "", "", "",
       R"(: error: named option "--out" has not "nargs" value but an array has been passed to "get" method!)"},
      {13, true, "+ ", "", "", "",
       R"(: error: "2-th" positional option requires at least 1 argument but no one remains)"},
      {13, true, keep, "", "", "",
       R"(: error: "2-th" positional option requires 3 arguments but no enough ones remain!)"},
      {13, false, "+", "", "", "",
       R"(: error: named option "--out" requires at least 1 argument but no one remains!)"},
      {13, false, keep, "", "", "",
       R"(: error: named option "--out" requires 3 arguments but no enough ones remain!)"},
      {14, false, keep, "", "", "", R"(: error: named option "--out" needs a value that is not passed!)"},
      {15, false, keep, "  -q  ", "", "", R"(: error: switch "-q" is unknown!)"},
      {16, true, keep, "", "", "",
       R"(: error: "2-th" positional option has "envvar" value that is not allowed for positional option!)"},
      {17, false, keep, "", "", "",
       R"(: error: named option "--out" is an envvar with action different from "STORE" that is not allowed!)"},
      {18, false, keep, "", "", "",
       R"(: error: named option "--out" is an envvar that is not allowed for list valued option!)"},
      {19, true, keep, "", "", "",
       R"(: error: "2-th" positional option has "STORE*" action that is not allowed for positional option!)"},
      {20, false, keep, "", "", "",
       R"(: error: named option "--out" has "STORE*" action that is not allowed for list valued option!)"},
      {21, false, keep, "", "", "",
       R"(: error: named option "--out" has "STORE*" action that is not allowed for environment variable option!)"},
      {22, false, keep, "", "", "", R"(: error: named option "--out" has unknown "STORAGE" action!)"},
      // A positional option reaching a form without variants shows its empty switch.
      {14, true, keep, "", "", "", R"(: error: named option "" needs a value that is not passed!)"},
  };
  // The prefix is written as it stands, with no blank added, so "pre: " brings its own: "pre: " +
  // "prog" + ": error: ..." is the whole line.
  for (const std::string prefix : {"", "pre: "}) {
    for (const MessageCase& c : cases) {
      SCOPED_TRACE("code " + std::to_string(c.code) + (c.positional ? " positional" : " named") +
                   " prefix '" + prefix + "'");
      std::ostringstream errors;
      // A new option and stream per case, since a message stays in the option and on the stream
      // after the call.
      command_line_argument option = c.positional ? positional_option(errors) : named_option(errors);
      // Comparing an optional with a plain text is true for an unset optional as well, so a row
      // with no nargs would clear the fixture's " 3 ".
      if (c.nargs != keep) option.nargs = c.nargs;
      option.option_error_message(c.code, prefix, c.switch_text, c.value_text, c.logical_text);
      const std::string expected = prefix + "prog" + c.body;
      EXPECT_EQ(option.error_code, c.code);
      // The stored message has no line end; the two line breaks that close the message and leave
      // an empty line are added when it is written on the stream.
      EXPECT_EQ(option.error_message, expected);
      EXPECT_EQ(errors.str(), expected + "\n\n");
    }
  }
}

TEST(OptionMessages, SignedPositionOfNegativePlace) {
  std::ostringstream errors;
  command_line_argument option = positional_option(errors);
  // A negative place tells the two ways of writing it apart: the signed form gives "-3-th" for
  // code 1, while the unsigned form drops the minus and gives "3-th" for code 8.
  option.position = -3;
  option.option_error_message(1);
  EXPECT_EQ(option.error_message, R"(prog: error: "-3-th" positional option has not a default value!)");
  // The second call replaces the stored message instead of adding to it.
  option.option_error_message(8);
  EXPECT_EQ(option.error_message, R"(prog: error: "3-th" positional option is required!)");
}

TEST(OptionMessages, CodeZeroAndForeignCodes) {
  std::ostringstream errors;
  command_line_argument option = named_option(errors);
  // An old message and an old code are set first, to show which of them a call with code 0 resets.
  option.error_message = "old";
  option.error_code = 5;
  option.option_error_message(0, "pre: ");
  EXPECT_EQ(option.error_code, 0);
  // Code 0 clears the code and leaves the text, so a stored message does not prove an error;
  // `error_code` has to be tested for that.
  EXPECT_EQ(option.error_message, "old");
  EXPECT_EQ(errors.str(), "");
  // A code no option raises builds nothing and reports the stored message.
  option.option_error_message(30);
  EXPECT_EQ(option.error_code, 30);
  // The stored text goes out unchanged, with no prefix or program name put before it, as those are
  // added when a message is built.
  EXPECT_EQ(errors.str(), "old\n\n");
}

// A group of two options sharing a switch, written on `stream`.
command_line_arguments_group clashing_group(std::ostream& stream, std::string name) {
  command_line_arguments_group group = testing::make_group(stream, std::move(name));
  command_line_argument first;
  first.switch_ = "--alpha";
  // The trailing blank makes this differ from the second option's "-a" as raw text. It is kept in
  // the messages, whose first line ends in "-a " with the blank.
  first.abbreviation = "-a ";
  command_line_argument second;
  second.switch_ = "--beta";
  second.abbreviation = "-a";
  // `emplace` creates the list inside the optional and copies both options into it, so later
  // changes to `first` or `second` would not reach the group.
  group.options.emplace({first, second});
  // The count is a field apart from the list and is not derived from it, so it is set by hand to
  // match the two options.
  group.option_count = 2;
  return group;
}

TEST(GroupMessages, DuplicateSwitchAndExclusiveGroups) {
  struct Case {
    std::string group_name;
    std::int32_t code;
    std::string prefix;
    std::string expected;
  };
  // Code 23 writes three lines and repeats the prefix on each. "pre:  CLA(1)" has two blanks
  // because one ends the prefix and one starts the line. A group name made of blanks drops the
  // whole 'group (command) name: ...' part, leaving no gap before "consistency error". Switches
  // are listed as stored, with one blank between the two.
  const Case cases[] = {
      {"test", 23, "",
       "prog: error: group (command) name: \"test\" consistency error: \"1-th\" option has the "
       "same switch or abbreviated switch of \"2-th\" option:\n"
       " CLA(1) switches = --alpha -a \n"
       " CLA(2) switches = --beta -a"},
      {"test", 23, "pre: ",
       "pre: prog: error: group (command) name: \"test\" consistency error: \"1-th\" option has "
       "the same switch or abbreviated switch of \"2-th\" option:\n"
       "pre:  CLA(1) switches = --alpha -a \n"
       "pre:  CLA(2) switches = --beta -a"},
      {"  ", 23, "",
       "prog: error: consistency error: \"1-th\" option has the same switch or abbreviated "
       "switch of \"2-th\" option:\n"
       " CLA(1) switches = --alpha -a \n"
       " CLA(2) switches = --beta -a"},
      {"test", 24, "",
       "prog: error: the group \"test\" and \"other\" are mutually exclusive, but both have been "
       "called!"},
      {"test", 24, "pre: ",
       "pre: prog: error: the group \"test\" and \"other\" are mutually exclusive, but both have "
       "been called!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " '" + c.prefix + "' '" + c.group_name + "'");
    std::ostringstream stream;
    command_line_arguments_group group = clashing_group(stream, c.group_name);
    // The name of the other group is read from this field by code 24; code 23 does not use it.
    group.exclusions = "other";
    if (c.code == 24) {
      // This route picks code 24 by itself, so the check of the code below tests that choice as
      // well.
      group.raise_exclusive_groups(c.prefix);
    } else {
      // The two places count from 1: 1 is the option with --alpha and 2 the one with --beta.
      group.group_error_message(c.code, c.prefix, 1, 2);
    }
    EXPECT_EQ(group.error_code, c.code);
    EXPECT_EQ(group.error_message, c.expected);
    // As with options, the line breaks are added on the stream and are not part of the stored
    // message.
    EXPECT_EQ(stream.str(), c.expected + "\n\n");
  }
}

TEST(GroupMessages, CodeZeroKeepsTheMessageAndIndicesOutsideReadNothing) {
  std::ostringstream stream;
  command_line_arguments_group group = clashing_group(stream, "test");
  group.error_message = "old";
  group.group_error_message(0, "pre: ");
  EXPECT_EQ(group.error_message, "old");
  EXPECT_EQ(stream.str(), "");
  // The group holds two options, so place 9 is outside the list. The message is still built, with
  // empty texts for both switches: the two blanks after "=" are the one that follows the sign and
  // the one that separates the switches.
  group.group_error_message(23, "", 1, 9);
  EXPECT_NE(group.error_message->find(" CLA(9) switches =  "), std::string::npos);
}

}  // namespace
}  // namespace korva::cli
