// Number and text conversions of the parser.  Expected texts are worked by
// hand: decimal digits from the exact binary values, bit patterns from the
// IEEE 754 and two's complement layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/conversions.h"
#include "engine/foundation/fixed_text.h"

namespace korva::cli {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const optional_switch kAbsent{};
const optional_switch kTrue{true};
const optional_switch kFalse{false};

struct TextCase {
  const char* name;
  std::function<std::string()> convert;
  std::string expected;  // blank-padded to `width` before comparing
  std::size_t width;
};

void expect_texts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.convert(), padded(c.expected, c.width));
  }
}

TEST(PlainForm, Reals) {
  expect_texts({
      {"1.0", [] { return real64_to_text(1.0); }, "+0.100000000000000E+001", 23},
      {"0.0", [] { return real64_to_text(0.0); }, " 0.000000000000000E+000", 23},
      {"-0.0 is zero", [] { return real64_to_text(-0.0); }, " 0.000000000000000E+000", 23},
      {"-2.5", [] { return real64_to_text(-2.5); }, "-0.250000000000000E+001", 23},
      {"0.1 (binary 0.1000000000000000055)", [] { return real64_to_text(0.1); },
       "+0.100000000000000E+000", 23},
      {"2/3 rounds up", [] { return real64_to_text(2.0 / 3.0); }, "+0.666666666666667E+000", 23},
      {"largest below 1 carries into the exponent",
       [] { return real64_to_text(std::nextafter(1.0, 0.0)); }, "+0.100000000000000E+001", 23},
      {"largest double", [] { return real64_to_text(std::numeric_limits<double>::max()); },
       "+0.179769313486232E+309", 23},
      {"smallest subnormal (4.9406564584124654E-324)",
       [] { return real64_to_text(std::numeric_limits<double>::denorm_min()); },
       "+0.494065645841247E-323", 23},
      {"realx is the 8-byte real", [] { return realx_to_text(-2.5); }, "-0.250000000000000E+001", 23},
      {"real32 1.0", [] { return real32_to_text(1.0F); }, "+0.100000E+01", 13},
      {"real32 0.1 (binary 0.100000001490116)", [] { return real32_to_text(0.1F); },
       "+0.100000E+00", 13},
      {"real32 largest", [] { return real32_to_text(std::numeric_limits<float>::max()); },
       "+0.340282E+39", 13},
      {"real32 smallest subnormal (1.40129846E-45)",
       [] { return real32_to_text(std::numeric_limits<float>::denorm_min()); }, "+0.140130E-44",
       13},
      {"drop_sign present but false", [] { return real64_to_text(1.0, kFalse); },
       "0.100000000000000E+001", 23},
      {"drop_sign loses the minus", [] { return real64_to_text(-2.5, kTrue); },
       "0.250000000000000E+001", 23},
      {"drop_sign on zero", [] { return real64_to_text(0.0, kTrue); }, "0.000000000000000E+000", 23},
      {"compact 1.0", [] { return real64_to_text(1.0, kAbsent, kTrue); }, "+0.1E+1", 23},
      {"compact 0.0", [] { return real64_to_text(0.0, kAbsent, kTrue); }, "0.0E+0", 23},
      {"compact 123.456", [] { return real64_to_text(123.456, kAbsent, kTrue); }, "+0.123456E+3", 23},
      {"compact 0.00125", [] { return real64_to_text(0.00125, kAbsent, kTrue); }, "+0.125E-2", 23},
      {"compact 1.0E300", [] { return real64_to_text(1.0E300, kAbsent, kTrue); }, "+0.1E+301", 23},
      {"compact real32 1.0", [] { return real32_to_text(1.0F, kAbsent, kTrue); }, "+0.1E+1", 13},
      {"drop_sign and compact", [] { return real64_to_text(-2.5, kTrue, kTrue); }, "0.25E+1", 23},
      {"compact present and false", [] { return real64_to_text(1.0, kAbsent, kFalse); },
       "+0.100000000000000E+001", 23},
      {"+Infinity", [] { return real64_to_text(kInf); }, "+Infinity", 23},
      {"-Infinity", [] { return real64_to_text(-kInf); }, "-Infinity", 23},
      {"NaN", [] { return real64_to_text(kNaN); }, " NaN", 23},
      {"Infinity without sign, compacted", [] { return real64_to_text(-kInf, kTrue, kTrue); },
       "Infinity", 23},
      {"real32 NaN, drop_sign", [] { return real32_to_text(std::nanf(""), kTrue); }, "NaN", 13},
  });
}

TEST(CompactForm, InPlaceOnAnyText) {
  struct Case {
    std::string text, expected;  // expected before padding to the text's length
  };
  const std::vector<Case> cases = {
      {"-0.123456789012346E-005", "-0.123456789012346E-5"},
      {"+0.500000E+00", "+0.5E+0"},
      {" 0.000000000000000E+000", "0.0E+0"},
      {"0.1000-05", "0.1-5"},  // sign as exponent separator
      {"  1.2500", "1.25"},    // no exponent: trailing zeros only
      {"1.000", "1.0"},
      {"2.5d+010", "2.5d+10"},
      // Without a point no zero is a decimal: 100E+5 must keep its value.
      {"100E+5", "100E+5"},
      {"   ", "   "},
      {"", ""},
      {"abc", "abc"},
      {"1.5e", "1.5e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    std::string text = c.text;
    compact_real_text(text);
    EXPECT_EQ(text, padded(c.expected, c.text.size()));
  }
}

TEST(PlainForm, IntegersAndLogicals) {
  expect_texts({
      {"0", [] { return int32_to_text(0); }, "+0", 11},
      {"-7", [] { return int32_to_text(-7); }, "-7", 11},
      {"2147483647", [] { return int32_to_text(2147483647); }, "+2147483647", 11},
      {"0 drop_sign", [] { return int32_to_text(0, kFalse); }, "0", 11},
      {"-7 drop_sign", [] { return int32_to_text(-7, kTrue); }, "7", 11},
      {"2147483647 drop_sign", [] { return int32_to_text(2147483647, kTrue); }, "2147483647", 11},
      {"int8 -128", [] { return int8_to_text(-128); }, "-128", 4},
      {"int8 127", [] { return int8_to_text(127); }, "+127", 4},
      {"int16 -32768", [] { return int16_to_text(-32768); }, "-32768", 6},
      {"int64 lowest", [] { return int64_to_text(std::numeric_limits<std::int64_t>::min()); },
       "-9223372036854775808", 20},
      {"int64 5", [] { return int64_to_text(5); }, "+5", 20},
      {"logical true", [] { return logical_to_text(true); }, "T", 1},
      {"logical false", [] { return logical_to_text(false); }, "F", 1},
  });
}

TEST(ZeroPaddedForm, DigitsOfTheMagnitude) {
  expect_texts({
      {"42", [] { return int32_to_zero_padded_text(42); }, "0000000042", 11},
      {"42 with 4", [] { return int32_to_zero_padded_text(42, 4); }, "0042", 11},
      {"2024 with 2", [] { return int32_to_zero_padded_text(2024, 2); }, "24", 11},
      {"-42 loses its sign", [] { return int32_to_zero_padded_text(-42); }, "0000000042", 11},
      {"digit_count 0", [] { return int32_to_zero_padded_text(42, 0); }, "", 11},
      {"digit_count -3", [] { return int32_to_zero_padded_text(42, -3); }, "", 11},
      {"digit_count above N is N", [] { return int32_to_zero_padded_text(42, 11); }, "0000000042", 11},
      {"int64 7", [] { return int64_to_zero_padded_text(7); }, "0000000000000000007", 20},
      {"int64 lowest", [] { return int64_to_zero_padded_text(std::numeric_limits<std::int64_t>::min()); },
       "9223372036854775808", 20},
      {"int16 -32768", [] { return int16_to_zero_padded_text(-32768); }, "32768", 6},
      {"int8 -128 with 2", [] { return int8_to_zero_padded_text(-128, 2); }, "28", 4},
      {"int8 5", [] { return int8_to_zero_padded_text(5); }, "005", 4},
  });
}

// Conversion of one text with the standard error stream captured.
template <typename Number>
struct Read {
  Number value;
  std::int32_t status;
  std::string line;
};

template <typename Convert>
auto read_with(Convert convert) {
  std::int32_t status = -12345;
  ::testing::internal::CaptureStderr();
  const auto value = convert(&status);
  std::string line = ::testing::internal::GetCapturedStderr();
  return Read<std::remove_cv_t<decltype(value)>>{value, status, line};
}

enum class Outcome { read, no_value, failed };

void expect_outcome(std::int32_t status, Outcome outcome) {
  switch (outcome) {
    case Outcome::read:
      EXPECT_EQ(status, 0);
      break;
    case Outcome::no_value:
      EXPECT_LT(status, 0);
      break;
    case Outcome::failed:
      EXPECT_GT(status, 27) << "never one of the parser's numbered codes";
      break;
  }
}

std::string failure_line(const std::string& prefix, const std::string& text, bool real, int bytes) {
  return prefix + " Error: conversion of string \"" + text + "\" to " +
         (real ? "real failed! real(" : "integer failed! integer(") + std::to_string(bytes) + ")\n";
}

TEST(TextToNumber, Integers) {
  struct Case {
    std::string text;
    Outcome outcome;
    std::int64_t value;
    int kind;  // bytes
  };
  const std::vector<Case> cases = {
      {"12", Outcome::read, 12, 4},
      {"  -3 rest", Outcome::read, -3, 4},
      {"7,8", Outcome::read, 7, 4},
      {"5/", Outcome::read, 5, 4},
      {"+5", Outcome::read, 5, 4},
      {"-0", Outcome::read, 0, 4},
      {"-2147483648", Outcome::read, -2147483648LL, 4},
      {"2147483648", Outcome::failed, 0, 4},
      {"1.5", Outcome::failed, 0, 4},
      {"", Outcome::no_value, 0, 4},
      {"   ", Outcome::no_value, 0, 4},
      {"abc", Outcome::failed, 0, 4},
      {"12abc", Outcome::failed, 0, 4},
      {"0x10", Outcome::failed, 0, 4},
      {"3*4", Outcome::failed, 0, 4},  // a repeat count
      {",5", Outcome::failed, 0, 4},   // an empty value before the comma
      {"-", Outcome::failed, 0, 4},
      {"1e3", Outcome::failed, 0, 4},
      {"\t5", Outcome::failed, 0, 4},  // a tab is not a blank
      {"128", Outcome::failed, 0, 1},
      {"-128", Outcome::read, -128, 1},
      {"-32769", Outcome::failed, 0, 2},
      {"32767", Outcome::read, 32767, 2},
      {"-9223372036854775808", Outcome::read, std::numeric_limits<std::int64_t>::min(), 8},
      {"9223372036854775808", Outcome::failed, 0, 8},
      {"00000000000000000000000042", Outcome::read, 42, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' as a " + std::to_string(c.kind) + "-byte integer");
    Read<std::int64_t> r{};
    switch (c.kind) {
      case 8: r = read_with([&](std::int32_t* s) { return text_to_int64(c.text, "", s); }); break;
      case 4: {
        const auto q = read_with([&](std::int32_t* s) { return text_to_int32(c.text, "", s); });
        r = {q.value, q.status, q.line};
        break;
      }
      case 2: {
        const auto q = read_with([&](std::int32_t* s) { return text_to_int16(c.text, "", s); });
        r = {q.value, q.status, q.line};
        break;
      }
      default: {
        const auto q = read_with([&](std::int32_t* s) { return text_to_int8(c.text, "", s); });
        r = {q.value, q.status, q.line};
      }
    }
    expect_outcome(r.status, c.outcome);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.line, c.outcome == Outcome::read ? "" : failure_line("", c.text, false, c.kind));
  }
}

TEST(TextToNumber, Reals) {
  struct Case {
    std::string text;
    Outcome outcome;
    double value;
  };
  const std::vector<Case> cases = {
      {"2", Outcome::read, 2.0},
      {"1d3", Outcome::read, 1000.0},
      {"1.5E-2", Outcome::read, 0.015},
      {"-.5", Outcome::read, -0.5},
      {"5.", Outcome::read, 5.0},
      {"+2.5D+1 x", Outcome::read, 25.0},
      {"3e0,", Outcome::read, 3.0},
      {"1e308", Outcome::read, 1e308},
      {"1e400", Outcome::failed, 0.0},
      {"1e-400", Outcome::failed, 0.0},  // below the smallest subnormal
      {"inf", Outcome::failed, 0.0},
      {"nan", Outcome::failed, 0.0},
      {"Infinity", Outcome::failed, 0.0},
      {"0x10", Outcome::failed, 0.0},
      {"2*1.5", Outcome::failed, 0.0},
      {"1.0+3", Outcome::failed, 0.0},  // an exponent without its letter
      {"1e", Outcome::failed, 0.0},
      {"1e+", Outcome::failed, 0.0},
      {".", Outcome::failed, 0.0},
      {"1.2.3", Outcome::failed, 0.0},
      {"e5", Outcome::failed, 0.0},
      {"", Outcome::no_value, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' as a real64");
    const auto r = read_with([&](std::int32_t* s) { return text_to_real64(c.text, "", s); });
    expect_outcome(r.status, c.outcome);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.line, c.outcome == Outcome::read ? "" : failure_line("", c.text, true, 8));
  }
}

TEST(TextToNumber, Real32ReadsItsOwnKind) {
  const auto tenth = read_with([](std::int32_t* s) { return text_to_real32("0.1", "", s); });
  EXPECT_EQ(tenth.status, 0);
  EXPECT_EQ(tenth.value, 0.1F);  // rounded once to the 4-byte real
  const auto big = read_with([](std::int32_t* s) { return text_to_real32("1e39", "", s); });
  expect_outcome(big.status, Outcome::failed);
  EXPECT_EQ(big.value, 0.0F);
  EXPECT_EQ(big.line, failure_line("", "1e39", true, 4));
}

TEST(TextToNumber, MessageLineWithPrefixAndKindDigit) {
  struct Case {
    std::function<void()> convert;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[] { text_to_real64("abc", "opt:"); }, failure_line("opt:", "abc", true, 8)},
      {[] { text_to_realx("abc", "opt:"); }, failure_line("opt:", "abc", true, 8)},
      {[] { text_to_real32("abc", "opt:"); }, failure_line("opt:", "abc", true, 4)},
      {[] { text_to_int64("1.5"); }, failure_line("", "1.5", false, 8)},
      {[] { text_to_int32("1.5"); }, failure_line("", "1.5", false, 4)},
      {[] { text_to_int16("1.5"); }, failure_line("", "1.5", false, 2)},
      {[] { text_to_int8("1.5"); }, failure_line("", "1.5", false, 1)},
      {[] { text_to_int32(""); }, failure_line("", "", false, 4)},
      {[] { text_to_int32(" 1.5  "); }, failure_line("", " 1.5  ", false, 4)},  // as passed
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    ::testing::internal::CaptureStderr();
    cases[k].convert();  // no status asked for: the line is written all the same
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), cases[k].line);
  }
}

TEST(TextToNumber, OverloadSetSelectsByKind) {
  std::int32_t status = -1;
  EXPECT_EQ(text_to_number("7", std::int8_t{}, "", &status), std::int8_t{7});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text_to_number("2.5", double{}), 2.5);
  EXPECT_EQ(text_to_number("2.5", float{}), 2.5F);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(text_to_number("40000", std::int16_t{}, "p", &status), std::int16_t{0});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), failure_line("p", "40000", false, 2));
  EXPECT_EQ(status, kConversionOutOfRange);
}

TEST(FormattedForm, Integers) {
  expect_texts({
      {"(I5) 42", [] { return int32_to_text_formatted("(I5)", 42); }, "   42", 11},
      {"(I5.3) 7", [] { return int32_to_text_formatted("(I5.3)", 7); }, "  007", 11},
      {"(I3) -42", [] { return int32_to_text_formatted("(I3)", -42); }, "-42", 11},
      {"(I5.0) of zero is blank", [] { return int32_to_text_formatted("(I5.0)", 0); }, "     ", 11},
      {"blanks, lower case, trailing blanks", [] { return int32_to_text_formatted(" ( i 4 )  ", 9); },
       "   9", 11},
      {"no parentheses", [] { return int32_to_text_formatted("I2", 9); }, " 9", 11},
      {"(I11) fills W", [] { return int32_to_text_formatted("(I11)", -2147483647 - 1); },
       "-2147483648", 11},
      {"(B4.3) int8 5", [] { return int8_to_text_formatted("(B4.3)", 5); }, " 101", 4},
      {"(B10) 1023", [] { return int32_to_text_formatted("(B10)", 1023); }, "1111111111", 11},
      {"(B16) int64 65535", [] { return int64_to_text_formatted("(B16)", 65535); },
       "1111111111111111", 20},
      {"(B6) int16 -32768 does not fit", [] { return int16_to_text_formatted("(B6)", -32768); },
       "******", 6},
      {"(I2) -42 does not fit", [] { return int32_to_text_formatted("(I2)", -42); }, "**", 11},
      {"(I3) 12345 does not fit", [] { return int32_to_text_formatted("(I3)", 12345); }, "***", 11},
      {"(B3) int64 9 needs four digits", [] { return int64_to_text_formatted("(B3)", 9); }, "***", 20},
      {"(I5.6) m above w", [] { return int32_to_text_formatted("(I5.6)", 1); }, "***********", 11},
      {"(I12) wider than W", [] { return int32_to_text_formatted("(I12)", 1); }, "***********", 11},
      {"(F5.2) on an integer", [] { return int32_to_text_formatted("(F5.2)", 1); }, "***********", 11},
      {"(I0)", [] { return int32_to_text_formatted("(I0)", 1); }, "***********", 11},
      {"(I5", [] { return int32_to_text_formatted("(I5", 1); }, "***********", 11},
      {"(I5,I5)", [] { return int32_to_text_formatted("(I5,I5)", 1); }, "***********", 11},
      {"empty", [] { return int8_to_text_formatted("", 1); }, "****", 4},
  });
}

TEST(FormattedForm, Reals) {
  const std::string stars23(23, '*');
  expect_texts({
      {"(F10.3) pi", [] { return real64_to_text_formatted("(F10.3)", 3.14159); }, "     3.142", 23},
      {"(F6.3) real32 0.1", [] { return real32_to_text_formatted("(F6.3)", 0.1F); }, " 0.100", 13},
      {"(F4.2) 12.5 does not fit", [] { return real64_to_text_formatted("(F4.2)", 12.5); }, "****", 23},
      {"(F5.2) 1234.5 does not fit", [] { return real64_to_text_formatted("(F5.2)", 1234.5); }, "*****",
       23},
      {"(F2.1) real32 NaN does not fit", [] { return real32_to_text_formatted("(F2.1)", std::numeric_limits<float>::quiet_NaN()); }, "**",
       13},
      {"(E6.2) 12 does not fit", [] { return real64_to_text_formatted("(E6.2)", 12.0); }, "******", 23},
      {"(E12.4) 1234.56", [] { return real64_to_text_formatted("(E12.4)", 1234.56); }, "  0.1235E+04",
       23},
      {"(E15.4E3) 1234.56", [] { return realx_to_text_formatted("(E15.4E3)", 1234.56); },
       "    0.1235E+004", 23},
      {"(E7.2E1) 12", [] { return real64_to_text_formatted("(E7.2E1)", 12.0); }, "0.12E+2", 23},
      {"(E8.2E1) -12", [] { return real64_to_text_formatted("(E8.2E1)", -12.0); }, "-0.12E+2", 23},
      {"(E9.2E1) 1E10 needs two exponent digits",
       [] { return real64_to_text_formatted("(E9.2E1)", 1e10); }, "*********", 23},
      {"(E10.2E2) zero", [] { return real64_to_text_formatted("(E10.2E2)", 0.0); }, "  0.00E+00",
       23},
      {"(F10.3) NaN", [] { return real64_to_text_formatted("(F10.3)", kNaN); }, "       NaN", 23},
      {"(E12.3E3) -Infinity", [] { return real64_to_text_formatted("(E12.3E3)", -kInf); },
       "   -Infinity", 23},
      {"(B5.3) real32 pattern 1", [] { return real32_to_text_formatted("(B5.3)", std::bit_cast<float>(1U)); },
       "  001", 13},
      {"(B3) real64 zero", [] { return real64_to_text_formatted("(B3)", 0.0); }, "  0", 23},
      {"(B23) 1.0 needs 62 digits", [] { return real64_to_text_formatted("(B23)", 1.0); }, stars23, 23},
      {"(I5) on a real", [] { return real64_to_text_formatted("(I5)", 1.0); }, stars23, 23},
      {"(F5) without decimals", [] { return real64_to_text_formatted("(F5)", 1.0); }, stars23, 23},
      {"(F24.3) wider than W", [] { return real64_to_text_formatted("(F24.3)", 1.0); }, stars23, 23},
      {"(G10.3) not accepted", [] { return real64_to_text_formatted("(G10.3)", 1.0); }, stars23, 23},
  });
}

TEST(ListForm, JoinsTrimmedPlainForms) {
  const std::vector<std::int32_t> ints = {1, -2, 3};
  const std::vector<std::int32_t> none;
  const std::vector<double> reals = {1.0, 0.5};
  const std::vector<std::int8_t> bytes = {-128, 0};
  const std::vector<double> zero = {0.0};
  const std::vector<float> floats = {-1.5F};
  const delimiter_texts brackets{"[", "]"};
  struct Case {
    const char* name;
    std::string text, expected;
  };
  const std::vector<Case> cases = {
      {"plain", int32_array_to_text(ints), "+1,-2,+3"},
      {"separator and drop_sign", int32_array_to_text(ints, kFalse, ";"), "1;2;3"},
      {"delimiters", int32_array_to_text(ints, kAbsent, std::nullopt, brackets), "[+1,-2,+3]"},
      {"empty list with delimiters", int32_array_to_text(none, kAbsent, std::nullopt, brackets), "[]"},
      {"empty list", int32_array_to_text(none), ""},
      {"first character of the separator", int32_array_to_text(ints, kAbsent, ";;"), "+1;-2;+3"},
      {"empty separator", int32_array_to_text(ints, kAbsent, ""), "+1-2+3"},
      {"delimiters kept whole", int32_array_to_text(ints, kTrue, " ", delimiter_texts{"( ", " )"}),
       "( 1 2 3 )"},
      {"real64 compact", real64_array_to_text(reals, kAbsent, std::nullopt, std::nullopt, kTrue),
       "+0.1E+1,+0.5E+0"},
      {"realx compact", realx_array_to_text(reals, kAbsent, std::nullopt, std::nullopt, kTrue),
       "+0.1E+1,+0.5E+0"},
      {"zero keeps its sign position", real64_array_to_text(zero), " 0.000000000000000E+000"},
      {"real32", real32_array_to_text(floats), "-0.150000E+01"},
      {"int8", int8_array_to_text(bytes), "-128,+0"},
      {"int16", int16_array_to_text(std::vector<std::int16_t>{7}), "+7"},
      {"int64", int64_array_to_text(std::vector<std::int64_t>{-1, 2}, kTrue), "1,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(BitText, StoragePatterns) {
  const std::string zeros52(52, '0');
  expect_texts({
      {"int8 5", [] { return int8_to_bit_text(5); }, "00000101", 8},
      {"int8 -1", [] { return int8_to_bit_text(-1); }, "11111111", 8},
      {"int16 lowest", [] { return int16_to_bit_text(-32768); }, "1" + std::string(15, '0'), 16},
      {"int32 -2", [] { return int32_to_bit_text(-2); }, std::string(31, '1') + "0", 32},
      {"int64 1", [] { return int64_to_bit_text(1); }, std::string(63, '0') + "1", 64},
      {"real32 1.0", [] { return real32_to_bit_text(1.0F); }, "00111111100000000000000000000000", 32},
      {"real64 -2.0", [] { return real64_to_bit_text(-2.0); }, "11" + std::string(62, '0'), 64},
      {"realx 1.0", [&] { return realx_to_bit_text(1.0); },
       std::string(64, '0') + "001111111111" + zeros52, 128},
  });
}

TEST(BitText, ReadBack) {
  EXPECT_EQ(bit_text_to_int8("00000101"), 5);
  EXPECT_EQ(bit_text_to_int8("11111111"), -1);
  EXPECT_EQ(bit_text_to_int8("00000101 and more"), 5);  // only the first 8 are read
  EXPECT_EQ(bit_text_to_int16("1000000000000000"), -32768);
  EXPECT_EQ(bit_text_to_int32(std::string(31, '1') + "0"), -2);
  EXPECT_EQ(bit_text_to_int64(std::string(63, '0') + "1"), 1);
  EXPECT_EQ(bit_text_to_real32("00111111100000000000000000000000"), 1.0F);
  EXPECT_EQ(bit_text_to_real64("11" + std::string(62, '0')), -2.0);
  EXPECT_EQ(bit_text_to_realx("11" + std::string(62, '0')), -2.0);
  // The 128-digit text of realx starts with 64 zeros: it reads back as 0.
  EXPECT_EQ(bit_text_to_realx(realx_to_bit_text(1.0)), 0.0);
  // A short text or a character other than 0 and 1 gives 0.
  EXPECT_EQ(bit_text_to_int8("0101"), 0);
  EXPECT_EQ(bit_text_to_int8(""), 0);
  EXPECT_EQ(bit_text_to_int8("0000010x"), 0);
  EXPECT_EQ(bit_text_to_int8(" 0000101"), 0);
  EXPECT_EQ(bit_text_to_real32(std::string(31, '1')), 0.0F);
}

TEST(Sizes, BitsAndBytesOfEachKind) {
  EXPECT_EQ(bit_size_of_realx(0.0), 64);
  EXPECT_EQ(bit_size_of_real64(0.0), 64);
  EXPECT_EQ(bit_size_of_real32(0.0F), 32);
  EXPECT_EQ(bit_size_of_text("abc"), 24);
  EXPECT_EQ(bit_size_of_text(""), 0);
  EXPECT_EQ(byte_size_of_text("abc"), 3);
  EXPECT_EQ(byte_size_of_realx(0.0), 8);
  EXPECT_EQ(byte_size_of_real64(0.0), 8);
  EXPECT_EQ(byte_size_of_real32(0.0F), 4);
  EXPECT_EQ(byte_size_of_int64(0), 8);
  EXPECT_EQ(byte_size_of_int32(0), 4);
  EXPECT_EQ(byte_size_of_int16(0), 2);
  EXPECT_EQ(byte_size_of_int8(0), 1);
}

}  // namespace
}  // namespace korva::cli
