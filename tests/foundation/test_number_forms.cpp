// Expected fields are worked out by hand: the decimal digits of each value
// (exact where the value is a binary fraction, otherwise far enough from a
// rounding tie that the double's representation error cannot matter),
// then sign, mantissa and exponent laid out in the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/foundation/number_forms.h"

namespace {

using korva::append_exponent;
using korva::append_fixed;
using korva::format_exponent;
using korva::format_fixed;
using korva::format_integer;
using korva::format_text;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

struct RealCase {
  double value;
  int width;
  int digits;
  std::string expected;
};

void PrintTo(const RealCase& c, std::ostream* os) {
  *os << c.value << " in " << c.width << "." << c.digits;
}

class ExponentForm : public ::testing::TestWithParam<RealCase> {};

TEST_P(ExponentForm, MatchesHandLayout) {
  const RealCase& c = GetParam();
  EXPECT_EQ(format_exponent(c.value, c.width, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentForm,
    ::testing::Values(
        // E25.12: 18 characters unsigned, 7 blanks in front.
        RealCase{0.0, 25, 12, blanks(7) + "0.000000000000E+00"},
        RealCase{-0.0, 25, 12, blanks(7) + "0.000000000000E+00"},
        RealCase{3.98426, 25, 12, blanks(7) + "0.398426000000E+01"},
        RealCase{-3.98426, 25, 12, blanks(6) + "-0.398426000000E+01"},
        RealCase{123456.789, 25, 12, blanks(7) + "0.123456789000E+06"},
        RealCase{0.000123, 25, 12, blanks(7) + "0.123000000000E-03"},
        // 0.999999999999|96 rounds up to 1.0: mantissa 0.1, exponent +01.
        RealCase{0.99999999999996, 25, 12, blanks(7) + "0.100000000000E+01"},
        RealCase{-0.99999999999996, 25, 12, blanks(6) + "-0.100000000000E+01"},
        // Exponent 99 still has the letter; 100 and -100 drop it.
        RealCase{1e98, 25, 12, blanks(7) + "0.100000000000E+99"},
        RealCase{1e99, 25, 12, blanks(7) + "0.100000000000+100"},
        RealCase{-1e99, 25, 12, blanks(6) + "-0.100000000000+100"},
        RealCase{1e-100, 25, 12, blanks(7) + "0.100000000000E-99"},
        RealCase{1e-101, 25, 12, blanks(7) + "0.100000000000-100"},
        // The carry moves the exponent from 99 into the three-digit form.
        RealCase{9.9999999999999e98, 25, 12, blanks(7) + "0.100000000000+100"},
        // Largest double 1.7976931348623157e308, smallest 4.9406564584124654e-324.
        RealCase{1.7976931348623157e308, 25, 12, blanks(7) + "0.179769313486+309"},
        RealCase{4.9406564584124654e-324, 25, 12, blanks(7) + "0.494065645841-323"},
        // E25.15: 21 characters unsigned.
        RealCase{3.98426, 25, 15, blanks(4) + "0.398426000000000E+01"},
        RealCase{-1.0 / 3.0, 25, 15, blanks(3) + "-0.333333333333333E+00"},
        RealCase{2.0 / 3.0, 25, 15, blanks(4) + "0.666666666666667E+00"},
        RealCase{0.0, 25, 15, blanks(4) + "0.000000000000000E+00"},
        // Fields too narrow, and no mantissa digits at all.
        RealCase{1.0, 9, 3, "0.100E+01"},
        RealCase{1.0, 8, 3, stars(8)},
        RealCase{-1.0, 9, 3, stars(9)},
        RealCase{1.0, 10, 0, stars(10)},
        RealCase{1.0, 0, 3, ""},
        // NaN and the infinities.
        RealCase{kNaN, 25, 12, blanks(22) + "NaN"},
        RealCase{-kNaN, 25, 12, blanks(22) + "NaN"},
        RealCase{kInf, 25, 15, blanks(17) + "Infinity"},
        RealCase{-kInf, 25, 15, blanks(16) + "-Infinity"},
        RealCase{kNaN, 2, 1, "**"},
        RealCase{-kInf, 8, 1, stars(8)}));

class FixedForm : public ::testing::TestWithParam<RealCase> {};

TEST_P(FixedForm, MatchesHandLayout) {
  const RealCase& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedForm,
    ::testing::Values(
        // F25.15
        RealCase{0.5, 25, 15, blanks(8) + "0.500000000000000"},
        RealCase{0.0, 25, 15, blanks(8) + "0.000000000000000"},
        RealCase{-0.0, 25, 15, blanks(8) + "0.000000000000000"},
        RealCase{3.98426, 25, 15, blanks(8) + "3.984260000000000"},
        RealCase{-2.25, 25, 15, blanks(7) + "-2.250000000000000"},
        // 9 digits before the point fill the field; 10 do not.
        RealCase{999999999.0, 25, 15, "999999999.000000000000000"},
        RealCase{1e9, 25, 15, stars(25)},
        RealCase{2.5e9, 25, 15, stars(25)},
        RealCase{-99999999.0, 25, 15, "-99999999.000000000000000"},
        RealCase{-1e8, 25, 15, stars(25)},
        RealCase{1e300, 25, 15, stars(25)},
        // F25.16; 0.1 is 0.1000000000000000055511151231257827... in binary.
        RealCase{0.5, 25, 16, blanks(7) + "0.5000000000000000"},
        RealCase{0.1, 25, 16, blanks(7) + "0.1000000000000000"},
        RealCase{0.1, 25, 20, blanks(3) + "0.10000000000000000555"},
        RealCase{0.0009765625, 25, 16, blanks(7) + "0.0009765625000000"},
        RealCase{-2.25, 25, 16, blanks(6) + "-2.2500000000000000"},
        // Rounding that adds a digit before the point.
        RealCase{9.999, 6, 2, " 10.00"},
        RealCase{9.999, 4, 2, "****"},
        // A negative value that rounds to zero keeps its sign.
        RealCase{-0.0001, 6, 3, "-0.000"},
        // No decimals: the point still ends the number.
        RealCase{5.0, 5, 0, "   5."},
        RealCase{0.25, 3, 0, " 0."},
        RealCase{-7.0, 3, 0, "-7."},
        RealCase{1.0, 2, 1, stars(2)},
        RealCase{1.0, 5, -1, stars(5)},
        RealCase{kNaN, 25, 15, blanks(22) + "NaN"},
        RealCase{kInf, 25, 16, blanks(17) + "Infinity"},
        RealCase{-kInf, 25, 16, blanks(16) + "-Infinity"},
        RealCase{kInf, 7, 2, stars(7)}));

TEST(NumberForms, VeryWideFieldsAreWrittenInFull) {
  EXPECT_EQ(format_fixed(1.0, 1000, 600), blanks(398) + "1." + std::string(600, '0'));
  EXPECT_EQ(format_exponent(1.0, 1000, 600),
            blanks(394) + "0.1" + std::string(599, '0') + "E+01");
}

TEST(NumberForms, AppendKeepsWhatIsThere) {
  std::string line = "Seed 1";
  append_exponent(line, 1.5, 12, 4);
  append_fixed(line, -1.5, 6, 2);
  EXPECT_EQ(line, "Seed 1" + blanks(2) + "0.1500E+01" + blanks(1) + "-1.50");
}

struct IntegerCase {
  std::int64_t value;
  int width;
  std::string expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value << " in " << c.width; }

class IntegerField : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerField, MatchesHandLayout) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(format_integer(c.value, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerField,
    ::testing::Values(IntegerCase{5, 2, " 5"}, IntegerCase{99, 2, "99"},
                      IntegerCase{100, 2, "**"}, IntegerCase{-5, 2, "-5"},
                      IntegerCase{-10, 2, "**"}, IntegerCase{0, 2, " 0"},
                      IntegerCase{42, 12, blanks(10) + "42"},
                      IntegerCase{123456789012, 12, "123456789012"},
                      IntegerCase{1234567890123, 12, stars(12)},
                      IntegerCase{-12345678901, 12, "-12345678901"},
                      IntegerCase{-123456789012, 12, stars(12)},
                      IntegerCase{std::numeric_limits<std::int64_t>::min(), 20,
                                  "-9223372036854775808"},
                      IntegerCase{std::numeric_limits<std::int64_t>::min(), 19, stars(19)},
                      IntegerCase{7, 0, ""}));

TEST(TextField, RightAlignsShortAndCutsLongTexts) {
  EXPECT_EQ(format_text("ab", 5), "   ab");
  EXPECT_EQ(format_text("abc", 3), "abc");
  EXPECT_EQ(format_text("Maximum displacement [m] of all seeds", 25),
            "Maximum displacement [m] ");
  EXPECT_EQ(format_text("", 3), "   ");
  EXPECT_EQ(format_text("abc", 0), "");
}

}  // namespace
