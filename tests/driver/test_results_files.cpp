// The results files written from a hand-built context: golden files of a
// two-seed detailed case, the words and number forms the layouts demand,
// and the behaviour when a file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/main_results_screen.h"
#include "engine/driver/results_files.h"
#include "engine/foundation/clock.h"
#include "engine/foundation/run_log.h"
#include "tests/driver/results_case.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing_support::GoldenCase;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;

// Next to this source: tests/driver/data/results_golden/.
const std::string kGoldenFolder =
    (fs::path(__FILE__).parent_path() / "data" / "results_golden").string() + "/";

using testing_support::lines_of;

// The line after the first line equal to `label`; empty when none.
std::string value_after(const std::string& text, const std::string& label) {
  // Compares whole lines. A label that is absent or has no line after it gives the text "<label
  // missing>", which then shows up in the failure message. The bound is i + 1 < size because size
  // - 1 would wrap round to a huge number for an empty text.
  const auto lines = lines_of(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == label) return lines[i + 1];
  }
  return "<label missing>";
}

// Run-log lines without their time stamps.
std::vector<std::string> log_messages() {
  // The path is asked for at each call, so the lines come from the log in the current temporary
  // folder.
  return testing_support::log_messages_in(log_file_path());
}

// Gives each test its own working folder, results folder and editable GoldenCase. Tests change
// case_ first and then take a context from it, and they read the written files back through the
// helpers below.
class ResultsFiles : public testing::Test {
 protected:
  void SetUp() override {
    reset_run_log();  // the log goes to the temporary working folder
    // The overview carries the time of its creation in its banner, so a golden comparison needs a
    // fixed clock.
    set_clock(testing_support::golden_clock);
    fs::create_directory(work_.path() + "/results");
    // The writers join folder and file name as they are, so the closing slash belongs to the
    // folder.
    case_.folder = work_.path() + "/results/";
  }
  // The clock and the log are shared by the whole process and would otherwise carry over into the
  // next test. This runs before work_ is destroyed, so the log is let go while its folder still
  // exists.
  void TearDown() override {
    set_clock(nullptr);
    reset_run_log();
  }

  std::string file(const std::string& name) const { return read_file(case_.folder + name); }
  bool exists(const std::string& name) const { return fs::exists(case_.folder + name); }
  // Counts the entries directly in the results folder, which also reveals files that no test
  // names.
  std::size_t file_count() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(case_.folder),
                                                  fs::directory_iterator()));
  }
  // The order matters: write_results_overview starts the file anew and write_input_data_echo adds
  // to it. Because of the fresh start, a test can call this repeatedly and each time read only the
  // latest settings.
  std::string overview_with_echo() {
    const ResultsContext c = case_.context();
    CaptureStdout();
    write_results_overview(c);
    write_input_data_echo(c);
    GetCapturedStdout();
    return file("Golden_ResultsOverview.txt");
  }

  TemporaryWorkingFolder work_;
  GoldenCase case_;
};

TEST_F(ResultsFiles, DetailedModeWritesTheGoldenFilesWithProgressLinesInOrder) {
  // Stale, longer files of an earlier run must not leave anything behind.
  const std::string stale(20000, 'x');
  for (const char* name : {"Golden_ResultsOverview.txt", "Golden_WaveCurrentData.txt",
                           "Golden_Results_Seed_1.txt", "Golden_Results_Seed_2.txt"}) {
    // 20000 characters are meant to outlast the new content, so a writer that overwrote without
    // truncating would leave a tail of x and fail the comparison.
    testing_support::write_file(case_.folder + name, stale);
  }
  CaptureStdout();
  write_results_files(case_.context());
  const std::string console = GetCapturedStdout();

  for (const char* name : {"Golden_ResultsOverview.txt", "Golden_WaveCurrentData.txt",
                           "Golden_Results_Seed_1.txt", "Golden_Results_Seed_2.txt"}) {
    EXPECT_EQ(file(name), read_file(kGoldenFolder + name)) << name;
  }
  // The four names written above and nothing else, such as a leftover temporary file.
  EXPECT_EQ(file_count(), 4U);
  EXPECT_EQ(console,
            " \n Writing main results to file...\n"
            " \n Writing wave and current data to file...\n"
            " \n Writing detailed results to file...\n");
  EXPECT_EQ(log_messages(),
            (std::vector<std::string>{"Writing main results to file...",
                                      "Writing wave and current data to file...",
                                      "Writing detailed results to file..."}));
}

// The overview file is the banner, then the console summary, then the echo of the input. The test
// cuts the progress line off the console text and compares the start of the file with banner and
// summary; the echo behind them is left to the golden test.
TEST_F(ResultsFiles, OverviewRepeatsTheConsoleSummaryByteForByte) {
  const ResultsContext c = case_.context();
  CaptureStdout();
  write_main_results_screen(main_results_input(c));
  const std::string console = GetCapturedStdout();
  const std::string overview = overview_with_echo();

  const std::string progress = " \n Writing main results to screen...\n";
  ASSERT_EQ(console.substr(0, progress.size()), progress);
  const std::string summary = console.substr(progress.size());
  const std::string banner = "KORVA V2.0.0 - Marovine\nFile generated: 31.12.2026, 09:05\n\n";
  EXPECT_EQ(overview.substr(0, banner.size() + summary.size()), banner + summary);
}

TEST_F(ResultsFiles, OverviewModeWritesOnlyTheOverviewWithItsEcho) {
  ResultsContext c = case_.context();
  c.results_mode = RESULTS_OVERVIEW;
  CaptureStdout();
  write_results_files(c);
  const std::string console = GetCapturedStdout();
  EXPECT_EQ(file_count(), 1U);
  EXPECT_EQ(console, " \n Writing main results to file...\n");
  // The golden overview but for the results-mode word.
  std::string expected = read_file(kGoldenFolder + "Golden_ResultsOverview.txt");
  const std::string label = "Write results to file (sResultsToFile)\n";
  // The 4 covers "Yes" and its line break. If the golden file lost this label, find would return
  // npos and replace would throw, so the test cannot pass by changing nothing.
  expected.replace(expected.find(label + "Yes\n"), label.size() + 4, label + "overview\n");
  EXPECT_EQ(file("Golden_ResultsOverview.txt"), expected);
}

// Values outside the known modes are handled like RESULTS_NONE here: no file and no progress line,
// although the echo has the word ERROR for them.
TEST_F(ResultsFiles, ModesOtherThanDetailedAndOverviewWriteNothing) {
  for (const std::int32_t mode : {RESULTS_NONE, 0, 4, -1}) {
    ResultsContext c = case_.context();
    c.results_mode = mode;
    CaptureStdout();
    write_results_files(c);
    EXPECT_EQ(GetCapturedStdout(), "") << mode;
    EXPECT_EQ(file_count(), 0U) << mode;
  }
}

// Calls the two writers directly, because write_results_files writes no overview for 2, 0, 4 or -3
// and there would be no echo to read.
TEST_F(ResultsFiles, EchoWritesTheResultsModeWord) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {1, "Yes"}, {2, "No"}, {3, "overview"}, {0, "ERROR"}, {4, "ERROR"}, {-3, "ERROR"}};
  for (const auto& [mode, word] : cases) {
    ResultsContext c = case_.context();
    c.results_mode = mode;
    CaptureStdout();
    write_results_overview(c);
    write_input_data_echo(c);
    GetCapturedStdout();
    EXPECT_EQ(value_after(file("Golden_ResultsOverview.txt"),
                          "Write results to file (sResultsToFile)"),
              word)
        << mode;
  }
}

// Only 1 switches a setting on in the engine, so only 1 is echoed as on.
TEST_F(ResultsFiles, EchoWritesSwitchesAsTrueOnlyForOne) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {1, "True"}, {2, "False"}, {0, "False"}, {3, "False"}, {-1, "False"}};
  for (const auto& [value, word] : cases) {
    // Two switches from different option vectors are set together, so one pass checks that both
    // follow the same rule.
    case_.so[1] = value;  // CalculatedLayFactor
    case_.ho[9] = value;  // IncludeLiftReduction
    const std::string text = overview_with_echo();
    EXPECT_EQ(value_after(text, "Include calculated lay factor"), word) << value;
    EXPECT_EQ(value_after(text, "Include lift reduction factor"), word) << value;
  }
}

// The ramp-up period is shown only when the ramp-up is on; off (any value
// but 1) shows zero, so the label keeps its value line.
TEST_F(ResultsFiles, EchoShowsTheRampUpPeriodOnlyWhenRampUpIsOn) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {1, "      100.000000000000000"},
      {2, "        0.000000000000000"},
      {7, "        0.000000000000000"}};
  for (const auto& [ramp_up, value] : cases) {
    // Only the switch changes; the period in the case stays at 100. The zero is therefore chosen
    // by the echo, printed in the same field of 25 characters with 15 decimals.
    case_.sv[1] = ramp_up;
    const std::string text = overview_with_echo();
    EXPECT_EQ(value_after(text, "T,ramp (RampUpPeriod)"), value) << ramp_up;
  }
}

// Sets both switches to the values that call for a note. The expected text runs from the section
// heading to the beta label, so it also fixes the order of the notes and their place ahead of the
// first regular entry.
TEST_F(ResultsFiles, EchoNotesTheSolverSwitchesOnlyWhenTheyDifferFromTheDriversValues) {
  ResultsContext c = case_.context();
  c.brelox_alignment = true;
  c.reduced_penetration_build_up = false;
  CaptureStdout();
  write_results_overview(c);
  write_input_data_echo(c);
  GetCapturedStdout();
  const std::string text = file("Golden_ResultsOverview.txt");
  const std::string expected =
      "Dynamic solution variables\n------------------------------\n"
      "Align with BRELOX - value (BreloxAlignment)\nTrue\n\n"
      "Reduced penetration build-up on clay - value (ReducedPenetrationBuildUp)\nFalse\n\n"
      "beta\n";
  EXPECT_NE(text.find(expected), std::string::npos);
}

TEST_F(ResultsFiles, SeedNumbersOfThreeDigitsFillTheirFieldsWithAsterisks) {
  // Extends the two-seed case to 100 seeds, the first number that no longer fits a field of two
  // characters.
  case_.widen_to(100);
  const ResultsContext c = case_.context();
  CaptureStdout();
  write_results_overview(c);
  write_input_data_echo(c);
  write_wave_current_data(c);
  // The result is kept and asserted after the capture has ended. A failing ASSERT returns from the
  // test at once and would leave the console captured.
  const bool written = write_seed_results_file(c, 100);
  GetCapturedStdout();
  ASSERT_TRUE(written);

  const std::string overview = file("Golden_ResultsOverview.txt");
  EXPECT_NE(overview.find("\nSeed 99       0.500000000000E-01"), std::string::npos);
  EXPECT_NE(overview.find("\nSeed **       0.500000000000E-01"), std::string::npos);
  EXPECT_NE(overview.find("\nSeed **:         1234567                       -3\n"),
            std::string::npos);
  const auto wave = lines_of(file("Golden_WaveCurrentData.txt"));
  ASSERT_GT(wave.size(), 14U);
  // A line has 25 characters for the time and 50 for each seed, here 5025 in all.
  EXPECT_EQ(wave[14].size(), 25U + 50U * 100U);
  // The block of seed 100 starts after the time column and 99 blocks, at 25 + 99 * 50 = 4975.
  EXPECT_EQ(wave[14].substr(25 + 99 * 50), "  ==================== Seed ** ===================");
  // Seed 100 repeats the data of seed 2.
  EXPECT_EQ(file("Golden_Results_Seed_100.txt"),
            read_file(kGoldenFolder + "Golden_Results_Seed_2.txt"));
}

// File names spell the number out in full, unlike the tables with their two-character field, so
// the files of seeds from 100 on stay distinct.
TEST_F(ResultsFiles, SeedFileNamesCarryTheSeedNumberWithoutPadding) {
  const ResultsContext c = case_.context();
  EXPECT_EQ(seed_results_path(c, 9), case_.folder + "Golden_Results_Seed_9.txt");
  EXPECT_EQ(seed_results_path(c, 10), case_.folder + "Golden_Results_Seed_10.txt");
  EXPECT_EQ(seed_results_path(c, 100), case_.folder + "Golden_Results_Seed_100.txt");
  // An empty folder and job name add nothing to the path, which leaves a name relative to the
  // working folder that begins with the underscore.
  ResultsContext blank = c;
  blank.job_name = "";
  blank.results_folder = "";
  EXPECT_EQ(results_overview_path(blank), "_ResultsOverview.txt");
  EXPECT_EQ(wave_current_data_path(blank), "_WaveCurrentData.txt");
}

TEST_F(ResultsFiles, WithoutSeedsTheWaveFileHoldsTheHeaderAndTheTimeColumnOnly) {
  // The seed count is held in the case and again in its options, and the series are sized by it,
  // so the four are changed together to keep the case consistent.
  case_.nseeds = 0;
  case_.ho[7] = 0;
  case_.velocity.clear();
  case_.acceleration.clear();
  const ResultsContext c = case_.context();
  CaptureStdout();
  EXPECT_TRUE(write_wave_current_data(c));
  const bool seeds_written = write_seed_results(c);
  const std::string console = GetCapturedStdout();
  // Having no seed to write counts as success, and the progress line still appears.
  EXPECT_TRUE(seeds_written);
  EXPECT_EQ(console,
            " \n Writing wave and current data to file...\n"
            " \n Writing detailed results to file...\n");

  const auto lines = lines_of(file("Golden_WaveCurrentData.txt"));
  // 18 header lines, the column title and three time rows make 22.
  ASSERT_EQ(lines.size(), 22U);
  EXPECT_EQ(lines[4], "           0");
  // These four lines hold the headings of the seed blocks. Without seeds only the blank time
  // column of 25 characters is left.
  for (std::size_t i = 14; i < 18; ++i) EXPECT_EQ(lines[i], std::string(25, ' ')) << i;
  EXPECT_EQ(lines[18], "            Time         ");
  EXPECT_EQ(lines[19], "    0.000000000000000E+00");
  EXPECT_EQ(lines[21], "    0.200000000000000E+00");
  EXPECT_EQ(file_count(), 1U);  // no per-seed file
}

// The first file that fails ends the set: one error line, no later writer.
TEST_F(ResultsFiles, AMissingFolderGivesOneErrorLineAndNoFile) {
  // This folder is not created, so opening the first file fails.
  case_.folder = work_.path() + "/removed/";
  const ResultsContext c = case_.context();
  CaptureStdout();
  EXPECT_FALSE(write_results_files(c));
  const std::string console = GetCapturedStdout();

  std::vector<std::string> errors;
  for (const auto& line : lines_of(console)) {
    if (line.find("Error") != std::string::npos) errors.push_back(line);
  }
  // Comparing the whole list also rules out a second error, which the wave or seed writers would
  // add if they still ran.
  EXPECT_EQ(errors, std::vector<std::string>{" *** Error: Results file could not be written: " + case_.folder +
                                             "Golden_ResultsOverview.txt (No such file or directory) ***"});
  EXPECT_EQ(console.find("Writing wave and current data"), std::string::npos);
  const auto logged = log_messages();
  ASSERT_EQ(logged.size(), 2U);  // the progress line and the error
  EXPECT_EQ(logged[1], "Error: Results file could not be written: " + case_.folder +
                           "Golden_ResultsOverview.txt (No such file or directory)");
  // The writers report a missing folder and do not create it.
  EXPECT_FALSE(fs::exists(case_.folder));
}

TEST_F(ResultsFiles, AFailedWriteLeavesNoTruncatedFile) {
  // A full device: the open succeeds, the data cannot be written.
  fs::create_symlink("/dev/full", case_.folder + "Golden_WaveCurrentData.txt");
  CaptureStdout();
  const bool written = write_wave_current_data(case_.context());
  const std::string console = GetCapturedStdout();
  EXPECT_FALSE(written);
  EXPECT_NE(console.find(" *** Error: Results file could not be written: " + case_.folder +
                         "Golden_WaveCurrentData.txt (No space left on device) ***\n"),
            std::string::npos);
  // symlink_status looks at the link itself, while a plain exists would follow it to the device,
  // which remains. What has to be gone is the entry under the results file's name.
  EXPECT_FALSE(fs::exists(fs::symlink_status(case_.folder + "Golden_WaveCurrentData.txt")));
}

// The echo extends a file that write_results_overview has made. Called alone it fails with an
// error line, so an echo without its summary cannot appear.
TEST_F(ResultsFiles, TheEchoNeverCreatesTheOverviewFile) {
  CaptureStdout();
  const bool written = write_input_data_echo(case_.context());
  const std::string console = GetCapturedStdout();
  EXPECT_FALSE(written);
  EXPECT_NE(console.find("Results file could not be written: " + case_.folder +
                         "Golden_ResultsOverview.txt (No such file or directory)"),
            std::string::npos);
  EXPECT_EQ(file_count(), 0U);
}

// A context whose arrays are shorter than its counts is reported, never read
// past its end.
TEST_F(ResultsFiles, ArraysShorterThanTheirCountsAreReportedNotRead) {
  // Each seed has five counters, so 7 of 10 leave seed 1 complete and seed 2 with two.
  case_.counters.resize(7);        // seed 2 lacks its counters
  // Three samples for each of two seeds make 6 values; 5 leave the last one out.
  case_.acceleration.resize(5);    // seed 2 lacks its last acceleration
  const ResultsContext c = case_.context();
  CaptureStdout();
  const bool wave = write_wave_current_data(c);
  const bool seeds = write_seed_results(c);
  const std::string console = GetCapturedStdout();
  EXPECT_FALSE(wave);
  EXPECT_FALSE(seeds);
  // Seed files stand alone, so seed 1 with complete data is still written as usual. The wave file
  // holds both seeds side by side, so one missing value leaves no file at all.
  EXPECT_EQ(file("Golden_Results_Seed_1.txt"), read_file(kGoldenFolder + "Golden_Results_Seed_1.txt"));
  EXPECT_FALSE(exists("Golden_Results_Seed_2.txt"));
  EXPECT_FALSE(exists("Golden_WaveCurrentData.txt"));
  EXPECT_NE(console.find("Golden_Results_Seed_2.txt (results data incomplete)"), std::string::npos);
  EXPECT_NE(console.find("Golden_WaveCurrentData.txt (results data incomplete)"), std::string::npos);
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

// No stored samples, given as 0 or as a negative count: the per-seed file
// holds its 14 header lines and no value line.
class SeedFileWithoutSamples : public ResultsFiles,
                               public testing::WithParamInterface<std::int32_t> {};

// Calls the writer for one seed directly. The header does not depend on the sample count, so the
// file is still written and the call succeeds.
TEST_P(SeedFileWithoutSamples, HoldsOnlyTheHeaderLines) {
  ResultsContext c = case_.context();
  c.result_sample_count = GetParam();
  CaptureStdout();
  const bool written = write_seed_results_file(c, 1);
  GetCapturedStdout();
  ASSERT_TRUE(written);
  EXPECT_EQ(lines_of(file("Golden_Results_Seed_1.txt")).size(), 14U);
}

// The negative count matters because, converted to an unsigned size, -1 would become a huge number
// of rows instead of none.
INSTANTIATE_TEST_SUITE_P(Counts, SeedFileWithoutSamples, testing::Values(0, -1));

}  // namespace
}  // namespace korva
