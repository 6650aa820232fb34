/*
 * Checks the text of the design results summary against hand-built statistics and extremes. One
 * test captures what write_main_results_screen prints and logs; the others take the text from
 * main_results_lines as a string, which is enough for looking up single rows. The heading
 * constants are shared by the tests, and the first test also checks their widths. Input values are
 * exact binary fractions or zeros where digits are compared, so the printed decimals carry no
 * rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/main_results_screen.h"
#include "tests/driver/driver_case.h"

namespace korva {
namespace {

using driver_test::AnalysisTest;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Headings as the summary's layout composes them from 22-character fields.
const std::string kMeansHeading = blanks(3) + "    Average max.:     " + blanks(3) +
                                  "     Average min.:    " + blanks(3) + "Average absolute max.:";
// Three blanks and a field of 22 characters, three times over, make 75 characters, the same as the
// heading of the means.
const std::string kDeviationsHeading = blanks(3) + "    Std. dev. max.:   " + blanks(3) +
                                       "    Std. dev. min.:   " + blanks(3) + " Std. dev. abs. max.: ";
// The third title has 19 characters where the others have 22, so the width is 10 + 22 + 3 + 22 + 3
// + 19 + 3 + 22 = 104.
const std::string kSeedHeading = blanks(10) + "     Max. values      " + blanks(3) +
                                 "      Min. values     " + blanks(3) + "     Abs. max.     " +
                                 blanks(3) + " Non-converged steps  ";

class MainResultsScreen : public AnalysisTest {};

TEST_F(MainResultsScreen, TwoSeedSummaryIsByteExact) {
  // Statistics (q, c) at (c - 1) * 2 + (q - 1); penetration entries are
  // never printed.
  const std::vector<double> statistics{0.375, 9, -0.125, 9, 0.4375, 9, 0.125, 9, 0.0625, 9, 0.03125, 9};
  // Each seed owns ten consecutive entries and the summary shows the first of them: index 0 for
  // seed 1 and index 10 for seed 2. The filler 7, like the 9 in the statistics, would appear in
  // the text if a wrong entry were printed.
  std::vector<double> maxima(20, 7.0), minima(20, 7.0), abs_maxima(20, 7.0);
  maxima[0] = 0.5;
  minima[0] = -0.25;
  abs_maxima[0] = 0.5;
  maxima[10] = 1234.5;
  minima[10] = 0.0;
  abs_maxima[10] = 1234.5;
  const std::vector<std::int32_t> non_converged{0, 3};
  MainResultsInput input{2, 101, statistics, maxima, minima, abs_maxima, non_converged};

  ::testing::internal::CaptureStdout();
  write_main_results_screen(input);
  const std::string console = ::testing::internal::GetCapturedStdout();

  // Checked before the long comparison, so that a slip in a heading constant is reported as a
  // width and not as a mismatch somewhere in the whole text.
  ASSERT_EQ(kMeansHeading.size(), 75U);
  ASSERT_EQ(kDeviationsHeading.size(), 75U);
  ASSERT_EQ(kSeedHeading.size(), 104U);
  // The design value is the average absolute maximum plus its standard deviation, 0.4375 + 0.03125
  // = 0.46875. The plain maxima would give 0.375 + 0.125 = 0.5, so a mix-up of the columns shows.
  const std::string expected =
      " \n"
      " Writing main results to screen...\n"
      "Number of seeds:\n"
      "           2\n"
      "Number of timesteps:\n"
      "         101\n"
      " \n"
      "================================== DESIGN RESULTS ==================================\n"
      "DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]:\n"
      "       0.468750000000E+00\n"
      "\n"
      "================================= DETAILED RESULTS =================================\n"
      "_________________________________ DISPLACEMENT [m] _________________________________\n" +
      kMeansHeading + "\n" +
      "       0.375000000000E+00      -0.125000000000E+00       0.437500000000E+00\n"
      "\n" +
      kDeviationsHeading + "\n" +
      "       0.125000000000E+00       0.625000000000E-01       0.312500000000E-01\n"
      "\n" +
      kSeedHeading + "\n" +
      "Seed  1       0.500000000000E+00      -0.250000000000E+00       0.500000000000E+00           0\n"
      "Seed  2       0.123450000000E+04       0.000000000000E+00       0.123450000000E+04           3\n"
      "\n"
      "_________________________________ PENETRATION [m]  _________________________________\n"
      " Currently not implemented.\n";
  EXPECT_EQ(console, expected);
  // Only the progress line goes to the log, without the leading blanks of the console; the summary
  // itself does not.
  EXPECT_EQ(log_messages(), (std::vector<std::string>{"Writing main results to screen..."}));
}

// The seed number has a field of two characters. 99 still fits; 100 does not and is shown as two
// asterisks, so the columns after it keep their places.
TEST_F(MainResultsScreen, SeedNumbersFromOneHundredOnAreAsterisks) {
  const std::size_t seeds = 100;
  const std::vector<double> statistics(12, 0.0);
  const std::vector<double> extremes(10 * seeds, 0.0);
  const std::vector<std::int32_t> non_converged(seeds, 0);
  MainResultsInput input{100, 5, statistics, extremes, extremes, extremes, non_converged};
  const std::string text = main_results_lines(input);
  const std::string zero = "       0.000000000000E+00";
  EXPECT_NE(text.find("\nSeed 99" + zero + zero + zero + "           0\n"), std::string::npos);
  EXPECT_NE(text.find("\nSeed **" + zero + zero + zero + "           0\n"), std::string::npos);
  // One seed: the caller's statistics, here zeros, give a zero design value.
  EXPECT_NE(text.find("[m]:\n" + zero + "\n"), std::string::npos);
}

// With a count of 0 the per-seed arrays may be empty. The seed heading is still printed, followed
// directly by the blank line and the rule of the next section.
TEST_F(MainResultsScreen, NoSeedsGiveNoSeedRows) {
  const std::vector<double> statistics(12, 0.0);
  MainResultsInput input{0, 5, statistics, {}, {}, {}, {}};
  const std::string text = main_results_lines(input);
  EXPECT_NE(text.find(kSeedHeading + "\n\n____"), std::string::npos);
}

}  // namespace
}  // namespace korva
