// Plot files of spectra and spreading functions: grids, headers with their
// label widths, row forms, the by-name drivers and the refused peak period.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/spectrum_tables.h"
#include "engine/seastate/torsethaugen2004_constants.h"
#include "engine/seastate/two_peak_spectra.h"
#include "tests/seastate/seastate_fixture.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing_support::FreshSeaState;
using testing_support::name_slot;
using testing_support::stdout_of;

// A file that cannot be opened gives an empty vector and no error, so a missing table shows up as
// a wrong line count or missing text.
std::vector<std::string> lines_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Runs each test in a folder of its own, since the files go to the working
// folder.
class SpectrumTables : public FreshSeaState {
 protected:
  // The order matters: the shared state is cleared first, the old working folder is remembered
  // before it is changed, and the window is set last, after the base class has done its reset.
  void SetUp() override {
    FreshSeaState::SetUp();
    reset_directional_spreading_for_testing();
    // The scale factors live in shared state reached by reference; assigning an empty value clears
    // what an earlier test left.
    torsethaugen_scale_factors() = {};
    old_ = fs::current_path();
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // of one process reuse the name, so the folder is emptied before it is created.
    dir_ = fs::temp_directory_path() / ("korva_tables_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    // Without a window the factor is 0 at positive frequencies, and the tables would hold zeros.
    // The capture keeps any printed text out of the test log.
    stdout_of([] { set_frequency_window(0.0, 100.0, 0.0, 0.0); });
  }
  void TearDown() override {
    // The working folder has to be left before it is deleted, since some platforms refuse to
    // remove the current one.
    fs::current_path(old_);
    fs::remove_all(dir_);
    // SetUp of the base class serves as the reset here, so the next test does not inherit slots or
    // the window.
    FreshSeaState::SetUp();
    reset_directional_spreading_for_testing();
  }
  static std::vector<std::string> rows_after_header(const std::vector<std::string>& all) {
    std::vector<std::string> rows;
    for (const std::string& l : all) {
      // rfind with position 0 matches only at the start of the line. Lines marked " %" are dropped
      // wherever they stand, and blank lines are kept as rows.
      if (l.rfind(" %", 0) != 0) rows.push_back(l);
    }
    return rows;
  }
  fs::path old_, dir_;
};

const std::string kDash = " % -------------------------------------";

TEST_F(SpectrumTables, JonswapFileRunsToTheFirstRowBeyondFivePeakFrequencies) {
  stdout_of([] { set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1); });
  write_spectrum_file();
  const std::vector<std::string> all = lines_of("JONSWAP_1.txt");
  ASSERT_GE(all.size(), 12u);
  const std::vector<std::string> header(all.begin(), all.begin() + 12);
  EXPECT_EQ(header[0], kDash);
  EXPECT_EQ(header[1], " % JONSWAP spectrum");
  EXPECT_EQ(header[2], " % Hs (metre)           4.00000000000000");
  EXPECT_EQ(header[3], " % Tp (seconds)         10.0000000000000");
  EXPECT_EQ(header[4].substr(0, 15), " % gamma       ");
  EXPECT_EQ(header[5].substr(0, 15), " % tau_a       ");
  EXPECT_EQ(header[8], kDash);
  EXPECT_EQ(header[9], " % 1. column: w (radians/second)");
  EXPECT_EQ(header[10], " % 2. column: S(w)");
  EXPECT_EQ(header[11], kDash);
  const std::vector<std::string> rows = rows_after_header(all);
  // With Tp = 10 the limit 5 wp is exactly pi. The step is 0.0100000005, the single-precision
  // 0.001 times 10, and the first row is one step above zero. Row 314 is at 3.14000015, still
  // below pi, and row 315 at 3.15000015 is the first beyond it and ends the file.
  ASSERT_EQ(rows.size(), 315u);
  double w = 0, s = 0;
  ASSERT_EQ(std::sscanf(rows.back().c_str(), "%lf %lf", &w, &s), 2);
  EXPECT_NEAR(w, 3.1500001496169716, 1e-14);
  ASSERT_EQ(std::sscanf(rows[313].c_str(), "%lf", &w), 1);
  EXPECT_LT(w, std::numbers::pi);
  // Index 99 is the hundredth row, w = 1.00000005. The density is compared at the w read back from
  // the file, so rounding of the printed frequency does not count as an error.
  ASSERT_EQ(std::sscanf(rows[99].c_str(), "%lf %lf", &w, &s), 2);
  EXPECT_NEAR(w, 100 * 0.0010000000474974513 * 10.0, 1e-13);
  EXPECT_NEAR(s, jonswap_density(w, 1), 1e-14 * jonswap_density(w, 1));
}

TEST_F(SpectrumTables, TmaTableHasFourExponentColumnsAndWideLabels) {
  stdout_of([] { set_tma_spectrum(3.0, 9.0, 9.81, 2.0, 2000.0, 2); });
  // Start 0.5, step 0.25 and 3 rows in slot 2 give w = 0.5, 0.75 and 1.0, so the last row is the
  // one at w = 1.
  write_slot_spectrum_tables(0.5, 0.25, 3, 2);
  const std::vector<std::string> all = lines_of("TMA_2.txt");
  EXPECT_EQ(all[2], " % Hs (metre)            3.00000000000000");
  EXPECT_EQ(all[5], " % depth (metre)         2000.00000000000");
  EXPECT_EQ(all[12], " % 3. column: JONSWAP(w)");
  EXPECT_EQ(all[13], " % 4. column: phi(w)");
  const std::vector<std::string> rows = rows_after_header(all);
  ASSERT_EQ(rows.size(), 3u);
  // Four columns of 16 characters.
  EXPECT_EQ(rows[0].size(), 64u);
  // Deep water: phi is 1 and the TMA density is the JONSWAP one.
  EXPECT_EQ(rows[2].substr(0, 16), "  0.10000000E+01");
  EXPECT_EQ(rows[2].substr(48), "  0.10000000E+01");
  EXPECT_EQ(rows[2].substr(16, 16), rows[2].substr(32, 16));
}

TEST_F(SpectrumTables, TwoPeakTablesHaveTwoOrFourColumns) {
  // The scale factors shown in the header come from this call. The slot is then filled by hand
  // with the name, Hs and Tp that the table needs.
  stdout_of([] { torsethaugen_normalisation(4, 10); });
  name_slot(1, "TORSETHAUGEN");
  wave_spectra().slots[0].hs = 4;
  wave_spectra().slots[0].tp = 10;
  set_sea_state_options(2, 1);
  write_spectrum_tables(0.0, 0.2, 6);
  std::vector<std::string> all = lines_of("torsethaugen_1.txt");
  // The line's own tail is put back after 32 characters, so the label and its blanks are checked
  // while the digits of the factor stay open.
  EXPECT_EQ(all[4], " % Scaling factor, primar       " + all[4].substr(32));
  EXPECT_EQ(all[4].substr(0, 29), " % Scaling factor, primar    ");
  EXPECT_EQ(all[8], " % 2. column: S(w) (S(w) is the sum of primar and secondary part)");
  EXPECT_EQ(all[9], kDash);
  std::vector<std::string> rows = rows_after_header(all);
  ASSERT_EQ(rows.size(), 6u);
  double w = 0, s = 0;
  // Row index 3 lies at 0.0 + 3 * 0.2 = 0.6, the frequency used for the direct evaluation below.
  ASSERT_EQ(std::sscanf(rows[3].c_str(), "%lf %lf", &w, &s), 2);
  EXPECT_NEAR(s, slot_spectral_density(0.6, 1), 1e-14 * s);

  set_sea_state_options(1, 2);
  // Naming the slot by hand does not load the constants of the 2004 form, so they are set before
  // the table is written.
  set_torsethaugen2004_defaults();
  name_slot(1, "TORSETHAUGEN-2004");
  write_spectrum_tables(0.0, 0.2, 6);
  all = lines_of("torsethaugen2004_1.txt");
  EXPECT_EQ(all[1], " % Torsethaugen (2004) spectrum");
  EXPECT_EQ(all[7], " % 3. column: S(w) - primar part");
  EXPECT_EQ(all[8], " % 4. column: S(w) - secondary part");
  rows = rows_after_header(all);
  ASSERT_EQ(rows.size(), 6u);
  // Zero frequency and the far tail below the thresholds are written as 0.
  EXPECT_EQ(rows[0], "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
  // Four columns of 13 characters, narrower than those of the TMA table.
  EXPECT_EQ(rows[3].size(), 52u);
}

TEST_F(SpectrumTables, CosineTwoSTableHeaderAndPeak) {
  set_cos2s_spreading(std::numbers::pi / 2, 4, 1);
  // The grid starts at the main direction itself, so the first of the two rows holds the peak,
  // where the cosine is 1 and D equals C.
  write_spreading_tables(std::numbers::pi / 2, 0.1, 2);
  const std::vector<std::string> all = lines_of("cos2s_1.txt");
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all[1], " % Cosine 2s spectrum    ");
  EXPECT_EQ(all[2], " % Main direction (deg)           90.0000000000000");
  EXPECT_EQ(all[3], " % s-parameter                      4");
  EXPECT_EQ(all[5], " % 1. column: theta (radians)");
  EXPECT_EQ(all[6], " % 2. column: D(theta)");
  double theta = 0, d = 0;
  ASSERT_EQ(std::sscanf(all[8].c_str(), "%lf %lf", &theta, &d), 2);
  // s = 4: C = 4! / (sqrt(pi) Gamma(4.5)) = 128 / (35 pi).
  EXPECT_NEAR(d, 128.0 / (35.0 * std::numbers::pi), 1e-14);
}

TEST_F(SpectrumTables, EwansTableHasFortySixBlocks) {
  // The spectrum has to come first: the Ewans set-up copies the peak frequency of the same slot
  // when it is called.
  stdout_of([] { set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 2); });
  set_ewans_spreading(0.0, 2);
  write_slot_spreading_tables(-0.5, 0.5, 3, 2);
  const std::vector<std::string> all = lines_of("ewans_2.txt");
  EXPECT_EQ(all[1], " % Ewans spectrum        ");
  EXPECT_EQ(all[3], " % D(theta,w) is plottet for several values of w/wp");
  const std::size_t header = 8;
  // A block is one heading, 3 rows and 2 blank lines, so 6 lines. 46 ratios from 0.5 to 5
  // correspond to a step of 0.1.
  ASSERT_EQ(all.size(), header + 46 * 6);
  EXPECT_EQ(all[header], " % w/wp =        0.500000000000000");
  // Both ratios end in the same column. "0.500000000000000" is one character longer than
  // "5.00000000000000", hence one blank less in the first heading.
  EXPECT_EQ(all[header + 45 * 6], " % w/wp =         5.00000000000000");
  EXPECT_EQ(all[header + 4], " ");
  EXPECT_EQ(all[header + 5], " ");
}

TEST_F(SpectrumTables, DriversWriteNothingForOtherNamesAndHeaderOnlyForNoRows) {
  set_long_crested(0.0, 1);
  write_spreading_tables(0.0, 0.1, 5);
  name_slot(1, "SOMETHING");
  write_spectrum_tables(0.1, 0.1, 5);
  write_spectrum_file();
  // An empty folder shows that not even a file without rows is created for a long-crested slot or
  // an unknown name.
  EXPECT_TRUE(fs::is_empty(dir_));
  stdout_of([] { set_pm_spectrum(2.0, 8.0, 9.81, 1); });
  name_slot(1, "Pierson-Moskowitz");
  // A row count of 0 still creates the file, with its 9 header lines and nothing after the closing
  // dashes.
  write_spectrum_tables(0.1, 0.1, 0);
  const std::vector<std::string> all = lines_of("piersonmoskowitz_1.txt");
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all[1], " % Pierson-Moskowitz spectrum");
  EXPECT_EQ(all[8], kDash);
}

TEST_F(SpectrumTables, PeakPeriodFilesRefuseAPeriodThatEndsNoGrid) {
  stdout_of([] { set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1); });
  // The grid ends at the first row beyond 5 * 2 pi / Tp. For Tp = 0 that limit is infinite, and a
  // comparison with NaN is false, so no row would end it. The period is written straight into the
  // slot, past the set-up call.
  for (const double tp : {0.0, -1.0, std::nan("")}) {
    wave_spectra().slots[0].tp = tp;
    KORVA_EXPECT_STOP(write_spectrum_file(), "peak period Tp that is positive and finite");
  }
}

}  // namespace
}  // namespace korva
