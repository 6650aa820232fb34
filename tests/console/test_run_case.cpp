/*
 * Checks how the console turns a case file and its command line arguments into one call of the
 * engine, or into a stop with a status. Two small rules, the step count and the option conflicts,
 * are called directly; the other tests write a case file and, where needed, a series file, and
 * then call run_case with recording_entry in the engine's place. What that entry receives is kept
 * in the global g_record, which each run clears first, so the expectations on it must follow the
 * run they belong to. Console output is compared as text, often down to the spacing, because the
 * messages and their order are part of what is checked.
 */
#include "console/run_case.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/console/case_file_writer.h"
#include "tests/console/console_test_support.h"
#include "tests/console/recording_entry.h"
#include "tests/console/series_file_writer.h"

namespace korva::console {
namespace {

using console_test::case_value_lines;
using console_test::CaseFileWriter;
using console_test::CaseLine;
using console_test::ConsoleRun;
using console_test::file_text;
using console_test::LineKind;
using console_test::load_file_lines;
using console_test::run_console;
using console_test::SeedRow;
using console_test::series_row;
using console_test::SeriesHeader;
using console_test::wave_file_lines;
using console_test::all_zero;
using console_test::g_record;
using console_test::Recorded;
using console_test::recording_entry;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;
using ::testing::HasSubstr;
using ::testing::Not;

// ---------------------------------------------------------------------------
// Files of the tests.

std::string fixed(double value, int decimals = 10) {
  // Ten decimals drop the rounding error of a product: 3 * 0.1 is 0.30000000000000004 but is
  // written as 0.3000000000, so a reader gets the double nearest to 0.3. Text beyond 63 characters
  // would be cut by snprintf, not overrun the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A sound case for the run routine: irregular waves, no results text, a
// 1000 s storm at 0.05 s with results every 0.1 s; the other lines keep the
// generator's values.
CaseFileWriter sound_case(std::vector<SeedRow> seeds) {
  CaseFileWriter writer(std::move(seeds));
  writer.set(4, "V2.0.0")
      .set(18, "1")         // hydromodel
      .set(21, "2")         // GenerateRegularWave: irregular
      .set(36, "No")        // results to file
      .set(54, "1")         // water-filled pipe switch
      .set(219, "1000.")    // Tstorm
      .set(255, "0.3")      // U_c
      .set(287, "1")        // ramp-up switch on
      .set(290, "0.")       // t_start
      .set(293, "0.05")     // delta_t
      .set(296, "20001")    // NrOfTimesteps
      .set(299, "0.1")      // delta_t_signal
      .set(302, "10")       // NrOfTimesteps_signal
      .set(308, "0.1")      // delta_t_plot
      .set(317, "0")
      .set(320, "0");
  return writer;
}

// Names and numbers count from 1, so seed_rows(2) gives {"seed1", 101, 201} and {"seed2", 102,
// 202}. The two number ranges differ, so that swapped phase and crest columns would show up in the
// recorded tables.
std::vector<SeedRow> seed_rows(int count) {
  std::vector<SeedRow> rows;
  for (int k = 1; k <= count; ++k) rows.push_back({"seed" + std::to_string(k), 100 + k, 200 + k});
  return rows;
}

// Horizontal load of seed s (1-based) in row i (0-based): distinct per cell.
double load_value(int s, int i) { return 1000.0 * s + i; }

// A load file of `rows` rows from time 0 at `step`, `seeds` columns of
// horizontal load, no lift.
std::string load_file(int seeds, int rows, double step) {
  // With rows = 0 the loop adds nothing and the file has a header that announces 0 steps, which
  // the test for too short series relies on.
  std::vector<std::string> lines;
  for (int i = 0; i < rows; ++i) {
    std::vector<std::string> values = {fixed(i * step)};
    // One decimal is enough here, as the loads are whole numbers; they survive the trip through
    // text exactly and can be compared with EXPECT_EQ.
    for (int s = 1; s <= seeds; ++s) values.push_back(fixed(load_value(s, i), 1));
    lines.push_back(series_row(values));
  }
  // The header's seed count, step count and time step come from the same arguments as the rows, so
  // header and body agree for every file built here.
  return file_text(load_file_lines(
      {.seeds = std::to_string(seeds), .steps = std::to_string(rows), .time_step = fixed(step), .word = "No"},
      lines));
}

// The element (1-based) of an n x seeds column-major matrix.
double cell(const std::vector<double>& matrix, int n, int row, int seed) {
  // Seeds follow one another as blocks of n rows: with n = 2001, row 17 of seed 2 is element 2001
  // + 16 = 2017. There is no range check, so the size of the matrix should be asserted before this
  // is called.
  return matrix[static_cast<std::size_t>((seed - 1) * n + (row - 1))];
}

std::string seeds_line(int count) {
  // The eleven blanks and one digit make up a field twelve characters wide. The padding is fixed,
  // so this helper matches the console's line only for counts from 1 to 9.
  return " The number of seeds has been updated and set equal to " + std::string(11, ' ') +
         std::to_string(count) + ".";
}

// Expected when the forces are read from a load file or come from the sine force. The entries are
// compared with whole output lines, so their leading blanks count.
const std::string kNotice[] = {" Hydrodynamic forces will be read (HydroModel 0) or ",
                               "  calculated (HydroModel 5) directly.",
                               " No wave data (velocity, acceleration) will be read or generated."};

// Fixture for the tests that go through run_case. GoogleTest builds a new object for each test, so
// folder_ is new each time as well, while g_record is global and has to be cleared by hand.
class RunCase : public ::testing::Test {
 protected:
  void SetUp() override { g_record = Recorded{}; }

  ConsoleRun run(const RunArguments& arguments, const std::string& answers = "") {
    // Cleared here as well as in SetUp because many tests run several cases in a loop; without it
    // the call count would add up and the check for exactly one call would fail from the second
    // pass on.
    g_record = Recorded{};
    return run_console([&](auto& in, auto& out) { run_case(arguments, &recording_entry, in, out); }, answers);
  }
  // A run that must reach the engine with zeroed result arrays.
  ConsoleRun run_to_engine(const RunArguments& arguments) {
    // These are EXPECT checks because the ASSERT macros need a function that returns void. A
    // caller therefore goes on after a failure here, and has to assert a vector's size itself
    // before it indexes into it.
    ConsoleRun outcome = run(arguments);
    EXPECT_FALSE(outcome.stop) << outcome.out;
    EXPECT_EQ(g_record.calls, 1) << outcome.out;
    EXPECT_TRUE(g_record.results_zero);
    // Holds for an empty series too: a case with 0 signal steps must still hand over pointers.
    EXPECT_TRUE(g_record.series_pointers_given);
    return outcome;
  }

  // Lets the tests use bare names such as "case.krv". Within one test the folder stays the same,
  // so each pass of a loop overwrites the files of the pass before.
  TemporaryWorkingFolder folder_;
};

// ---------------------------------------------------------------------------

TEST(StepCount, CountsBothEndsAndFlagsAPartialLastStep) {
  // The count includes the start and the end of the span. partial is 1 when the last step is cut
  // short, and also when no usable count exists, in which case the count is 0.
  struct Case {
    double span, step;
    std::int32_t count, partial;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 200 / 0.3 is 666.67: 666 whole steps give 667 points and the end of the span adds one, hence
  // 668 with partial set. A span of 0 with a valid step still has its one starting point. NaN, a
  // zero step, a negative span and 1e10 steps, which do not fit an int32, all give 0 instead of an
  // undefined conversion.
  for (const Case& c : {Case{10800.0, 0.1, 108001, 0}, Case{200.0, 0.3, 668, 1}, Case{0.0, 1.0, 1, 0},
                        Case{199.95, 1.0, 201, 1}, Case{1000.0, 1.0, 1001, 0}, Case{nan, 1.0, 0, 1},
                        Case{1.0, nan, 0, 1}, Case{1.0, 0.0, 0, 1}, Case{0.0, 0.0, 0, 1},
                        Case{1e10, 1.0, 0, 1}, Case{-5.0, 1.0, 0, 1}}) {
    const StepCount got = step_count(c.span, c.step);
    EXPECT_EQ(got.count, c.count) << c.span << " / " << c.step;
    EXPECT_EQ(got.partial, c.partial) << c.span << " / " << c.step;
  }
}

// The three conflict rules: warnings change the setting and go on; errors
// stop with the status of their kind.
TEST(OptionConflicts, WarnOrStopInTheirOrder) {
  // The blank in the name shows that the messages quote the file name unchanged. The texts below
  // are compared as complete lines, so any change of wording in the rules has to be repeated here.
  const std::string c = "my case.krv";
  const std::string w1 =
      "'sResultsToFile' in '" + c +
      "' is set to 'No' (do not write results to file), while CLI is run with argument '--output'. CLI "
      "arguments override conflicting arguments given in .krv input file arguments. Correct the .krv input "
      "file to avoid seeing this warning message. Overview results will be written to 'out dir'.";
  const std::string e1 = "'sResultsToFile' in '" + c +
                         "' is set to write results to file. The results output directory must be specified "
                         "with the Command Line Argument '--output'.";
  const std::string w2 =
      "'hydromodel' in '" + c +
      "' is not set to '0' (read hydrodynamic load time series from file), while CLI is run with argument "
      "'--loads-from-file'. CLI arguments override conflicting arguments given in .krv input file arguments. "
      "Correct the .krv input file to avoid seeing this warning message.";
  const std::string e2 = "'hydromodel' = 0 in '" + c +
                         "', which is interpreted as 'read hydrodynamic loads time series from file'. The "
                         "hydrodynamic loads time series file must be specified with the Command Line "
                         "Argument '--loads-from-file'.";
  // The four settings are listed as results_mode, hydromodel, GenerateRegularWave and
  // waves_from_file. For results_mode 1 is detailed, 2 is no results and 3 is overview;
  // waves_from_file is 1 for yes and 2 for no. An empty stop means that the rules return normally.
  struct Case {
    const char* name;
    bool folder, load, wave;
    ConflictSettings in;
    std::vector<std::string> lines;  // the rules' own lines, in order
    std::optional<int> stop;
    ConflictSettings after;
  };
  // Rules build on each other within a row: with both a folder and a load file, {2, 4, 2, 2} first
  // becomes {3, 4, 2, 2} by the output rule and then {3, 0, 2, 2} by the load rule. Rows that stop
  // leave the last member empty, since it is not looked at for them.
  const std::vector<Case> cases = {
      {"no conflict", false, false, false, {2, 1, 2, 2}, {}, {}, {2, 1, 2, 2}},
      {"W1: output for a 'No' case", true, false, false, {2, 1, 2, 2}, {w1}, {}, {3, 1, 2, 2}},
      {"output for a detailed case", true, false, false, {1, 1, 2, 2}, {}, {}, {1, 1, 2, 2}},
      {"E1: detailed without output", false, false, false, {1, 1, 2, 2}, {e1}, 3, {}},
      {"E1: overview without output", false, false, false, {3, 1, 2, 2}, {e1}, 3, {}},
      {"W2: loads for hydromodel 4", false, true, false, {2, 4, 2, 2}, {w2}, {}, {2, 0, 2, 2}},
      {"loads for hydromodel 0", false, true, false, {2, 0, 2, 2}, {}, {}, {2, 0, 2, 2}},
      {"E2: hydromodel 0 without loads", false, false, false, {2, 0, 2, 2}, {e2}, 2, {}},
      {"E2 comes before the waves", false, false, true, {2, 0, 2, 2}, {e2}, 2, {}},
      {"waves for GenerateRegularWave 3", false, false, true, {2, 1, 3, 2}, {}, {}, {2, 1, 3, 1}},
      {"W1 then W2 stay on the screen", true, true, false, {2, 4, 2, 2}, {w1, w2}, {}, {3, 0, 2, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RunArguments run{.case_file = c};
    if (k.folder) run.results_folder = "out dir";
    if (k.load) run.load_file = "loads.txt";
    if (k.wave) run.wave_file = "waves.txt";
    // The rules change the settings in place, so they get a copy and the table stays as written.
    ConflictSettings s = k.in;
    const ConsoleRun got = run_console([&](auto&, auto& out) { warn_option_conflicts(run, s, out); });
    EXPECT_EQ(got.stop, k.stop);
    const std::vector<std::string> lines = got.lines();
    // A stop prints its closing lines after the rule's own, so at this point the output may be
    // longer than the expected list. The exact count is checked further down, for the rows that go
    // on.
    ASSERT_GE(lines.size(), k.lines.size()) << got.out;
    for (std::size_t i = 0; i < k.lines.size(); ++i) EXPECT_EQ(lines[i], k.lines[i]);
    if (k.stop) {
      EXPECT_THAT(got.out, HasSubstr(" Exit code: " + std::to_string(*k.stop) + "\n"));
      // After a stop the settings are of no use to a caller, so they are not compared.
      continue;
    }
    EXPECT_EQ(lines.size(), k.lines.size()) << got.out;
    EXPECT_EQ(s.results_mode, k.after.results_mode);
    EXPECT_EQ(s.hydromodel, k.after.hydromodel);
    EXPECT_EQ(s.GenerateRegularWave, k.after.GenerateRegularWave);
    EXPECT_EQ(s.waves_from_file, k.after.waves_from_file);
  }
}

// Only pieces of the wave messages are pinned, not their whole wording. With a wave file, {2, 1,
// 2, 2} must end as {2, 1, 3, 1}; a case that already says 3 but has no wave file must stop with
// status 2.
TEST(OptionConflicts, TheWaveRulesNameTheSettingTheValueAndTheOption) {
  const RunArguments with_waves{.case_file = "c.krv", .wave_file = "w.txt"};
  ConflictSettings s{2, 1, 2, 2};
  const ConsoleRun w3 = run_console([&](auto&, auto& out) { warn_option_conflicts(with_waves, s, out); });
  ASSERT_FALSE(w3.stop);
  ASSERT_EQ(w3.lines().size(), 1u) << w3.out;
  for (const char* piece : {"'GenerateRegularWave'", "'c.krv'", "'3'", "read wave time series from file",
                            "'--waves-from-file'", "CLI arguments override conflicting arguments"})
    EXPECT_THAT(w3.out, HasSubstr(piece));
  EXPECT_EQ(s.GenerateRegularWave, 3);
  EXPECT_EQ(s.waves_from_file, 1);

  const RunArguments without{.case_file = "c.krv"};
  ConflictSettings three{2, 1, 3, 2};
  const ConsoleRun e3 = run_console([&](auto&, auto& out) { warn_option_conflicts(without, three, out); });
  EXPECT_EQ(e3.stop, std::optional<int>(2));
  // Reads the first output line through at(), so a run that printed nothing fails with an
  // exception instead of an access past the end.
  for (const char* piece :
       {"'GenerateRegularWave' = 3", "'c.krv'", "read wave time series from file", "'--waves-from-file'"})
    EXPECT_THAT(e3.lines().at(0), HasSubstr(piece));
}

// ---------------------------------------------------------------------------

// The 200 s load file for a 1000 s storm: the storm, the analysis steps
// and the returned rows follow the series; the result rows follow the
// shortened storm at the result time step.
TEST_F(RunCase, ALoadFileShorterThanTheStormShortensIt) {
  // m and plot_step are the expected number and spacing of the result rows. s3 tells whether the
  // two messages about changed result vectors must appear; where it is false they must be absent.
  struct Case {
    const char* delta_t_plot;
    std::int32_t m;
    double plot_step;
    bool s3;
  };
  // The file ends at 2000 x 0.1 = 200 s, which gives 200 / 0.05 + 1 = 4001 analysis steps. A
  // result step of 1.0 s stays and gives 201 rows, while 0.1 s is expected to become the analysis
  // step of 0.05 s with 4001 rows.
  for (const Case& c : {Case{"0.1", 4001, 0.05, true}, Case{"1.0", 201, 1.0, false}}) {
    SCOPED_TRACE(c.delta_t_plot);
    // The case starts from hydromodel 4 and five seeds, so this one run also shows the load option
    // overriding the model and the file's two seeds replacing the table's five.
    write_file("case.krv", sound_case(seed_rows(5)).set(18, "4").set(308, c.delta_t_plot).text());
    write_file("loads.txt", load_file(2, 2001, 0.1));
    const ConsoleRun got = run_to_engine({.case_file = "case.krv", .load_file = "loads.txt"});
    const std::vector<std::string> lines = got.lines();
    // Compares complete lines, which pins the column widths of the printed numbers as well as the
    // words.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_THAT(got.out, HasSubstr("'hydromodel' in 'case.krv' is not set to '0'"));
    for (const std::string& line : kNotice) EXPECT_TRUE(has(line)) << line;
    EXPECT_TRUE(has(seeds_line(2))) << got.out;
    EXPECT_TRUE(has(" WARNING: The loaded input signal is shorter than the design storm."));
    EXPECT_TRUE(has(" The length of the design storm is set to:      200.0000000000000000 [s]."));
    EXPECT_TRUE(has(" The number of time steps for the analysis is set to:         4001"));
    EXPECT_EQ(has(" The number of time steps for the result vectors is set to         4001."), c.s3);
    EXPECT_EQ(has(" The time step for the result vectors is set to        0.0500000000000000."), c.s3);
    EXPECT_TRUE(has(" WARNING: Ramp-up period was activated in the Case File."));
    EXPECT_TRUE(has(" RampUp is set to FALSE, so that the force signal is not affected."));
    EXPECT_THAT(got.out, Not(HasSubstr("ERROR")));

    const Recorded& r = g_record;
    EXPECT_EQ(r.hydro_options[0], 0);  // hydromodel
    EXPECT_EQ(r.hydro_options[3], 2);  // GenerateRegularWave
    EXPECT_EQ(r.hydro_options[7], 2);  // numseeds
    EXPECT_EQ(r.hydro[8], 200.0);      // Tstorm
    EXPECT_EQ(r.nt, 4001);
    EXPECT_EQ(r.n, 2001);
    EXPECT_EQ(r.m, c.m);
    EXPECT_EQ(r.time_settings[2], 0.1);  // delta_t_signal of the file
    EXPECT_EQ(r.time_settings[3], c.plot_step);
    EXPECT_EQ(r.return_count, 201);
    EXPECT_EQ(r.return_partial, 0);
    EXPECT_EQ(r.return_step, 1.0);
    // The case file switches the ramp-up on, so a 2 here can only come from the run routine, which
    // turns it off for loads read from a file.
    EXPECT_EQ(r.solver[1], 2);  // ramp-up off
    EXPECT_EQ(r.waves_from_file, 2);
    EXPECT_EQ(r.acceleration_given, 0);
    ASSERT_EQ(r.time.size(), 2001u);
    EXPECT_EQ(r.time.back(), 200.0);
    ASSERT_EQ(r.horizontal.size(), 2u * 2001u);
    // First cell, last cell and one in the middle: 1000, 4000 and 2016. A matrix filled row by
    // row, or shifted by one, would miss at least one of them.
    EXPECT_EQ(cell(r.horizontal, 2001, 1, 1), load_value(1, 0));
    EXPECT_EQ(cell(r.horizontal, 2001, 2001, 2), load_value(2, 2000));
    EXPECT_EQ(cell(r.horizontal, 2001, 17, 2), load_value(2, 16));
    EXPECT_TRUE(all_zero(r.vertical.data(), 2 * 2001));
    EXPECT_TRUE(all_zero(r.velocity.data(), 2 * 2001));
    EXPECT_TRUE(all_zero(r.acceleration.data(), 2 * 2001));
  }
}

// The limit case for the sample count: 200 / 0.1 + 1 = 2001 analysis steps against 2001 samples in
// the file. Equal numbers pass, and as the series ends exactly with the storm nothing is
// shortened. The table and the file both have two seeds, so no mismatch is reported either.
TEST_F(RunCase, ASeriesAsLongAsTheStormKeepsTheCaseAndNEqualToNtPasses) {
  write_file("case.krv",
             sound_case(seed_rows(2)).set(18, "0").set(219, "200.").set(293, "0.1").set(296, "2001").text());
  write_file("loads.txt", load_file(2, 2001, 0.1));
  const ConsoleRun got = run_to_engine({.case_file = "case.krv", .load_file = "loads.txt"});
  EXPECT_THAT(got.out, Not(HasSubstr("shorter than the design storm")));
  EXPECT_THAT(got.out, Not(HasSubstr("Mismatch")));
  EXPECT_EQ(g_record.nt, 2001);
  EXPECT_EQ(g_record.n, 2001);
  EXPECT_EQ(g_record.hydro[8], 200.0);
}

// More samples than analysis steps; an analysis step of 0 leaves no steps
// at all (and no undefined conversion on the way).
TEST_F(RunCase, ASeriesWithMoreSamplesThanStepsStops) {
  struct Case {
    const char* delta_t;
    int rows;
    double step;
    const char* nt;
  };
  // The first file has 8000 x 0.025 = 200 s, so the storm shrinks to 200 s and leaves 4001
  // analysis steps for 8001 samples. In the second, a step of 0 gives a count of 0, which is below
  // any number of samples. Both texts are padded to the twelve characters of the printed field.
  for (const Case& c : {Case{"0.05", 8001, 0.025, "        4001"}, Case{"0.", 2001, 0.1, "           0"}}) {
    SCOPED_TRACE(c.delta_t);
    write_file("case.krv", sound_case(seed_rows(2)).set(18, "0").set(293, c.delta_t).text());
    write_file("loads.txt", load_file(2, c.rows, c.step));
    const ConsoleRun got = run({.case_file = "case.krv", .load_file = "loads.txt"});
    EXPECT_EQ(got.stop, std::optional<int>(1));
    // The refusal must come before the engine is called, not only be reported.
    EXPECT_EQ(g_record.calls, 0);
    EXPECT_THAT(got.out, HasSubstr(" The number of time steps for the analysis is set to: " + std::string(c.nt) + "\n"));
    EXPECT_THAT(got.out,
                HasSubstr(" \n ERROR: The input signal time step is smaller than the dynamic analysis time step.\n"
                          " Please adjust the input signal or the analysis settings and try again.\n"
                          " KORVA is shutting down.\n \n \n KORVA is shutting down...\n"));
  }
}

// The engine needs two rows of a series; fewer are refused before the
// storm rule would look for a last time.
TEST_F(RunCase, ASeriesOfFewerThanTwoRowsIsRefused) {
  struct Case {
    const char* name;
    bool loads;
    int rows;
  };
  for (const Case& c : {Case{"loads, no row", true, 0}, Case{"loads, one row", true, 1},
                        Case{"waves, one row", false, 1}, Case{"waves, no row", false, 0}}) {
    SCOPED_TRACE(c.name);
    RunArguments arguments{.case_file = "case.krv"};
    // Each branch sets the model or wave option that fits its file, so no conflict rule speaks up
    // and the stop comes from the series itself.
    if (c.loads) {
      write_file("case.krv", sound_case(seed_rows(1)).set(18, "0").text());
      write_file("series.txt", load_file(1, c.rows, 0.1));
      arguments.load_file = "series.txt";
    } else {
      write_file("case.krv", sound_case(seed_rows(1)).set(21, "3").text());
      std::vector<std::string> rows;
      // The columns are time, velocity and acceleration.
      for (int i = 0; i < c.rows; ++i) rows.push_back(series_row({fixed(0.1 * i), "0.5", "0.0"}));
      write_file("series.txt", file_text(wave_file_lines(
                                   {.steps = std::to_string(c.rows), .time_step = "0.1", .current = "0.3"}, rows)));
      arguments.wave_file = "series.txt";
    }
    const ConsoleRun got = run(arguments);
    EXPECT_EQ(got.stop, std::optional<int>(1)) << got.out;
    EXPECT_EQ(g_record.calls, 0);
    EXPECT_THAT(got.out, HasSubstr(" ERROR: "));
    EXPECT_THAT(got.out, HasSubstr("KORVA is shutting down..."));
  }
}

// The load file named here does not exist. If the series were opened before the conflict rules
// ran, its name would turn up in the output and the status would not be the 3 of the missing
// output folder.
TEST_F(RunCase, ResultsAskedForWithoutOutputStopBeforeTheSeriesFileIsOpened) {
  write_file("case.krv", sound_case(seed_rows(1)).set(36, "overview").set(18, "0").text());
  const ConsoleRun got = run({.case_file = "case.krv", .load_file = "missing-loads.txt"});
  EXPECT_EQ(got.stop, std::optional<int>(3));
  EXPECT_THAT(got.out, HasSubstr("' is set to write results to file."));
  EXPECT_THAT(got.out, Not(HasSubstr("missing-loads")));
  EXPECT_EQ(g_record.calls, 0);
}

// Tstorm / delta_t_plot x seeds with the values of the case: equal to the
// limit is quiet, above it warns, and the run goes on.
TEST_F(RunCase, TheMemoryWarningStartsAboveTheLimit) {
  // 3600 / 0.01 x 65 = 23,400,000 is the last quiet product and 66 seeds make 23,760,000. The
  // result rows stay at 360001 in both runs, as the warning changes no setting.
  for (const int seeds : {65, 66}) {
    SCOPED_TRACE(seeds);
    write_file("case.krv", sound_case(seed_rows(seeds)).set(219, "3600.").set(308, "0.01").text());
    const ConsoleRun got = run_to_engine({.case_file = "case.krv"});
    const bool warned = got.out.find(" \n Your analysis might run out of memory.\n If so happens, please increase "
                                     "\"delta_t_results\" or decrease the number of seeds.\n \n") !=
                        std::string::npos;
    EXPECT_EQ(warned, seeds == 66) << got.out;
    EXPECT_EQ(g_record.m, 360001);
    EXPECT_EQ(g_record.return_count, 3601);
    EXPECT_EQ(g_record.hydro_options[7], seeds);
  }
}

// Every value line of a generated case reaches its element; the two
// elements without a line are 0 whatever the ignored lines hold.
TEST_F(RunCase, EveryPackedElementComesFromItsCaseLine) {
  const std::vector<SeedRow> seeds = {{"a", 11, 21}, {"b", 12, 22}, {"c", 13, 23}};
  write_file("case.krv", CaseFileWriter(seeds).set(96, "7.5").set(267, "16.5").text());
  run_to_engine({.case_file = "case.krv", .results_folder = "out", .results_prefix = "job"});
  const Recorded& r = g_record;
  // The return type is spelled out because the branches give a pointer and nullptr, from which
  // none could be deduced. Groups without a vector of reals give null, and the loop tests for that
  // before it reads.
  auto vector_of = [&](const std::string& group) -> const std::vector<double>* {
    if (group == "P") return &r.pipe;
    if (group == "HP") return &r.hydro;
    if (group == "SP") return &r.soil;
    if (group == "TS") return &r.time_settings;
    return nullptr;
  };
  int checked = 0;
  for (const CaseLine& line : case_value_lines()) {
    const double real = static_cast<double>(line.line) + 0.5;
    const auto k = static_cast<std::size_t>(line.element - 1);
    if (line.kind == LineKind::real && vector_of(line.group)) {
      EXPECT_EQ((*vector_of(line.group))[k], real) << line.group << " " << line.element;
      ++checked;
    } else if (line.kind == LineKind::integer && (line.group == "HO" || line.group == "SO")) {
      const std::vector<std::int32_t>& v = line.group == "HO" ? r.hydro_options : r.soil_options;
      EXPECT_EQ(v[k], line.line) << line.group << " " << line.element;
      ++checked;
    }
  }
  // The loop passes over lines of other kinds or groups without a word, so this total of 71 is
  // what shows that no expected line was left out.
  EXPECT_EQ(checked, 11 + 16 + 9 + 22 + 9 + 4);  // all but HO 8 and the two empty elements
  EXPECT_EQ(r.pipe[6], 0.0);
  EXPECT_EQ(r.hydro[15], 0.0);
  // Element 8 has no value line of its own; it is the number of rows in the seed table.
  EXPECT_EQ(r.hydro_options[7], 3);
  EXPECT_EQ(r.ramp_up, std::vector<double>{305.5});
  EXPECT_EQ(r.solver, (std::vector<std::int32_t>{335, 287}));
  EXPECT_EQ(r.seed_phase, (std::vector<std::int32_t>{11, 12, 13}));
  EXPECT_EQ(r.seed_crest, (std::vector<std::int32_t>{21, 22, 23}));
  EXPECT_TRUE(r.reserved_record_given);
  EXPECT_EQ(r.nt, 296);
  EXPECT_EQ(r.n, 302);
  // 219.5 s at 308.5 s and at 1 s: partial last steps.
  EXPECT_EQ(r.m, 2);
  // 219.5 s hold 219 whole steps of 1 s, which is 220 points, and the cut last step adds one. The
  // 308.5 s step above is longer than the storm, so only the start and the end remain.
  EXPECT_EQ(r.return_count, 221);
  EXPECT_EQ(r.return_partial, 1);
  EXPECT_EQ(r.return_step, 1.0);
  EXPECT_EQ(r.reserved_option, 1);
  EXPECT_EQ(r.results_mode, 1);  // "Detailed"
  EXPECT_EQ(r.waves_from_file, 2);
  EXPECT_EQ(r.return_series, 0);
  // Logical values reach the engine as -1 for true and 0 for false, unlike the 1 and 2 used by the
  // switches of the case file.
  EXPECT_EQ(r.acceleration_given, -1);
  EXPECT_EQ(r.reserved_1, -1);  // the generator writes the marker into the first
  EXPECT_EQ(r.reserved_2, -1);
  ASSERT_EQ(r.time.size(), 302u);
  for (int i = 1; i <= 302; ++i) EXPECT_EQ(r.time[i - 1], 290.5 + (i - 1) * 299.5);
  EXPECT_TRUE(all_zero(r.velocity.data(), 302 * 3));
  EXPECT_TRUE(all_zero(r.horizontal.data(), 302 * 3));
}

TEST_F(RunCase, WaterFilledWeightAndReservedSwitches) {
  struct Case {
    const char* water_filled;
    const char* reserved;
    double w_s_waterfilled;
    korva_logical switch_1, switch_2;
  };
  for (const Case& c : {Case{"2", "999888777", 69.5, -1, 0}, Case{"1", "0", 75.5, 0, -1}}) {
    SCOPED_TRACE(c.water_filled);
    write_file("case.krv",
               sound_case(seed_rows(1)).set(54, c.water_filled).set(317, c.reserved).set(320, c.reserved).text());
    run_to_engine({.case_file = "case.krv"});
    EXPECT_EQ(g_record.pipe[4], c.w_s_waterfilled);
    EXPECT_EQ(g_record.pipe[2], 69.5);
    EXPECT_EQ(g_record.reserved_1, c.switch_1);
    EXPECT_EQ(g_record.reserved_2, c.switch_2);
  }
}

// A series with more seeds than the case's table: the tables passed have a
// row per seed, zeros after the rows read.
TEST_F(RunCase, SeedTablesGrowToTheSeedsOfTheSeries) {
  write_file("case.krv", sound_case(seed_rows(2)).set(18, "0").text());
  write_file("loads.txt", load_file(5, 2001, 0.1));
  const ConsoleRun got = run_to_engine({.case_file = "case.krv", .load_file = "loads.txt"});
  EXPECT_THAT(got.out, HasSubstr(seeds_line(5) + "\n"));
  EXPECT_EQ(g_record.hydro_options[7], 5);
  // Seeds 3 to 5 exist only in the load file, so they have no phase or crest number and are filled
  // with 0. The two rows read from the case must keep their places at the front.
  EXPECT_EQ(g_record.seed_phase, (std::vector<std::int32_t>{101, 102, 0, 0, 0}));
  EXPECT_EQ(g_record.seed_crest, (std::vector<std::int32_t>{201, 202, 0, 0, 0}));
  ASSERT_EQ(g_record.horizontal.size(), 5u * 2001u);
  EXPECT_EQ(cell(g_record.horizontal, 2001, 2001, 5), load_value(5, 2000));
}

// Each element of the computed time vector on its own: no running sum.
TEST_F(RunCase, TheComputedTimeVectorMultipliesEachElement) {
  write_file("case.krv", sound_case(seed_rows(1)).text());
  run_to_engine({.case_file = "case.krv"});
  ASSERT_EQ(g_record.time.size(), 10u);
  // 6 * 0.1 gives 0.6000000000000001 and 9 * 0.1 gives 0.9, while adding 0.1 step by step gives
  // 0.6 and 0.8999999999999999. Elements 6 and 9 can therefore tell the two methods apart; element
  // 3 is the same in both.
  EXPECT_EQ(g_record.time[6], 0.6000000000000001);
  EXPECT_EQ(g_record.time[9], 0.9);
  // What a running sum would give instead.
  double sum = 0.0;
  for (int k = 0; k < 6; ++k) sum += 0.1;
  EXPECT_EQ(sum, 0.6);
  for (int k = 6; k < 9; ++k) sum += 0.1;
  EXPECT_EQ(sum, 0.8999999999999999);
  EXPECT_EQ(g_record.time[3], 3 * 0.1);
  EXPECT_EQ(g_record.acceleration_given, -1);
  // The returned rows follow the 1000 s storm at 1 s, not the 0.9 s that the ten signal steps
  // cover.
  EXPECT_EQ(g_record.return_count, 1001);

  // No signal steps at all is not refused for a computed series: the engine is still called, with
  // an empty time vector. The lower limit of two rows applies to series read from a file.
  write_file("case.krv", sound_case(seed_rows(1)).set(302, "0").text());
  run_to_engine({.case_file = "case.krv"});
  EXPECT_EQ(g_record.n, 0);
  EXPECT_TRUE(g_record.time.empty());
}

TEST_F(RunCase, ResultsFolderAndJobNameAreAbsentOrPresentTexts) {
  struct Case {
    std::optional<std::string> folder, prefix;
  };
  // An empty folder name is not the same as none. An absent text must arrive as a null pointer, an
  // empty one as a valid pointer; both have length 0, so only the pointer separates them.
  for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"", "KORVA"}, Case{"out", "run1"}}) {
    SCOPED_TRACE(c.folder.value_or("(absent)"));
    write_file("case.krv", sound_case(seed_rows(1)).text());
    run_to_engine({.case_file = "case.krv", .results_folder = c.folder, .results_prefix = c.prefix});
    EXPECT_EQ(g_record.folder_pointer == nullptr, !c.folder);
    EXPECT_EQ(g_record.job_pointer == nullptr, !c.prefix);
    EXPECT_EQ(g_record.folder, c.folder);
    EXPECT_EQ(g_record.job, c.prefix);
    EXPECT_EQ(g_record.folder_length, static_cast<std::int64_t>(c.folder.value_or("").size()));
    EXPECT_EQ(g_record.job_length, static_cast<std::int64_t>(c.prefix.value_or("").size()));
    // The empty folder counts as given here, so it too turns the results mode from 2 into 3.
    EXPECT_EQ(g_record.results_mode, c.folder ? 3 : 2);  // 'No' becomes overview with a folder
  }
}

// A wave file's velocities come with the file's current added; no load,
// and the ramp-up stays as the case has it.
TEST_F(RunCase, AWaveFileGetsTheCurrentAddedAndKeepsTheRampUp) {
  // The case says 0.1 for the current and the file 0.3, so the recorded value shows which of them
  // wins.
  write_file("case.krv", sound_case(seed_rows(1)).set(255, "0.1").text());
  std::vector<std::string> rows;
  // 201 rows end at 20 s, far short of the 1000 s storm, which is why the analysis steps below
  // drop from 20001 to 401.
  for (int i = 0; i <= 200; ++i) rows.push_back(series_row({fixed(0.1 * i), "0.5", "0.25"}));
  write_file("waves.txt",
             file_text(wave_file_lines({.steps = "201", .time_step = "0.1", .current = "0.3", .word = "Yes"}, rows)));
  const ConsoleRun got = run_to_engine({.case_file = "case.krv", .wave_file = "waves.txt"});
  EXPECT_THAT(got.out, HasSubstr("'GenerateRegularWave'"));
  EXPECT_THAT(got.out, Not(HasSubstr("Ramp-up")));
  EXPECT_THAT(got.out, Not(HasSubstr("HydroModel 0")));
  const Recorded& r = g_record;
  EXPECT_THAT(got.out, HasSubstr("U_c read from wave data file differs"));
  EXPECT_EQ(r.hydro[3], 0.3);  // U_c of the file
  EXPECT_EQ(r.waves_from_file, 1);
  EXPECT_EQ(r.hydro_options[3], 3);
  EXPECT_EQ(r.acceleration_given, -1);
  EXPECT_EQ(r.solver[1], 1);
  EXPECT_EQ(r.n, 201);
  EXPECT_EQ(r.nt, 401);  // 20 s at 0.05 s
  EXPECT_EQ(r.m, 401);
  ASSERT_EQ(r.velocity.size(), 201u);
  // Written as a sum, not as 0.8, so that both sides are rounded in the same way. Adding the
  // case's 0.1 would give 0.6.
  EXPECT_EQ(r.velocity[0], 0.5 + 0.3);
  EXPECT_EQ(r.velocity[200], 0.5 + 0.3);
  EXPECT_EQ(r.acceleration[100], 0.25);
  EXPECT_TRUE(all_zero(r.horizontal.data(), 201));
  EXPECT_TRUE(all_zero(r.vertical.data(), 201));
}

// The sine force needs no kinematics: a wave file given with it is never
// opened and one seed is run.
TEST_F(RunCase, TheSineForceOpensNoWaveFileAndRunsOneSeed) {
  // The conflict rules still run first and print their warning about the wave option, but
  // afterwards the wave settings must be back at those of the case: 2 for GenerateRegularWave and
  // 2 for waves from file. Of the three seeds the first one, 101, is kept.
  write_file("case.krv", sound_case(seed_rows(3)).set(18, "5").text());
  const ConsoleRun got = run_to_engine({.case_file = "case.krv", .wave_file = "no-such-waves.txt"});
  EXPECT_THAT(got.out, HasSubstr("'GenerateRegularWave'"));
  EXPECT_THAT(got.out, HasSubstr(kNotice[1]));
  EXPECT_THAT(got.out, HasSubstr(seeds_line(1) + "\n"));
  EXPECT_THAT(got.out, Not(HasSubstr("no-such-waves")));
  EXPECT_EQ(g_record.waves_from_file, 2);
  EXPECT_EQ(g_record.hydro_options[3], 2);
  EXPECT_EQ(g_record.hydro_options[7], 1);
  EXPECT_EQ(g_record.acceleration_given, 0);
  EXPECT_EQ(g_record.seed_phase, std::vector<std::int32_t>{101});
}

// Step counts whose span misses the storm by more than half a step are
// named with the storm; the signal's only where the engine generates on it.
TEST_F(RunCase, StepCountsThatMissTheStormAreNamed) {
  const std::string analysis_half =
      " WARNING: (NrOfTimesteps - 1) x delta_t = (10001 - 1) x 0.05 s = 500 s, but Tstorm = 1000 s.";
  const std::string signal_half =
      " WARNING: (NrOfTimesteps_signal - 1) x delta_t_signal = (5001 - 1) x 0.1 s = 500 s, but Tstorm = 1000 s.";
  struct Case {
    std::string nt, n, t_storm, hydromodel;
    std::vector<std::string> warnings;
  };
  // The tolerance is half of the step concerned. A storm of 1000.02 s is 0.02 s off, within 0.025
  // s; 20010 steps reach 20009 x 0.05 = 1000.45 s and are too far off. So a span that is too long
  // is reported as well as one that is too short.
  const Case cases[] = {
      {"20001", "10001", "1000.", "1", {}},
      {"20001", "10001", "1000.02", "1", {}},  // 0.02 s off, below half of 0.05 s
      {"10001", "10001", "1000.", "1", {analysis_half, " Set NrOfTimesteps to Tstorm / delta_t + 1 = 20001 to cover the whole storm."}},
      {"20001", "5001", "1000.", "1", {signal_half, " Set NrOfTimesteps_signal to Tstorm / delta_t_signal + 1 = 10001 to cover the whole storm."}},
      {"20010", "10001", "1000.", "1",
       {" WARNING: (NrOfTimesteps - 1) x delta_t = (20010 - 1) x 0.05 s = 1000.45 s, but Tstorm = 1000 s."}},
      {"20001", "5001", "1000.", "5", {signal_half}},  // the sine force is generated on the signal too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nt + " " + c.n + " " + c.t_storm + " " + c.hydromodel);
    write_file("case.krv", sound_case(seed_rows(1))
                               .set(18, c.hydromodel)
                               .set(219, c.t_storm)
                               .set(296, c.nt)
                               .set(302, c.n)
                               .text());
    const ConsoleRun got = run_to_engine({.case_file = "case.krv"});
    // Starting the block with the blank line pins that the warnings follow it directly, with
    // nothing printed in between.
    std::string block = " \n";
    for (const std::string& line : c.warnings) block += line + "\n";
    if (!c.warnings.empty()) {
      EXPECT_THAT(got.out, HasSubstr(block)) << got.out;
      EXPECT_THAT(got.out, HasSubstr("cover the whole storm.\n The analysis is continued.\n \n"));
    }
    // For the rows without expected warnings this is the check that matters: no step count warning
    // may appear at all.
    EXPECT_EQ(got.out.find("WARNING: (NrOf") != std::string::npos, !c.warnings.empty()) << got.out;
  }
  // A load file gives the signal's steps itself: only the analysis steps are checked.
  write_file("case.krv",
             sound_case(seed_rows(2)).set(18, "0").set(219, "200.").set(293, "0.1").set(296, "2001").text());
  write_file("loads.txt", load_file(2, 2001, 0.1));
  EXPECT_THAT(run_to_engine({.case_file = "case.krv", .load_file = "loads.txt"}).out,
              Not(HasSubstr("WARNING: (NrOf")));
}

// The installation's example passes the run routine without a warning or
// notice and reaches the engine with its 3-hour storm.
TEST_F(RunCase, TheExampleCaseReachesTheEngineQuietly) {
  // KORVA_STAGE_DIR has to be defined by the build as a string. The example is read from there, as
  // the fixture's own folder does not contain it.
  const ConsoleRun got = run_to_engine({.case_file = std::string(KORVA_STAGE_DIR) + "/example/KORVA_CaseFile.krv"});
  for (const char* quiet : {"WARNING", "ERROR", "INFO", "not necessarily compatible", "out of memory", "HydroModel"})
    EXPECT_THAT(got.out, Not(HasSubstr(quiet)));
  const Recorded& r = g_record;
  EXPECT_EQ(r.hydro[8], 10800.0);
  EXPECT_EQ(r.hydro_options[7], 5);
  // 10800 s give 216000 analysis steps of 0.05 s, 108000 signal and result steps of 0.1 s and
  // 10800 returned steps of 1 s, each plus one for the start.
  EXPECT_EQ(r.nt, 216001);
  EXPECT_EQ(r.n, 108001);
  EXPECT_EQ(r.m, 108001);
  EXPECT_EQ(r.return_count, 10801);
  EXPECT_EQ(r.return_partial, 0);
  EXPECT_EQ(r.results_mode, 2);
  EXPECT_EQ(r.time_settings, (std::vector<double>{0.0, 0.05, 0.1, 0.1}));
  EXPECT_EQ(r.time.back(), 10800.0);
  EXPECT_EQ(r.seed_phase.size(), 5u);
  EXPECT_EQ(r.folder_pointer, nullptr);
}

TEST_F(RunCase, ARegularWaveRunsOneSeedWithItsAcceleration) {
  // Three seeds must be cut to one with a mismatch message, while a table that already has one
  // seed passes without it. The engine gets the same single seed in both runs.
  for (const int seeds : {3, 1}) {
    SCOPED_TRACE(seeds);
    write_file("case.krv", sound_case(seed_rows(seeds)).set(21, "1").text());
    const ConsoleRun got = run_to_engine({.case_file = "case.krv"});
    EXPECT_EQ(got.out.find("Mismatch") != std::string::npos, seeds != 1) << got.out;
    if (seeds != 1) {
      EXPECT_THAT(got.out, HasSubstr(seeds_line(1) + "\n"));
    }
    EXPECT_EQ(g_record.hydro_options[7], 1);
    EXPECT_EQ(g_record.hydro_options[3], 1);
    EXPECT_EQ(g_record.acceleration_given, -1);
    EXPECT_EQ(g_record.waves_from_file, 2);
    EXPECT_EQ(g_record.velocity.size(), 10u);  // n x 1
  }
}

}  // namespace
}  // namespace korva::console
