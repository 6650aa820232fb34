// The typed queries: every kind from a value and from a default, flags,
// choices, fixed and varying lists, and their errors.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/option_definition.h"

namespace korva::cli {
namespace {

using testing::define_option;
using testing::option_definition;

// An option as parsing leaves it: given with `value`, or not given.
command_line_argument parsed(option_definition d, std::ostream& errors,
                             std::optional<std::string> given = std::nullopt) {
  // Messages quote the switch, so a definition without one gets "--n", the name in the expected
  // texts. The definition is taken by value, so the caller's copy does not change.
  if (!d.switch_text) d.switch_text = "--n";
  command_line_argument option = define_option(d, errors);
  // An empty text still counts as given, which is how a flag looks after parsing: passed, with
  // nothing in `value`.
  if (given) {
    option.passed = true;
    option.value = *given;
  }
  return option;
}

// Reads the same option twice, first not given and then given. The default stays set for the
// second read, so the result also shows that a passed value wins over it.
template <class T>
void expect_scalar(const char* default_text, const char* given_text, T from_default,
                   T from_value) {
  std::ostringstream errors;
  command_line_argument option = parsed({.default_value = default_text}, errors);
  T target{};
  option.get_option_value(target);
  EXPECT_EQ(option.error_code, 0);
  EXPECT_EQ(target, from_default);
  option.passed = true;
  option.value = given_text;
  option.get_option_value(target);
  EXPECT_EQ(option.error_code, 0);
  EXPECT_EQ(target, from_value);
  EXPECT_EQ(errors.str(), "");
}

TEST(OptionValues, EveryKindFromDefaultAndFromValue) {
  // The exponent may be written with a "d": "-1d3" is -1 times 10 to the 3, or -1000.
  expect_scalar<double>(" 2.5 ", "-1d3", 2.5, -1000.0);
  expect_scalar<float>("0.5", "4", 0.5F, 4.0F);
  // Both numbers lie outside the 32-bit range, which ends at 2147483647, so a detour through a
  // narrower type would show.
  expect_scalar<std::int64_t>("9000000000", "-9000000001", 9000000000LL, -9000000001LL);
  expect_scalar<std::int32_t>("-7", " 12 ", -7, 12);
  // 300 does not fit in 8 bits, so this tells the 16-bit reading from the 8-bit one.
  expect_scalar<std::int16_t>("300", "-300", 300, -300);
  // The smallest kind is a character type in C++; the text has to be read as a number, so "-5" is
  // -5 and not the character '-'. 127 is its upper limit.
  expect_scalar<std::int8_t>("-5", "127", -5, 127);
  expect_scalar<bool>(".true.", " f", true, false);
  expect_scalar<std::string>(" a b ", "c ", " a b ", "c ");  // texts are not trimmed
}

TEST(OptionValues, StoreOptionalReadsLikeStore) {
  std::ostringstream errors;
  command_line_argument option = parsed({.action = "STORE*", .default_value = "3"}, errors);
  std::int32_t target = 0;
  option.get_option_value(target);
  EXPECT_EQ(target, 3);
}

TEST(OptionValues, RequiredNotGivenRaises8AndLeavesTheTarget) {
  std::ostringstream errors;
  // No nargs rule is broken for the two list queries, so the missing required option is the one
  // error left for them to report.
  command_line_argument option = parsed({.required = true, .nargs = "+"}, errors);
  std::int32_t scalar = 5;
  option.get_option_value(scalar);
  EXPECT_EQ(option.error_code, 8);
  EXPECT_EQ(scalar, 5);
  std::array<std::int32_t, 2> fixed = {6, 7};
  // The code is cleared between queries; otherwise the 8 of the earlier query would satisfy the
  // next check.
  option.error_code = 0;
  option.get_option_list(std::span<std::int32_t>(fixed));
  EXPECT_EQ(option.error_code, 8);
  // A fixed list belongs to the caller and keeps its elements on this error.
  EXPECT_EQ(fixed, (std::array<std::int32_t, 2>{6, 7}));
  std::vector<std::int32_t> varying = {1, 2};
  option.error_code = 0;
  option.get_option_varying_list(varying);
  EXPECT_EQ(option.error_code, 8);
  // Unlike a scalar or a fixed list, a varying list comes back empty, so old elements cannot be
  // taken for a result.
  EXPECT_TRUE(varying.empty());
  // Three queries have written on this stream; a position of 0 pins the first message and leaves
  // what follows open.
  EXPECT_EQ(errors.str().find("prog: error: named option \"--n\" is required!\n\n"), 0u);
}

TEST(OptionValues, Flags) {
  std::ostringstream errors;
  command_line_argument flag = parsed({.action = "store_true", .default_value = "F"}, errors, "");
  bool logical = false;
  flag.get_option_value(logical);
  // A given flag takes its value from the action and not from the default: `store_true` yields
  // true although the default is "F".
  EXPECT_TRUE(logical);
  std::int32_t integer = 42;
  flag.get_option_value(integer);
  // A flag has no number to give, so the target keeps 42 and no error is raised.
  EXPECT_EQ(integer, 42);
  EXPECT_EQ(flag.error_code, 0);

  command_line_argument off = parsed({.action = "store_false", .default_value = "T"}, errors, "");
  off.get_option_value(logical);
  EXPECT_FALSE(logical);

  command_line_argument not_given = parsed({.action = "store_true", .default_value = "F"}, errors);
  // The target starts as the opposite of the default, so false below proves that the default was
  // read.
  logical = true;
  not_given.get_option_value(logical);
  EXPECT_FALSE(logical);
  EXPECT_EQ(errors.str(), "");

  // The default of a flag that was not given goes through the logical reading, so an unreadable
  // word is found when the option is queried: code 10.
  command_line_argument word = parsed({.action = "store_true", .default_value = "yes"}, errors);
  word.get_option_value(logical);
  EXPECT_EQ(word.error_code, 10);
  EXPECT_EQ(errors.str(), "prog: error: cannot convert \"yes\" of option \"--n\" to logical type!\n\n");
}

TEST(OptionValues, LogicalReadingRule) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  };
  // Leading blanks and one point are skipped, then the next letter decides: T or F in either case.
  // What follows is ignored, so "t,x" is true and "fx" false. Nothing after the point, an empty
  // text, a digit or another letter fails.
  const Case cases[] = {{"T", true, true},        {"  .t", true, true},  {".False.", true, false},
                        {"fx", true, false},      {"t,x", true, true},   {"yes", false, false},
                        {"", false, false},       {"   ", false, false}, {".", false, false},
                        {"1", false, false}};
  for (const Case& c : cases) {
    // Starting from the opposite value catches a reading that reports success without writing its
    // result.
    bool value = !c.value;
    const int status = read_logical(c.text, value);
    EXPECT_EQ(status == 0, c.ok) << '"' << c.text << '"';
    // After a failed reading the target is not examined, so callers must go by the status, where 0
    // means success.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

TEST(OptionValues, Choices) {
  const std::string chosen_in = "prog: error: value of named option \"--n\" must be chosen in: ";
  {
    std::ostringstream errors;
    // A default has to be among the choices too; "2" is, so the first query passes.
    command_line_argument option = parsed({.default_value = "2", .choices = "1,2,3"}, errors);
    std::int32_t target = 0;
    option.get_option_value(target);
    EXPECT_EQ(option.error_code, 0);
    option.passed = true;
    option.value = "4";
    option.get_option_value(target);
    EXPECT_EQ(option.error_code, 7);
    // Integers are quoted with their sign, so 4 shows as "+4".
    EXPECT_EQ(errors.str(), chosen_in + "(1,2,3) but \"+4\" has been passed!\n\n");
    bool logical = false;
    option.error_code = 0;
    // The type of the value alone raises code 11: a logical cannot be compared with choices,
    // whatever it holds.
    option.check_choices(logical);
    EXPECT_EQ(option.error_code, 11);
  }
  {
    // A blank after a comma belongs to the text choice; numbers still match.
    std::ostringstream errors;
    // The default "x" is not a choice, but that does not matter here: `check_choices` judges the
    // value it is handed and not the stored one.
    command_line_argument option = parsed({.default_value = "x", .choices = "a, b"}, errors);
    option.check_choices(std::string(" b"));
    EXPECT_EQ(option.error_code, 0);
    // Cut at the comma, the choices are "a" and " b", and "b " equals neither. The message drops
    // the trailing blank and therefore quotes "b".
    option.check_choices(std::string("b "));
    EXPECT_EQ(option.error_code, 7);
    EXPECT_EQ(errors.str(), chosen_in + "(a, b) but \"b\" has been passed!\n\n");
    option.choices = "1, 2";
    option.error_code = 0;
    // The piece " 2" is converted before it is compared, so its blank plays no part.
    option.check_choices(std::int16_t{2});
    EXPECT_EQ(option.error_code, 0);
  }
  {
    // A piece that does not convert never matches, even as the value it gives back.
    std::ostringstream errors;
    command_line_argument option = parsed({.default_value = "0", .choices = "1,x"}, errors);
    std::int32_t target = 9;
    ::testing::internal::CaptureStderr();
    option.get_option_value(target);
    const std::string conversion = ::testing::internal::GetCapturedStderr();
    // The converted value is stored before the choices are checked, so the target changes from 9
    // to 0 even though the query ends in code 7. Callers must test the code before using it.
    EXPECT_EQ(target, 0);
    EXPECT_EQ(option.error_code, 7);
    EXPECT_EQ(conversion, " Error: conversion of string \"x\" to integer failed! integer(4)\n");
    EXPECT_EQ(errors.str(), chosen_in + "(1,x) but \"+0\" has been passed!\n\n");
  }
  {
    std::ostringstream errors;
    command_line_argument option = parsed({.default_value = "2", .choices = "0.5,1"}, errors);
    double target = 0.0;
    option.get_option_value(target);
    // Reals are quoted with a sign, 15 digits after the point and a three-digit exponent: +0.2
    // times 10 to the 1 is 2, which is neither 0.5 nor 1.
    EXPECT_EQ(option.error_code, 7);
    EXPECT_EQ(errors.str(),
              chosen_in + "(0.5,1) but \"+0.200000000000000E+001\" has been passed!\n\n");
  }
}

TEST(OptionValues, VaryingLists) {
  std::ostringstream errors;
  // The separator that ends the value does not open a fourth, empty item, so three numbers come
  // out.
  command_line_argument given = parsed({.default_value = "", .nargs = "+"}, errors, "1||!||2||!||3||!||");
  std::vector<std::int32_t> integers;
  given.get_option_varying_list(integers);
  EXPECT_EQ(integers, (std::vector<std::int32_t>{1, 2, 3}));

  command_line_argument defaulted = parsed({.default_value = " 4   5 ", .nargs = "+"}, errors);
  // This step has to come before the query: it turns " 4   5 " into "4||!||5", the separated form
  // that the list query takes apart.
  defaulted.sanitize_option_defaults();
  defaulted.get_option_varying_list(integers);
  // The list held three elements from the query above; it is replaced and not extended.
  EXPECT_EQ(integers, (std::vector<std::int32_t>{4, 5}));

  std::vector<double> reals;
  parsed({.default_value = "", .nargs = "*"}, errors, "0.5||!||-2||!||")
      .get_option_varying_list(reals);
  EXPECT_EQ(reals, (std::vector<double>{0.5, -2.0}));

  std::vector<bool> logicals;
  parsed({.default_value = "", .nargs = "*"}, errors, "T||!||.f.||!||").get_option_varying_list(logicals);
  EXPECT_EQ(logicals, (std::vector<bool>{true, false}));

  std::vector<std::string> texts;
  // Here no separator ends the value, and the last item is still read. Items are trimmed at both
  // ends.
  parsed({.default_value = "", .nargs = "*"}, errors, " a ||!|| b").get_option_varying_list(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));

  std::vector<std::int8_t> small;
  // The two limits of the 8-bit range, to show that neither overflows on the way.
  parsed({.default_value = "", .nargs = "*"}, errors, "-128||!||127").get_option_varying_list(small);
  EXPECT_EQ(small, (std::vector<std::int8_t>{-128, 127}));
  EXPECT_EQ(errors.str(), "");
}

TEST(OptionValues, VaryingListErrors) {
  {
    std::ostringstream errors;
    // "+" demands at least one item, so a switch given with nothing after it is an error (13). The
    // next block gives the same empty value with "*", where an empty list is a valid result.
    command_line_argument option = parsed({.default_value = "", .nargs = "+"}, errors, "");
    std::vector<std::int64_t> list = {1};
    option.get_option_varying_list(list);
    EXPECT_EQ(option.error_code, 13);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(errors.str(),
              "prog: error: named option \"--n\" requires at least 1 argument but no one remains!\n\n");
  }
  {
    std::ostringstream errors;
    command_line_argument option = parsed({.default_value = "", .nargs = "*"}, errors, "");
    std::vector<float> list = {1.0F};
    option.get_option_varying_list(list);
    EXPECT_EQ(option.error_code, 0);
    EXPECT_TRUE(list.empty());
  }
  {
    std::ostringstream errors;
    // The bad piece stands between two good ones, to show what becomes of the list around it.
    command_line_argument option =
        parsed({.default_value = "", .nargs = "*"}, errors, "1||!||x||!||3||!||");
    std::vector<std::int32_t> list;
    ::testing::internal::CaptureStderr();
    option.get_option_varying_list(list, "pre:");
    const std::string conversion = ::testing::internal::GetCapturedStderr();
    // The list keeps a place for each of the three pieces despite the failure. What the places
    // after the first hold is not pinned down, so a caller must not use them once `error_code` is
    // set.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], 1);
    EXPECT_NE(option.error_code, 0);
    // A conversion complaint adds its own blank after the prefix, hence "pre:" without one in the
    // call, while option messages take the prefix as it is.
    EXPECT_EQ(conversion, "pre: Error: conversion of string \"x\" to integer failed! integer(4)\n");
    EXPECT_EQ(errors.str(), "");
  }
  {
    std::ostringstream errors;
    // Without nargs the option holds a single value. A list query on it is refused with code 12,
    // even though its default could be converted.
    command_line_argument option = parsed({.default_value = "1"}, errors);
    std::vector<std::int32_t> list = {1};
    option.get_option_varying_list(list);
    EXPECT_EQ(option.error_code, 12);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(errors.str(),
              "prog: error: named option \"--n\" has not \"nargs\" value but an array has been "
              "passed to \"get\" method!\n\n");
  }
  {
    std::ostringstream errors;
    std::vector<bool> list;
    command_line_argument option =
        parsed({.default_value = "", .nargs = "*"}, errors, "T||!||x||!||");
    option.get_option_varying_list(list);
    EXPECT_EQ(option.error_code, 10);
    // An unreadable logical is an option message with code 10 on the option's own stream, unlike a
    // bad number, which is reported on standard error.
    EXPECT_EQ(errors.str(), "prog: error: cannot convert \"x\" of option \"--n\" to logical type!\n\n");
  }
}

TEST(OptionValues, FixedLists) {
  std::ostringstream errors;
  // Values beyond the list's end are dropped; elements beyond the values kept.
  command_line_argument three = parsed({.default_value = "", .nargs = "+"}, errors, "1||!||2||!||3||!||");
  std::array<std::int16_t, 2> short_list = {0, 0};
  three.get_option_list(std::span<std::int16_t>(short_list));
  EXPECT_EQ(short_list, (std::array<std::int16_t, 2>{1, 2}));
  EXPECT_EQ(three.error_code, 0);
  std::array<std::int16_t, 4> long_list = {9, 9, 9, 9};
  three.get_option_list(std::span<std::int16_t>(long_list));
  // Three values reach a list of four, so the last element keeps its 9. No count is handed back,
  // so a caller that needs to know which elements were filled has to preset them.
  EXPECT_EQ(long_list, (std::array<std::int16_t, 4>{1, 2, 3, 9}));

  // A fixed text list keeps leading blanks.
  std::array<std::string, 2> texts;
  parsed({.default_value = "", .nargs = "*"}, errors, " a||!||b ||!||")
      .get_option_list(std::span<std::string>(texts));
  EXPECT_EQ(texts, (std::array<std::string, 2>{" a", "b"}));

  // The first bad value stops the list; the earlier elements stay.
  command_line_argument chosen =
      parsed({.default_value = "", .nargs = "*", .choices = "1,2,3"}, errors, "1||!||4||!||2||!||");
  std::array<std::int32_t, 3> integers = {0, 0, 0};
  chosen.get_option_list(std::span<std::int32_t>(integers));
  EXPECT_EQ(chosen.error_code, 7);
  // The rejected 4 is stored before its check and stays in the list; the 2 after it is not read,
  // so the third element is still 0.
  EXPECT_EQ(integers, (std::array<std::int32_t, 3>{1, 4, 0}));
  EXPECT_EQ(errors.str(),
            "prog: error: value of named option \"--n\" must be chosen in: (1,2,3) but \"+4\" has "
            "been passed!\n\n");

  // This option comes after the comparison of the stream, because its query writes a message of
  // its own.
  command_line_argument single = parsed({.default_value = "1"}, errors);
  single.get_option_list(std::span<std::int32_t>(integers));
  EXPECT_EQ(single.error_code, 12);
}

TEST(OptionValues, FlagLists) {
  std::ostringstream errors;
  // An array is used because a `std::vector<bool>` packs its elements as bits and cannot be viewed
  // through a `std::span<bool>`.
  std::array<bool, 3> list = {false, false, false};
  parsed({.action = "store_true", .default_value = "F", .nargs = "3"}, errors, "")
      .get_option_list(std::span<bool>(list));
  // A given flag has no values to split, so the action fills the whole list.
  EXPECT_EQ(list, (std::array<bool, 3>{true, true, true}));

  // The preset is the inverse of the expected result, so an element that was skipped would show.
  list = {false, true, false};
  parsed({.action = "store_true", .default_value = "T F T F", .nargs = "3"}, errors)
      .get_option_list(std::span<bool>(list));
  EXPECT_EQ(list, (std::array<bool, 3>{true, false, true}));  // the fourth piece is dropped

  // A sanitised default is one piece at single blanks: only its first item counts.
  command_line_argument joined =
      parsed({.action = "store_false", .default_value = "F  F", .nargs = "2"}, errors);
  // Sanitising makes "F||!||F" of the default. The flag list splits at blanks, finds one piece,
  // and reads its first letter as false.
  joined.sanitize_option_defaults();
  list = {true, true, true};
  joined.get_option_list(std::span<bool>(list));
  // One piece fills one element; the other two keep their preset true.
  EXPECT_EQ(list, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(errors.str(), "");

  command_line_argument word =
      parsed({.action = "store_true", .default_value = "T yes", .nargs = "2"}, errors);
  // The first piece reads as true and the second, "yes", fails, so the message quotes that piece
  // and not the whole default.
  word.get_option_list(std::span<bool>(list));
  EXPECT_EQ(word.error_code, 10);
  EXPECT_EQ(errors.str(), "prog: error: cannot convert \"yes\" of option \"--n\" to logical type!\n\n");
}

}  // namespace
}  // namespace korva::cli
