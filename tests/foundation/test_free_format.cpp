// Expected lines follow C's "%#25.15G" layout, worked out by hand: 15
// significant digits, the point always shown, plain decimals for decimal
// exponents -4 to 14 and the exponent form outside them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/foundation/free_format.h"

namespace {

using korva::FreeLine;

// A negative count would turn into a huge size_t here and make the string constructor throw, so
// callers keep n at zero or above.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The line of one real: leading blank plus 25 right-aligned columns.
std::string real_line(double value) { return FreeLine().real(value).str(); }

TEST(FreeLine, StartsWithOneBlankAndJoinsTexts) {
  EXPECT_EQ(FreeLine().str(), " ");
  EXPECT_EQ(FreeLine().text("Seeds:").text(" done").str(), " Seeds: done");
  // The 10 takes 12 columns, ten blanks and two digits; 0.500000000000000 has 17 characters, so 8
  // blanks fill its 25 columns.
  EXPECT_EQ(FreeLine().text("n =").integer(10).text(" t =").real(0.5).str(),
            " n =" + blanks(10) + "10 t =" + blanks(8) + "0.500000000000000");
}

TEST(FreeLine, IntegersTakeTwelveColumns) {
  EXPECT_EQ(FreeLine().integer(42).str(), " " + blanks(10) + "42");
  EXPECT_EQ(FreeLine().integer(-7).str(), " " + blanks(10) + "-7");
  // The number has 11 characters, so one blank pads it to 12 columns, after the blank that starts
  // the line.
  EXPECT_EQ(FreeLine().integer(-2147483648LL).str(), " " + blanks(1) + "-2147483648");
  // Wider than the columns: written whole, never hidden.
  EXPECT_EQ(FreeLine().integer(1099511627776LL).str(), " 1099511627776");
}

struct RealCase {
  double value;
  std::string expected;  // the 25 columns
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// value instead of a byte dump.
void PrintTo(const RealCase& c, std::ostream* os) { *os << c.value; }

class FreeReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(FreeReal, MatchesHandLayout) {
  EXPECT_EQ(real_line(GetParam().value), " " + GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Zero counts its leading 0 as a significant digit and gets 14 decimals, while 0.5 gets 15 after
// the point. 1e-4 needs "0.", three zeros and 15 digits, 20 characters, so 5 blanks lead. Negative
// zero is written without a sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeReal,
    ::testing::Values(
        RealCase{3.98426, blanks(9) + "3.98426000000000"},
        RealCase{-3.98426, blanks(8) + "-3.98426000000000"},
        RealCase{0.0, blanks(9) + "0.00000000000000"},
        RealCase{-0.0, blanks(9) + "0.00000000000000"},
        RealCase{0.5, blanks(8) + "0.500000000000000"},
        RealCase{1e-4, blanks(5) + "0.000100000000000000"},
        RealCase{1e-5, blanks(5) + "1.00000000000000E-05"},
        RealCase{-1e-300, blanks(3) + "-1.00000000000000E-300"},
        RealCase{1e14, blanks(9) + "100000000000000."},
        RealCase{1e15, blanks(5) + "1.00000000000000E+15"},
        // Stored as 123456789012345.59375: the 15th digit rounds up.
        RealCase{123456789012345.6, blanks(9) + "123456789012346."},
        // Stored as 999999999999999.875: rounding carries into a 16th digit,
        // so the exponent form takes over.
        RealCase{999999999999999.9, blanks(5) + "1.00000000000000E+15"},
        RealCase{std::numeric_limits<double>::quiet_NaN(), blanks(22) + "NaN"},
        RealCase{kInf, blanks(17) + "Infinity"},
        RealCase{-kInf, blanks(16) + "-Infinity"}));

TEST(FreeLine, PointStaysAPointUnderAnotherLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // A later setlocale call may overwrite the returned text, so the name is copied before the
  // locale changes.
  const std::string saved = previous != nullptr ? previous : "C";
  // The second locale is tried when the first is refused. A refused call leaves the locale as it
  // was, so the skip has nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const std::string line = real_line(3.98426);
  // The line was built under the comma locale; the saved one returns at once, because the setting
  // is process-wide and would reach later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(line, " " + blanks(9) + "3.98426000000000");
}

TEST(FreeLine, LogicalsTakeTwoColumns) {
  EXPECT_EQ(FreeLine().text("Error flag:").logical(true).str(), " Error flag: T");
  // A logical is a blank and a letter, so the first one follows the line's own leading blank and
  // two blanks appear.
  EXPECT_EQ(FreeLine().logical(false).logical(true).str(), "  F T");
}

TEST(WriteLine, WritesTheLineAndALineFeed) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  korva::write_line(" a line", file);
  korva::write_line("", file);
  // A stream open for update needs a repositioning call between writing and reading.
  std::rewind(file);
  char buffer[32] = {};
  const std::size_t read = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  // The string is built from the count read, so the comparison covers exactly the 9 bytes written
  // and needs no terminator.
  EXPECT_EQ(std::string(buffer, read), " a line\n\n");
  korva::write_line("ignored", nullptr);  // no stream: nothing happens
}

TEST(WriteLine, PrintFreeGoesToStandardOutput) {
  ::testing::internal::CaptureStdout();
  korva::print_free(FreeLine().text("Seed").integer(3));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Seed" + blanks(11) + "3\n");
}

}  // namespace
