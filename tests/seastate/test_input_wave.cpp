/*
 * Feeds synthetic wave records through the reader and compares the results with values worked out
 * by hand. A test builds its record as text, writes it to rec.txt and reads it back. It then
 * checks the console output, the FFT amplitudes, the statistics Hm0, Tm01 and Tm02, and the
 * spectrum and log files. The record lives in state shared by free functions, so a query reflects
 * the latest read and a second read in one test also checks that old results are replaced.
 */
#include "engine/seastate/input_wave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing_support::capture_stop;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

constexpr double kPi = std::numbers::pi;

// "t eta" lines for k = 0 .. n-1 at step dt.
std::string record_text(std::size_t n, double dt, const std::function<double(std::size_t)>& eta,
                        const std::string& header = "") {
  std::string text = header;
  char line[96];
  for (std::size_t k = 0; k < n; ++k) {
    // Seventeen significant digits bring a double back unchanged from text, which the exact
    // comparisons of time step and elevation rely on. The lines end in CRLF, so the reader must
    // cope with the carriage return.
    std::snprintf(line, sizeof line, "%.17g %.17g\r\n", k * dt, eta(k));
    text += line;
  }
  return text;
}

class InputWave : public ::testing::Test {
 protected:
  // The record outlives a fixture object, so without this reset a test could see the previous
  // one's band or statistics.
  void SetUp() override { reset_wave_record_for_testing(); }
  // Reads `text` as "rec.txt"; returns the console lines.
  std::string read(const std::string& text, double w_low = -1.0, double w_high = 0.0) {
    // Written before the capture starts, so that the returned text holds the reader's output
    // alone.
    write_file("rec.txt", text);
    ::testing::internal::CaptureStdout();
    read_wave_record("rec.txt", 2, w_low, w_high);
    return ::testing::internal::GetCapturedStdout();
  }
  TemporaryWorkingFolder folder_;
};

TEST_F(InputWave, CommentLinesAndThePowerOfTwoCut) {
  const std::string comments = "# a\r\n** b\r\n' c\r\n% d\r\n";
  EXPECT_EQ(read(record_text(1000, 0.25, [](std::size_t k) { return std::sin(0.1 * k); },
                             comments)),
            " *** Warning: The length of the wave record is not a power of 2 ***\n"
            " *** Warning: The last part is skipped ***\n");
  // The four comment lines do not count as data: 512 is the largest power of two not above 1000.
  // The samples kept are the first ones, so the last elevation is that of index 511.
  EXPECT_EQ(wave_record_length(), 512);
  EXPECT_EQ(wave_record_time_step(), 0.25);
  EXPECT_EQ(wave_record().elevation.back(), std::sin(0.1 * 511));
  EXPECT_EQ(read(record_text(1024, 0.5, [](std::size_t k) { return std::cos(2.0 * kPi * 5.0 * k / 1024); })), "");
  EXPECT_EQ(wave_record_length(), 1024);
}

TEST_F(InputWave, ReadErrorsStopNamingFileAndLine) {
  struct Case {
    std::string text;
    std::string line;
  };
  // A single star starts a data line, whereas the two stars in the test above start a comment. The
  // first case also shows that comment lines count in the reported line number.
  const std::vector<Case> cases = {
      {"# c\n* star line is data\n0 1\n1 2\n", "rec.txt line 2 is not a time and an elevation"},
      {"0 1\n0.5 x\n", "rec.txt line 2 is not a time and an elevation"},
      {"# only\n0 1\n", "fewer than two data lines"},
      {"0 1\n0 2\n", "lines 1 and 2 give no positive time step"},
  };
  for (const Case& c : cases) {
    write_file("rec.txt", c.text);
    const auto stop = capture_stop([] { read_wave_record("rec.txt", 1, -1.0, 0.0); });
    EXPECT_EQ(stop.status, std::optional<int>(1)) << c.text;
    EXPECT_THAT(stop.console, ::testing::HasSubstr(c.line));
  }
  const auto missing = capture_stop([] { read_wave_record("none.txt", 1, -1.0, 0.0); });
  EXPECT_EQ(missing.status, std::optional<int>(1));
  EXPECT_THAT(missing.console, ::testing::HasSubstr("none.txt cannot be opened"));
}

// N = 1024, dt = 0.5 s, dw = 2 pi / 512: a cosine on line 37 of the grid.
TEST_F(InputWave, APureCosineGivesItsAmplitudeAndClosedFormStatistics) {
  const double a = 1.5;
  const std::size_t n = 1024;
  EXPECT_EQ(read(record_text(n, 0.5, [&](std::size_t k) {
              return a * std::cos(2.0 * kPi * 37.0 * k / n + 0.3);
            })),
            "");
  for (std::int32_t j = 0; j < 1024; ++j) {
    if (j == 37 || j == 1024 - 37) continue;
    EXPECT_LE(std::abs(wave_record().amplitudes[static_cast<std::size_t>(j)]), 1e-12) << j;
  }
  const std::complex<double> a37 = wave_record().amplitudes[37];
  EXPECT_NEAR(std::abs(a37), a, 1e-12);
  EXPECT_NEAR(std::arg(a37), 0.3, 1e-12);
  // The band [-1, 0] rad/s of this read holds no line: the query gives 0.
  EXPECT_EQ(wave_record_amplitude(37), std::complex<double>(0.0, 0.0));
  // Hm0 = 4 sqrt(m0) with m0 = a^2/2 = 1.125. With a single line both mean periods equal its own
  // period, 2 pi / (37 dw) = 512/37 s.
  EXPECT_NEAR(wave_record_hm0(), 3.0 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(wave_record_tm02(), 512.0 / 37.0, 1e-11);
  EXPECT_NEAR(wave_record_tm01(), 512.0 / 37.0, 1e-11);
  const auto rows = lines_of(read_file("spectrum_wave.txt"));
  ASSERT_EQ(rows.size(), 7U + 511U);
  // 0.5 a^2 / dw = 0.5 * 2.25 * 512 / (2 pi)
  EXPECT_EQ(rows[7 + 36].substr(16, 16), "    0.916732E+02");
  EXPECT_NEAR(0.5 * std::norm(a37) / wave_record().dw, 91.67324722093171,
              91.67324722093171 * 1e-12);
}

TEST_F(InputWave, TwoLinesWithAndWithoutTheBand) {
  const std::size_t n = 1024;
  const double dw = 2.0 * kPi / 512.0;
  const auto eta = [&](std::size_t k) {
    return std::cos(2.0 * kPi * 20.0 * k / n) + 0.5 * std::cos(2.0 * kPi * 60.0 * k / n);
  };
  read(record_text(n, 0.5, eta), 19.5 * dw, 20.5 * dw);
  EXPECT_TRUE(wave_record_has_cutoff());
  // The lines carry variances 0.5 and 0.125, so m0 = 0.625 and Hm0 = 4 sqrt(0.625) = sqrt(10). In
  // units of dw, m1 = 0.5 * 20 + 0.125 * 60 = 17.5 and m2 = 200 + 450 = 650, giving Tm01 = 512 *
  // 0.625 / 17.5 and Tm02 = 512 / sqrt(650 / 0.625).
  EXPECT_NEAR(wave_record_hm0(), std::sqrt(10.0), 1e-12);
  EXPECT_NEAR(wave_record_tm01(), 128.0 / 7.0, 1e-11);
  EXPECT_NEAR(wave_record_tm02(), 512.0 / std::sqrt(1040.0), 1e-11);
  EXPECT_NEAR(wave_record_hm0_cutoff(), 2.0 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(wave_record_tm01_cutoff(), 25.6, 1e-11);
  EXPECT_NEAR(wave_record_tm02_cutoff(), 25.6, 1e-11);
  EXPECT_EQ(wave_record_amplitude(60), std::complex<double>(0.0, 0.0));  // outside the band
  // Indices just outside 0 to 1023 must give zero as well.
  EXPECT_EQ(wave_record_amplitude(-1), std::complex<double>(0.0, 0.0));
  EXPECT_EQ(wave_record_amplitude(1024), std::complex<double>(0.0, 0.0));

  // The next record without a band keeps none of the band results.
  read(record_text(n, 0.5, eta), -1.0, 10.0);
  EXPECT_FALSE(wave_record_has_cutoff());
  EXPECT_EQ(wave_record_hm0_cutoff(), 0.0);
  EXPECT_EQ(wave_record_tm01_cutoff(), 0.0);
  EXPECT_EQ(wave_record_tm02_cutoff(), 0.0);
  // The band still applies to the amplitudes: 60 dw = 0.74 rad/s lies below 10.
  EXPECT_NEAR(std::abs(wave_record_amplitude(60)), 0.5, 1e-12);
}

TEST_F(InputWave, AmplitudesAboveTheUpperLimitAreZeroWithoutACutOff) {
  const std::size_t n = 256;
  read(record_text(n, 0.05, [&](std::size_t k) { return std::cos(2.0 * kPi * 100.0 * k / n); }),
       -1.0, 10.0);
  EXPECT_FALSE(wave_record_has_cutoff());
  EXPECT_GT(100 * wave_record().dw, 10.0);
  EXPECT_EQ(wave_record_amplitude(100), std::complex<double>(0.0, 0.0));
  const auto rows = lines_of(read_file("spectrum_wave.txt"));
  // The third column follows the upper limit even though no cut-off is reported, while the second
  // keeps the full spectrum.
  EXPECT_EQ(rows[7 + 99].substr(32), "    0.000000E+00");
  EXPECT_NE(rows[7 + 99].substr(16, 16), "    0.000000E+00");
}

TEST_F(InputWave, TheNyquistLineFailsTheVarianceCheck) {
  const std::size_t n = 1024;
  EXPECT_EQ(read(record_text(n, 0.5,
                             [&](std::size_t k) {
                               return std::cos(2.0 * kPi * 37.0 * k / n) + 0.5 * (k % 2 ? -1 : 1);
                             })),
            " *** Warning: FFT of input wave: errors? ***\n");
}

TEST_F(InputWave, SpectrumAndLogFilesAsGoldenText) {
  // 1, 0, -1, 0, ...: amplitude 1 on line 2 of dw = pi / 2, every other line 0.
  const auto eta = [](std::size_t k) { return std::vector<double>{1.0, 0.0, -1.0, 0.0}[k % 4]; };
  read(record_text(8, 0.5, eta), 3.0, 3.5);
  // The file name is padded with blanks to 100 characters in both files.
  const std::string name = "rec.txt" + std::string(93, ' ');
  EXPECT_EQ(read_file("spectrum_wave.txt"),
            " % -------------------------------------\n"
            " % Input file: " + name + "\n"
            " % -------------------------------------\n"
            " % 1. column: w (radians/second)\n"
            " % 2. column: S(w) = 0.5*a^2/dw\n"
            " % 3. column: S(w) = 0.5*a^2/dw with frequency cut-off\n"
            " % -------------------------------------\n"
            "    0.157080E+01    0.000000E+00    0.000000E+00\n"
            "    0.314159E+01    0.318310E+00    0.318310E+00\n"
            "    0.471239E+01    0.000000E+00    0.000000E+00\n");
  write_wave_record_log();
  EXPECT_EQ(read_file("wave_ts.log"),
            "Module InputWave\n"
            "  fname    = " + name + "\n"
            "  dt       =   0.5000 s\n"
            "  length   =      8\n"
            "  dw       = 0.1571E+01 rad/s\n"
            "  wlim-low =     3.0000 rad/s\n"
            "  wlim-up  =     3.5000 rad/s\n"
            "  order    =      2\n"
            "  Hm0      =      2.828 m (without cut-off)\n"
            "  Tm02     =      2.000 s (without cut-off)\n"
            "  Tm01     =      2.000 s (without cut-off)\n"
            " \n"
            "  Hm0      =      2.828 m (with cut-off)\n"
            "  Tm02     =      2.000 s (with cut-off)\n"
            "  Tm01     =      2.000 s (with cut-off)\n");
  // The default limits -1 and 0 specify no cut-off, so the closing block of three statistics gives
  // way to a single sentence.
  read(record_text(8, 0.5, eta));
  write_wave_record_log();
  EXPECT_THAT(read_file("wave_ts.log"),
              ::testing::EndsWith(" \nNo frequency cut-off is specified\n"));
}

}  // namespace
}  // namespace korva
