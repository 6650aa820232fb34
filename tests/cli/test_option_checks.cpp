// The option record: the consistency chain and its precedence, the
// required-given check, default sanitising, assignment and release.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/cli/option_definition.h"

namespace korva::cli {
namespace {

using testing::define_option;
using testing::option_definition;

// Number of messages written on an error stream.
int messages_in(const std::string& stream) {
  int count = 0;
  // Searching on from `at + 1` steps past the marker just found, so the loop moves forward until
  // `find` returns `npos`. An empty stream gives 0, and "prog: error: x" followed by "prog: error:
  // y" gives 2.
  for (std::size_t at = stream.find(": error:"); at != std::string::npos;
       at = stream.find(": error:", at + 1)) {
    ++count;
  }
  return count;
}

// `code` is the error code expected once the chain has run; 0 means that the definition passes and
// that no message may be written.
struct ChainCase {
  const char* name;
  option_definition definition;
  std::int32_t code;
};

TEST(OptionChecks, ChainRaisesTheFirstFailingCodeOnly) {
  // Many rows break more than one rule, and the expected code tells which rule is met first. The
  // positional with an envvar also lacks a default (1) and a place (5), yet 16 comes out; the
  // misspelt action has no default either and gives 22. Reordering checks in the chain therefore
  // changes the codes here. Blanks matter too: " store" passes as an action and blank exclusions
  // count as none, while an empty but set nargs still makes the option a list (18).
  const ChainCase cases[] = {
      {"optional without default", {.switch_text = "--a"}, 1},
      {"optional flag without default", {.switch_text = "--a", .action = "store_true"}, 1},
      {"required excludes", {.switch_text = "--a", .required = true, .exclusions = "-b"}, 2},
      {"positional excludes",
       {.positional = true, .position = 1, .default_value = "x", .exclusions = "-b"},
       3},
      {"named without switch", {.required = true}, 4},
      {"positional at place 0", {.required = true, .positional = true}, 5},
      {"positional flag",
       {.required = true, .positional = true, .position = 1, .action = "STORE_TRUE"},
       6},
      {"positional envvar before all else", {.positional = true, .envvar = "HOME"}, 16},
      {"positional STORE* envvar", {.positional = true, .action = "store*", .envvar = "E"}, 16},
      {"envvar flag", {.switch_text = "--a", .action = "STORE_TRUE", .envvar = "E"}, 17},
      {"envvar STORE*", {.switch_text = "--a", .action = "STORE*", .envvar = "E"}, 17},
      {"envvar list", {.switch_text = "--a", .nargs = "+", .envvar = "E"}, 18},
      {"envvar empty nargs is set", {.switch_text = "--a", .nargs = "", .envvar = "E"}, 18},
      {"STORE* positional with nargs",
       {.positional = true, .position = 1, .action = "STORE*", .nargs = "2"},
       19},
      {"STORE* list", {.switch_text = "--a", .action = "STORE*", .nargs = "*"}, 20},
      {"misspelt action", {.switch_text = "--a", .action = "STORE_TRU"}, 22},
      {"lower-case store passes", {.switch_text = "--a", .action = " store", .default_value = "1"},
       0},
      {"empty default is set", {.switch_text = "--a", .default_value = ""}, 0},
      {"blank exclusions are empty", {.switch_text = "--a", .required = true, .exclusions = "  "},
       0},
      {"nargs form not examined", {.switch_text = "--a", .default_value = "", .nargs = "xyz"}, 0},
      {"required positional", {.required = true, .positional = true, .position = 2}, 0},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stream for each row limits the count below to the messages of one definition.
    std::ostringstream errors;
    command_line_argument option = define_option(c.definition, errors);
    option.check_option();
    EXPECT_EQ(option.error_code, c.code);
    // The code holds a single number, so it cannot show a chain that ran on after its first
    // failure. The count can: a second message would make it 2.
    EXPECT_EQ(messages_in(errors.str()), c.code == 0 ? 0 : 1);
  }
}

TEST(OptionChecks, StoreOptionalWithEnvvarIsTheActionStepsThirdRule) {
  // The chain meets this option's envvar first (17); the action step alone
  // reports the STORE* rule.
  std::ostringstream errors;
  command_line_argument option =
      define_option({.switch_text = "--a", .action = "STORE*", .envvar = "E"}, errors);
  // The option is optional and has no default, which the whole chain would also reject, but this
  // step does not look at defaults, so 21 is what remains in `error_code`.
  option.check_action_rules();
  EXPECT_EQ(option.error_code, 21);
}

TEST(OptionChecks, FailedCheckChangesNoOtherField) {
  std::ostringstream errors;
  command_line_argument option = define_option({.switch_text = "--a", .nargs = "2"}, errors);
  option.check_option();
  EXPECT_EQ(option.error_code, 1);
  EXPECT_EQ(option.switch_, "--a");
  EXPECT_EQ(option.nargs, "2");
  // The missing default is what raised code 1; the check reports it and does not supply one.
  EXPECT_FALSE(option.default_value.has_value());
}

TEST(OptionChecks, OneSwitchGivenSetsBoth) {
  std::ostringstream errors;
  // With one of the two switches defined, the other takes the same text. Code that reads either
  // field then finds a name, and the help entry, which shows equal switches once, prints a single
  // form.
  const command_line_argument short_only = define_option({.abbreviation = "-i"}, errors);
  EXPECT_EQ(short_only.switch_, "-i");
  EXPECT_EQ(short_only.abbreviation, "-i");
  const command_line_argument long_only = define_option({.switch_text = "--input"}, errors);
  EXPECT_EQ(long_only.switch_, "--input");
  EXPECT_EQ(long_only.abbreviation, "--input");
}

TEST(OptionChecks, RequiredGiven) {
  struct Case {
    const char* name;
    bool required;
    bool passed;
    // An empty text and `std::nullopt` differ here: the first is a default that happens to be
    // empty, the second is no default at all.
    optional_text default_value;
    bool readable;
  };
  // An option can be read when it was given, or when it is optional and has a default, even an
  // empty one. A default does not stand in for a required option: the third row has "1" and still
  // fails.
  const Case cases[] = {
      {"given", true, true, std::nullopt, true},
      {"optional with empty default", false, false, "", true},
      {"required not given, with default", true, false, "1", false},
      {"optional without default", false, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream errors;
    command_line_argument option = define_option({.switch_text = "--a"}, errors);
    // The fields are overwritten after the definition, so the check sees exactly the combination
    // in the row.
    option.required = c.required;
    option.passed = c.passed;
    option.default_value = c.default_value;
    EXPECT_EQ(option.check_required_given(), c.readable);
    // The return value and the code must agree: false comes with code 8, true leaves 0.
    EXPECT_EQ(option.error_code, c.readable ? 0 : 8);
  }
}

TEST(OptionChecks, SanitisingDefaults) {
  struct Case {
    const char* name;
    bool passed;
    optional_text nargs;
    optional_text default_value;
    optional_text expected;
  };
  // The presence of nargs decides the treatment. With it, the outer blanks go and each inner run
  // of blanks becomes one separator, so "  one   two  " turns into "one||!||two", the form that
  // the list queries split. Without it, only the outer blanks go. An option that was given keeps
  // its default as it is.
  const Case cases[] = {
      {"list default joined", false, "+", "  one   two  ", "one||!||two"},
      {"single default trimmed, inner blanks kept", false, std::nullopt, "  one   two  ",
       "one   two"},
      {"given option untouched", true, "+", "  one   two  ", "  one   two  "},
      {"unset default stays unset", false, "+", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream errors;
    command_line_argument option = define_option({.switch_text = "--a"}, errors);
    option.passed = c.passed;
    option.nargs = c.nargs;
    option.default_value = c.default_value;
    // A marker in `value` shows that sanitising works on the default and leaves the passed text
    // alone.
    option.value = "kept";
    option.sanitize_option_defaults();
    EXPECT_EQ(option.default_value, c.expected);
    EXPECT_EQ(option.value, "kept");
  }
}

TEST(OptionChecks, AssignCopiesOnlyWhatIsSet) {
  std::ostringstream errors;
  command_line_argument target =
      define_option({.switch_text = "--t", .choices = "a,b", .envvar = "T"}, errors);
  // Target and source get different codes and second helps, so a wrong copy of either field would
  // show below.
  target.error_code = 7;
  target.second_help = "target's";
  command_line_argument source = define_option(
      {.switch_text = "--s", .required = true, .position = 3, .default_value = "d"}, errors);
  source.passed = true;
  source.error_code = 9;
  source.second_help = "source's";
  // An unset envvar in the source must not erase the target's "T"; the reset makes sure that it is
  // unset.
  source.envvar.reset();
  target.assign_option(source);
  EXPECT_EQ(target.switch_, "--s");
  EXPECT_EQ(target.default_value, "d");
  EXPECT_EQ(target.choices, "a,b");  // unset in the source
  EXPECT_EQ(target.envvar, "T");
  // The source's flags and place replace those of the target, unlike the texts, which are copied
  // when set.
  EXPECT_TRUE(target.required);
  EXPECT_TRUE(target.passed);
  EXPECT_EQ(target.position, 3);
  // The error state and the second help stay with the target although the source has both: 7
  // remains, not 9.
  EXPECT_EQ(target.error_code, 7);
  EXPECT_EQ(target.second_help, "target's");
}

TEST(OptionChecks, ReleaseKeepsOnlySecondHelpAndStreams) {
  std::ostringstream errors;
  // Fields are filled with values that differ from their released state, since a field left at its
  // initial value could not show whether the release cleared it.
  command_line_argument option = define_option(
      {.switch_text = "--a", .second_help = "more", .required = true, .positional = true,
       .position = 2, .hidden = true, .default_value = "d", .nargs = "+", .choices = "c",
       .envvar = "E"},
      errors);
  option.passed = true;
  option.error_code = 4;
  option.finalize_option();
  // An optional text tests true when it holds a value, even an empty one, so this demands that the
  // texts be unset and not merely emptied.
  EXPECT_FALSE(option.switch_ || option.abbreviation || option.action || option.default_value ||
               option.nargs || option.choices || option.value || option.envvar || option.help);
  EXPECT_FALSE(option.required || option.positional || option.passed || option.hidden);
  EXPECT_EQ(option.position, 0);
  EXPECT_EQ(option.error_code, 0);
  // An option used again after its release still carries its old second help and still writes on
  // the same stream.
  EXPECT_EQ(option.second_help, "more");
  EXPECT_EQ(option.error_unit, &errors);
}

}  // namespace
}  // namespace korva::cli
