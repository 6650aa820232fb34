// Expected fields are worked out by hand: the decimal digits of each value
// (exact where the value is a binary fraction, otherwise far enough from a
// rounding tie that the double's representation error cannot matter),
// then sign, mantissa and exponent laid out in the field.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/free_format.h"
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
// The expected result wherever a number does not fit its field: the whole width in stars, never a
// shortened number.
std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

// Shared by the exponent, three-digit exponent and fixed suites; digits counts the places after
// the point in all three.
struct RealCase {
  double value;
  int width;
  int digits;
  std::string expected;
};

// GoogleTest calls this for failing parameters, so a case reads as "value in width.digits".
void PrintTo(const RealCase& c, std::ostream* os) {
  *os << c.value << " in " << c.width << "." << c.digits;
}

// Instantiated twice: with the general cases here and with ties and range limits further down.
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

// Ew.dE3: the letter E and three exponent digits in every case.
class ExponentThreeDigitForm : public ::testing::TestWithParam<RealCase> {};

// Same comparison as the suite above, for the form that keeps the letter with large exponents.
TEST_P(ExponentThreeDigitForm, MatchesHandLayout) {
  const RealCase& c = GetParam();
  EXPECT_EQ(korva::format_exponent_e3(c.value, c.width, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentThreeDigitForm,
    ::testing::Values(
        // E15.6E3: 13 characters unsigned, 2 blanks in front.
        RealCase{123.456, 15, 6, blanks(2) + "0.123456E+003"},
        RealCase{-123.456, 15, 6, blanks(1) + "-0.123456E+003"},
        RealCase{0.0, 15, 6, blanks(2) + "0.000000E+000"},
        RealCase{-0.0, 15, 6, blanks(2) + "0.000000E+000"},
        RealCase{0.5, 15, 6, blanks(2) + "0.500000E+000"},
        RealCase{0.012271846303085129, 15, 6, blanks(2) + "0.122718E-001"},
        // Rounding that carries moves the exponent: 0.9999996 -> 0.100000E+001.
        RealCase{0.9999996, 15, 6, blanks(2) + "0.100000E+001"},
        RealCase{1e-100, 15, 6, blanks(2) + "0.100000E-099"},
        RealCase{1e100, 15, 6, blanks(2) + "0.100000E+101"},
        RealCase{-1.7976931348623157e308, 15, 6, blanks(1) + "-0.179769E+309"},
        RealCase{4.9406564584124654e-324, 15, 6, blanks(2) + "0.494066E-323"},
        // Exactly filled, too narrow, no digits.
        RealCase{-2.0, 14, 6, "-0.200000E+001"},
        RealCase{-2.0, 13, 6, stars(13)},
        RealCase{2.0, 12, 6, stars(12)},
        RealCase{2.0, 15, 0, stars(15)},
        RealCase{kNaN, 15, 6, blanks(12) + "NaN"},
        RealCase{-kInf, 15, 6, blanks(6) + "-Infinity"}));

class FixedForm : public ::testing::TestWithParam<RealCase> {};

TEST_P(FixedForm, MatchesHandLayout) {
  const RealCase& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.digits), c.expected);
}

// F25.15 leaves 9 columns for the sign and the whole part, so 999999999 just fits while -100000000
// needs 10. Negative zero loses its sign, unlike a negative value that merely rounds to zero. Zero
// decimals are valid, but a negative count fills the field with stars.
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
  // 1000 columns less 602 characters leave 398 blanks; the exponent form below has 606 characters
  // and leaves 394. Both results are far longer than a small fixed buffer could hold.
  EXPECT_EQ(format_fixed(1.0, 1000, 600), blanks(398) + "1." + std::string(600, '0'));
  EXPECT_EQ(format_exponent(1.0, 1000, 600),
            blanks(394) + "0.1" + std::string(599, '0') + "E+01");
}

TEST(NumberForms, AppendKeepsWhatIsThere) {
  std::string line = "Seed 1";
  // 0.1500E+01 has 10 characters in 12 columns, and -1.50 has 5 in 6, hence the two blanks and
  // then one.
  append_exponent(line, 1.5, 12, 4);
  append_fixed(line, -1.5, 6, 2);
  EXPECT_EQ(line, "Seed 1" + blanks(2) + "0.1500E+01" + blanks(1) + "-1.50");
}

struct IntegerCase {
  // 64 bits are needed for the cases beyond the 32-bit range, such as 123456789012.
  std::int64_t value;
  int width;
  std::string expected;
};

// Names a failing integer case by value and width.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value << " in " << c.width; }

class IntegerField : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerField, MatchesHandLayout) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(format_integer(c.value, c.width), c.expected);
}

// The sign counts as a column, so -10 does not fit in 2. The smallest 64-bit value has no positive
// counterpart, so code that simply negated it would overflow; it needs 20 columns and gives stars
// in 19. A width of 0 gives an empty string.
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
  // Texts never turn into stars: a short one is padded on the left and a long one loses its end.
  EXPECT_EQ(format_text("ab", 5), "   ab");
  EXPECT_EQ(format_text("abc", 3), "abc");
  // The first 25 characters are kept, including the blank after "[m]".
  EXPECT_EQ(format_text("Maximum displacement [m] of all seeds", 25),
            "Maximum displacement [m] ");
  EXPECT_EQ(format_text("", 3), "   ");
  EXPECT_EQ(format_text("abc", 0), "");
}


// Exact ties are broken to even, rounding that carries moves the exponent,
// and the extremes of the double range keep all their digits.  Digits from
// the exact decimal expansions (2^-22 = 2.384185791015625e-07,
// 2^-23 = 1.1920928955078125e-07, the largest double
// 1.797693134862315708e308, the smallest normal 2.225073858507201383e-308,
// the value below 1 0.99999999999999988898, 999999999999999.875).
std::string right25(const std::string& body) {
  // The body may have at most 25 characters; a longer one makes the count negative, and blanks
  // would then throw.
  return blanks(25 - static_cast<int>(body.size())) + body;
}

// 2^-22 has 16 digits, 2384185791015625, so 15 digits are an exact tie: the 2 is even and stays.
// For 3 * 2^-22 the last kept digit is 7, odd, and becomes 8. The double below 1 keeps its nines
// at 16 digits, but at 15 the rest rounds up, the carry runs through and the exponent rises to
// +01.
INSTANTIATE_TEST_SUITE_P(
    TiesAndBoundaries, ExponentForm,
    ::testing::Values(
        RealCase{0x1p-22, 25, 15, right25("0.238418579101562E-06")},
        RealCase{0x3p-22, 25, 15, right25("0.715255737304688E-06")},
        RealCase{0x1p-23, 25, 16, right25("0.1192092895507812E-06")},
        RealCase{1234567890123456.5, 25, 16, right25("0.1234567890123456E+16")},
        RealCase{1234567890123457.5, 25, 16, right25("0.1234567890123458E+16")},
        RealCase{-1234567890123457.5, 25, 16, right25("-0.1234567890123458E+16")},
        RealCase{1234567890125.0, 25, 12, right25("0.123456789012E+13")},
        RealCase{1234567890135.0, 25, 12, right25("0.123456789014E+13")},
        RealCase{2.5, 25, 1, right25("0.2E+01")},
        RealCase{3.5, 25, 1, right25("0.4E+01")},
        RealCase{0.125, 25, 2, right25("0.12E+00")},
        RealCase{0.375, 25, 2, right25("0.38E+00")},
        RealCase{0.99999999999999994, 25, 16, right25("0.9999999999999999E+00")},
        RealCase{0.99999999999999994, 25, 15, right25("0.100000000000000E+01")},
        RealCase{999999999999999.875, 25, 16, right25("0.9999999999999999E+15")},
        RealCase{999999999999999.875, 25, 15, right25("0.100000000000000E+16")},
        RealCase{9.9999999999999995e14, 25, 15, right25("0.100000000000000E+16")},
        RealCase{4.9406564584124654e-324, 25, 16, right25("0.4940656458412465-323")},
        RealCase{DBL_MAX, 25, 16, right25("0.1797693134862316+309")},
        RealCase{DBL_MAX, 25, 15, right25("0.179769313486232+309")},
        RealCase{DBL_MIN, 25, 15, right25("0.222507385850720-307")}));

// One real in free format, including the blank that starts the line.
std::string free_real(double value) { return korva::FreeLine().real(value).str(); }

TEST(FreeFormatTies, FifteenDigitTiesGoToEven) {
  // The 16th digit is an exact 5 in both cases: after ...344 the even 4 stays, and in the next
  // line ...345 goes up to ...346.
  EXPECT_EQ(free_real(1234567890123445.0), " " + right25("1.23456789012344E+15"));
  EXPECT_EQ(free_real(1234567890123455.0), " " + right25("1.23456789012346E+15"));
  EXPECT_EQ(free_real(0x1p-22), " " + right25("2.38418579101562E-07"));
  // The sign plays no part in breaking the tie: the magnitude rounds to even as for positive
  // values.
  EXPECT_EQ(free_real(-0x3p-22), " " + right25("-7.15255737304688E-07"));
}

// The quick digits against the exact ones and against the C library's
// correctly rounded printf.  Fewer samples under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRandomSamples = 50000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells about the sanitizer through __has_feature. The call sits in an inner #if because a
// preprocessor without that feature could not parse it in the same condition.
constexpr int kRandomSamples = 50000;
#else
constexpr int kRandomSamples = 200000;
#endif
#else
// Taken where neither the macro nor the feature test exists.
constexpr int kRandomSamples = 200000;
#endif

// The digit text and its decimal exponent together, so the two methods are compared on both at
// once.
struct Digits {
  std::string digits;
  int exponent = 0;
  // The != used in the comparison below is derived from this operator by C++20.
  bool operator==(const Digits&) const = default;
};

Digits exact_digits(double magnitude, int digits) {
  // Eight characters beyond the digits asked for are spare room for the called function.
  std::vector<char> out(static_cast<std::size_t>(digits) + 8);
  const int exponent = korva::detail::decimal_digits_exact(magnitude, digits, out.data());
  // The explicit length takes just the requested digits, so anything behind them is ignored and no
  // terminator is needed.
  return {std::string(out.data(), static_cast<std::size_t>(digits)), exponent};
}

// Positive finite doubles over the whole range: uniform bit patterns (every
// binary exponent equally often, subnormals included) and short decimals
// such as a results series holds (many trailing zeros, near-ties).
std::vector<double> random_magnitudes(int count) {
  // The seed is fixed, so a mismatch seen once comes back on the next run.
  std::mt19937_64 random(20261231);
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(count));
  while (static_cast<int>(values.size()) < count) {
    // The shift leaves 63 random bits, which cover the exponent and fraction fields of a double.
    const std::uint64_t bits = random() >> 1;  // sign bit clear
    double v = 0.0;
    // Every fourth accepted value is a short decimal. A rejected draw leaves the size unchanged,
    // so the next draw tries the same kind again.
    if (values.size() % 4 == 3) {
      const auto mantissa = static_cast<double>(bits % 1000000);
      // The shift binds tighter than the mask, so bits 40 to 45 give 0 to 63 and the power of ten
      // runs from -40 to 23.
      v = mantissa * std::pow(10.0, static_cast<int>(bits >> 40 & 63) - 40);
    } else {
      // Copying the bytes reads the pattern as a double without breaking the aliasing rules.
      std::memcpy(&v, &bits, sizeof v);
    }
    // Random patterns include infinities and NaNs, and the short decimals can have a mantissa of
    // 0; all of these are drawn again.
    if (std::isfinite(v) && v > 0.0) values.push_back(v);
  }
  return values;
}

// Powers of ten and of two with their neighbours, the ends of the range,
// ties and the largest values below a power of ten.
std::vector<double> boundary_magnitudes() {
  std::vector<double> values = {0x1p-22, 0x3p-22, 0x1p-23, 1234567890123456.5,
                                1234567890123457.5, 1234567890125.0, 1234567890123445.0,
                                0.5, 2.5, 0.125, 0.99999999999999994, 9.9999999999999995e14,
                                999999999999999.875, DBL_MAX, DBL_MIN,
                                std::numeric_limits<double>::denorm_min()};
  // Adds the value and three doubles on either side of it, seven in all, since digit generation
  // tends to go wrong right next to a power.
  const auto add_neighbours = [&values](double v) {
    double below = v;
    double above = v;
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0);
      // At the top of the range nextafter stays at DBL_MAX. That gives repeated values, which do
      // no harm in a comparison.
      above = std::nextafter(above, DBL_MAX);
      values.push_back(below);
      values.push_back(above);
    }
    values.push_back(v);
  };
  // 1e-323 is already subnormal but not zero, and 1e308 still lies below the largest double.
  for (int e = -323; e <= 308; ++e) {
    // The power is parsed from text because a computed pow(10, e) may miss the nearest double, and
    // the neighbours would then be taken around the wrong value.
    add_neighbours(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
  }
  // The range runs from the smallest subnormal, 2^-1074, to the largest power of two a double
  // holds; ldexp is exact for all of them.
  for (int e = -1074; e <= 1023; ++e) add_neighbours(std::ldexp(1.0, e));
  // Stepping down from the smallest values reaches zero, which the digit functions are not tested
  // with. Written as !(v > 0.0), the test would also drop a NaN.
  std::erase_if(values, [](double v) { return !(v > 0.0) || !std::isfinite(v); });
  return values;
}

std::string describe(double v, int digits) {
  std::ostringstream text;
  // 17 significant digits identify a double uniquely, so a reported value can be typed back in
  // exactly.
  text.precision(17);
  text << v << " to " << digits << " digits";
  return text.str();
}

// Every result the quick way accepts equals the exact one; it accepts
// nearly all of them where it is available.
void expect_quick_matches_exact(const std::vector<double>& values, int digits,
                                double least_accepted) {
  int accepted = 0;
  int mismatches = 0;
  std::vector<char> out(static_cast<std::size_t>(digits) + 8);
  for (const double v : values) {
    int exponent = 0;
    // A refusal is not a failure: the quick way may decline a value, and that just lowers the
    // accepted count.
    if (!korva::detail::decimal_digits_quick(v, digits, out.data(), exponent)) continue;
    ++accepted;
    const Digits quick{std::string(out.data(), static_cast<std::size_t>(digits)), exponent};
    const Digits exact = exact_digits(v, digits);
    // The counter rises for each mismatch, but the message is printed for the first five, so a
    // broad failure does not flood the output.
    if (quick != exact && ++mismatches <= 5) {
      ADD_FAILURE() << describe(v, digits) << ": quick " << quick.digits << "e" << quick.exponent
                    << ", exact " << exact.digits << "e" << exact.exponent;
    }
  }
  EXPECT_EQ(mismatches, 0) << digits << " digits";
  if (korva::detail::kQuickDigits) {
    // Without this lower bound, a quick way that declined everything would pass with no
    // mismatches.
    EXPECT_GE(accepted, least_accepted * static_cast<double>(values.size())) << digits << " digits";
  }
}

TEST(QuickDigits, AgreeWithExactDigitsOverTheWholeRange) {
  const std::vector<double> values = random_magnitudes(kRandomSamples);
  // The same digit counts are used for the comparison with printf below.
  for (const int digits : {12, 15, 16}) expect_quick_matches_exact(values, digits, 0.95);
  const std::vector<double> fewer(values.begin(), values.begin() + kRandomSamples / 10);
  // Runs one step past the supported maximum. There no share of acceptances is demanded, but a
  // result that is accepted must still be right.
  for (int digits = 1; digits <= korva::detail::kQuickDigitsMax + 1; ++digits) {
    const bool quick = digits <= korva::detail::kQuickDigitsMax;
    expect_quick_matches_exact(fewer, digits, quick ? 0.95 : 0.0);
  }
}

TEST(QuickDigits, AgreeWithExactDigitsAtBoundariesAndTies) {
  const std::vector<double> values = boundary_magnitudes();
  for (int digits = 1; digits <= korva::detail::kQuickDigitsMax; ++digits) {
    // The share is 0 because this list is full of ties and near-ties, which the quick way may
    // decline.
    expect_quick_matches_exact(values, digits, 0.0);
  }
  // An exact tie is never decided by the quick way.
  std::vector<char> out(24);
  int exponent = 0;
  // Here the digits after the 15th are exactly one half of the last place, so the quick way has to
  // decline. The two calls below do the same for 16 digits and for one.
  EXPECT_FALSE(korva::detail::decimal_digits_quick(0x1p-22, 15, out.data(), exponent));
  EXPECT_FALSE(korva::detail::decimal_digits_quick(1234567890123457.5, 16, out.data(), exponent));
  EXPECT_FALSE(korva::detail::decimal_digits_quick(2.5, 1, out.data(), exponent));
}

// The layout from printf's "%.*e" (d.ddde+xx) moved to 0.dddE+xx.
std::string printf_exponent_form(double value, int digits) {
  char text[64];
  // One digit stands before the point, so digits - 1 decimals give the wanted number of
  // significant digits. The sign is taken off here and put back by hand.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, std::fabs(value));
  const std::string scientific = text;
  const std::size_t letter = scientific.find('e');
  // The first + 1 steps over the letter; the second makes up for moving the point one place left,
  // so 3.98e+00 becomes 0.398E+01.
  const int exponent = std::atoi(scientific.c_str() + letter + 1) + 1;
  // Index 1 holds the point and is skipped. With a single digit printf writes no point, so there
  // is nothing more to copy.
  std::string body = (value < 0.0 ? "-0." : "0.") + scientific.substr(0, 1) +
                     (digits > 1 ? scientific.substr(2, static_cast<std::size_t>(digits - 1)) : "");
  const int size = std::abs(exponent);
  char tail[8];
  const char sign = exponent < 0 ? '-' : '+';
  // From 100 on the letter gives way to the third exponent digit, so both forms are four
  // characters long.
  std::snprintf(tail, sizeof tail, size <= 99 ? "E%c%02d" : "%c%03d", sign, size);
  return right25(body + tail);
}

// C's "%#.15G" from printf's "%.14e".  (glibc's own "%#.15G" drops the
// zeros after a carry, 999999999999999.875 giving "1.E+15"; the C rule
// keeps them.)
std::string printf_general_form(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
  const std::string scientific = text;
  // Joins the digit before the point with the 14 behind it, 15 in all.
  const std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
  // One digit, the point and 14 decimals put the letter at index 16, so the exponent starts at 17.
  const int exponent = std::atoi(scientific.c_str() + 17);
  std::string body = value < 0.0 ? "-" : "";
  // The exponent is the one after rounding: 999999999999999.875 prints as 1.00000000000000e+15 and
  // so takes the exponent form.
  if (exponent < -4 || exponent >= 15) {
    body += scientific.substr(0, 16) + "E" + (exponent < 0 ? "-" : "+");
    const std::string size = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, so 5 is written as 05 and 300 stays as it is.
    body += (size.size() < 2 ? "0" : "") + size;
  } else if (exponent >= 0) {
    // Exponent 0 puts one digit before the point; exponent 14 puts all 15 there and leaves the
    // point at the end.
    const auto whole = static_cast<std::size_t>(exponent + 1);
    body += digits.substr(0, whole) + "." + digits.substr(whole);
  } else {
    // An exponent of -4 gives three zeros after the point, so 1e-4 starts with 0.0001.
    body += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return right25(body);
}

TEST(QuickDigits, FieldsAgreeWithPrintf) {
  // printf follows the locale's decimal point. The general form copies that point and both forms
  // rely on its position, so another locale would give false mismatches.
  if (std::localeconv()->decimal_point[0] != '.') GTEST_SKIP() << "C library not in the C locale";
  std::vector<double> values = random_magnitudes(kRandomSamples / 10);
  const std::vector<double> boundaries = boundary_magnitudes();
  // The boundary values follow the random ones, so both kinds pass through the same comparisons.
  values.insert(values.end(), boundaries.begin(), boundaries.end());
  int mismatches = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Values at odd indices are negated, so both signs are covered without doubling the work.
    const double v = i % 2 == 0 ? values[i] : -values[i];
    for (const int digits : {12, 15, 16}) {
      const std::string expected = printf_exponent_form(v, digits);
      // The comparison comes first, so the counter moves on a real difference and at most five
      // failures are printed for this test.
      if (format_exponent(v, 25, digits) != expected && ++mismatches <= 5) {
        ADD_FAILURE() << describe(v, digits) << ": " << format_exponent(v, 25, digits)
                      << " instead of " << expected;
      }
    }
    // The line starts with a blank before its 25 columns, which the printf text does not have.
    const std::string general = " " + printf_general_form(v);
    if (free_real(v) != general && ++mismatches <= 5) {
      ADD_FAILURE() << describe(v, 15) << ": '" << free_real(v) << "' instead of '" << general
                    << "'";
    }
  }
  // Also catches the mismatches beyond the fifth, which are counted but not printed.
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
