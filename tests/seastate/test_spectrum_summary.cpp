// Summary blocks as golden text: labels with their padding, the stored
// values in 25 columns, and Est. Hs read back as a number (it comes from the
// quadrature, checked against the exact moments elsewhere).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/spectrum_summary.h"
#include "engine/seastate/wave_number.h"
#include "tests/seastate/seastate_fixture.h"

namespace {

using korva::testing_support::name_slot;
using korva::testing_support::stdout_of;

class SpectrumSummary : public korva::testing_support::FreshSeaState {};

// getline drops the newline and adds no entry after a final one, so the entry count equals the
// number of printed lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string kHyphens = " -------------------------------------";

// " " + label + a real in 25 columns; the value's text is given as written.
std::string row(const std::string& padded_label, const std::string& value) {
  // The subtraction is unsigned, so a value text longer than 25 characters would wrap to a huge
  // count and throw. "4.00000000000000" has 16 characters and gets 9 blanks in front.
  return " " + padded_label + std::string(25 - value.size(), ' ') + value;
}

// Splits an "Est. Hs" line into its label part and its number.
double estimate_of(const std::string& line, std::size_t label_width) {
  // label_width leaves out the leading blank and must be at least 7, the length of "Est. Hs". A
  // line too short for the label makes the last substr throw.
  EXPECT_EQ(line.substr(0, 1 + label_width),
            " " + std::string("Est. Hs") + std::string(label_width - 7, ' '));
  EXPECT_EQ(line.size(), 1 + label_width + 25);
  return std::stod(line.substr(1 + label_width));
}

TEST_F(SpectrumSummary, JonswapBlock) {
  // The window must come first, because the set-up call itself prints the block with the estimate.
  // 19.62 is 2 * 9.81, so the second argument is sqrt(2 g / Hs) = 2.2147 for Hs = 4.
  korva::set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  const auto lines =
      lines_of(stdout_of([] { korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1); }));
  // ASSERT ends the test here on a wrong count, before the indexing below could run past the
  // vector.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], kHyphens);
  EXPECT_EQ(lines[2], " JONSWAP spectrum");
  EXPECT_EQ(lines[3], row("Hs (metre)  ", "4.00000000000000"));
  EXPECT_EQ(lines[4], row("Tp (seconds)", "10.0000000000000"));
  EXPECT_EQ(lines[5], row("gamma       ", "3.30000000000000"));
  EXPECT_EQ(lines[6], row("tau_a       ", "0.0700000000000000"));
  EXPECT_EQ(lines[7], row("tau_b       ", "0.0900000000000000"));
  // alpha depends on gamma alone: 0.0624 / (0.230 + 0.0336 * 3.3 - 0.185 / 5.2) = 0.204387. The
  // TMA block has the same gamma and therefore the same digits.
  EXPECT_EQ(lines[8], row("alpha       ", "0.204387065564105"));
  // The estimate integrates the windowed density, so it need not repeat the stored Hs of 4.
  EXPECT_NEAR(estimate_of(lines[9], 12), 3.984148, 1e-6);
  EXPECT_EQ(lines[10], kHyphens);
}

TEST_F(SpectrumSummary, FirstAnalysisEstimatesZero) {
  // No window yet: every positive frequency has the factor 0.
  const auto lines =
      lines_of(stdout_of([] { korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1); }));
  ASSERT_EQ(lines.size(), 11u);
  // Exact comparison is right: a sum of zero densities has no rounding.
  EXPECT_EQ(estimate_of(lines[9], 12), 0.0);
}

TEST_F(SpectrumSummary, TmaBlock) {
  // The block printed by the set-up is captured and dropped; the test reads the later print, made
  // once the window is in place.
  stdout_of([] { korva::set_tma_spectrum(4.0, 10.0, 9.81, 3.3, 30.0, 2); });
  korva::set_dispersion_constants(30.0, 9.81, 1e-6);
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  const auto lines = lines_of(stdout_of([] { korva::print_spectrum_summary(2); }));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], kHyphens);
  EXPECT_EQ(lines[2], " TMA spectrum ");
  // Labels are 13 wide here, one more than for JONSWAP, because "depth (metre)" has 13 characters.
  EXPECT_EQ(lines[3], row("Hs (metre)   ", "4.00000000000000"));
  EXPECT_EQ(lines[4], row("Tp (seconds) ", "10.0000000000000"));
  EXPECT_EQ(lines[5], row("gamma        ", "3.30000000000000"));
  EXPECT_EQ(lines[6], row("depth (metre)", "30.0000000000000"));
  EXPECT_EQ(lines[7], row("tau_a        ", "0.0700000000000000"));
  EXPECT_EQ(lines[8], row("tau_b        ", "0.0900000000000000"));
  EXPECT_EQ(lines[9], row("alpha        ", "0.204387065564105"));
  // With 15 significant digits the text of a value between 1 and 10 is off by at most 5e-15, which
  // the tolerance covers.
  EXPECT_NEAR(estimate_of(lines[10], 13), korva::slot_significant_wave_height(2), 1e-14);
  EXPECT_EQ(lines[11], kHyphens);
}

TEST_F(SpectrumSummary, PiersonMoskowitzBlock) {
  korva::set_pm_spectrum(4.0, 10.0, 9.81, 1);
  korva::set_frequency_window(0.0, 1000.0, 0.0, 1.0);
  const auto lines = lines_of(stdout_of([] { korva::print_spectrum_summary(1); }));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], kHyphens);
  EXPECT_EQ(lines[2], " Pierson-Moskowitz spectrum");
  EXPECT_EQ(lines[3], row("Hs (metre)  ", "4.00000000000000"));
  EXPECT_EQ(lines[4], row("Tp (seconds)", "10.0000000000000"));
  // 5 wp^4 Hs^2 / (16 g^2) with Hs^2 = 16.
  const double alpha = 5.0 * std::pow(0.6283185307179586, 4) / (9.81 * 9.81);
  EXPECT_EQ(lines[5].substr(0, 13), " alpha       ");
  // alpha is about 0.0081, so the last printed digit stands for 1e-17 and 1e-16 leaves room for
  // rounding.
  EXPECT_NEAR(std::stod(lines[5].substr(13)), alpha, 1e-16);
  EXPECT_NEAR(estimate_of(lines[6], 12), 4.0, 4e-3);  // Hs^2 / 16 in a wide window
  EXPECT_EQ(lines[7], kHyphens);
}

TEST_F(SpectrumSummary, OtherTypesPrintNothing) {
  EXPECT_EQ(stdout_of([] { korva::print_spectrum_summary(1); }), "");
  // The first two names have spectra but no block; the lower-case one shows that the comparison is
  // case-sensitive.
  for (const char* name : {"TORSETHAUGEN", "TORSETHAUGEN-2004", "jonswap"}) {
    name_slot(1, name);
    EXPECT_EQ(stdout_of([] { korva::print_spectrum_summary(1); }), "") << name;
  }
}

}  // namespace
