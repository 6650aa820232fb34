/*
 * Writes small load files into a temporary folder, lets read_load_series read them with scripted
 * answers, and compares the console text, the stop status and the arrays it returns. A test
 * describes the file by a SeriesHeader and rows, write() puts it on disk as loads.txt, and read()
 * runs the reader and keeps the result in series_. The expected text is put together from the
 * blocks below in the order of printing, so a line that moves fails a test just as a changed one
 * does. A run that stops returns no series, and series_ then keeps its default values.
 */
#include "console/load_series.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/console/console_test_support.h"
#include "tests/console/series_file_writer.h"

namespace korva::console {
namespace {

using console_test::AnswerStream;
using console_test::ConsoleRun;
using console_test::file_text;
using console_test::load_file_lines;
using console_test::run_console;
using console_test::series_row;
using console_test::SeriesHeader;
using console_test::text_of;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

const std::vector<std::string> kSuccess = {" ", " File \"loads.txt\" was successfully read.", " ",
                                           " "};
const std::vector<std::string> kZeroLift = {" ", " Vertical lift load is set to zero.", " ", " "};
const std::string kQuestion =
    " Do you want to re-read the file and print the content to screen.? (Y/N)";
// The block ends in a question, so a test that gets here has to supply an answer. After "n" come
// the lines of kShutDown and status 1, after "y" a second pass over the file.
const std::vector<std::string> kEndOfFile = {
    " ", " ERROR: KORVA tried to read past end of file.",
    " Please make sure your data file is not corrupted or data lines are missing.", " ",
    kQuestion, " "};
const std::vector<std::string> kShutDown = {" ", " KORVA is shutting down..."};

// The summary of a file with `seeds`, `steps` and a time step of 0.5 s.
std::vector<std::string> summary(const std::string& seeds, const std::string& steps) {
  // Both counts stand right-aligned in 12 columns: "2" gets 11 blanks before it. The arguments
  // must not be longer than 12 characters, because the unsigned subtraction would wrap round.
  return {" The following values are set:",
          " Number of seeds: " + std::string(12 - seeds.size(), ' ') + seeds,
          " Number of timesteps for the input signal: " + std::string(12 - steps.size(), ' ') +
              steps,
          " Constant time step for the input signal [s]:         0.500000000000000", " "};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// GoogleTest builds a new fixture for each test, so neither loads.txt nor series_ carries over
// from one test to the next.
class LoadSeries : public ::testing::Test {
 protected:
  // Writing again replaces the file, which lets a test loop over several contents. With `crlf` the
  // same lines get Windows line ends, which must not change what is read.
  void write(const SeriesHeader& header, const std::vector<std::string>& rows, bool crlf = false) {
    write_file("loads.txt", file_text(load_file_lines(header, rows), crlf));
  }
  ConsoleRun read(const std::string& answers = "") {
    // The blanks after the name are deliberate: the messages quote "loads.txt" without them, so
    // the reader has to trim the path. The assignment is reached only when the reader returns.
    return run_console([&](auto& in, auto& out) { series_ = read_load_series("loads.txt  ", in, out); },
                       answers);
  }

  TemporaryWorkingFolder folder_;
  LoadTimeSeries series_;
};

TEST_F(LoadSeries, ACleanFileWithLiftIsReadAndSummarised) {
  SeriesHeader header;
  // With the lift on, a row holds the time and then a horizontal and a vertical load for each
  // seed, so two seeds take five fields.
  header.seeds = "2";
  for (const bool crlf : {false, true}) {
    // The second row mixes the accepted ways to write a number: "3.5D-01" is 0.35, "7." is 7, and
    // "1.5+3" has an exponent without its letter and is 1500. The remark behind the last field is
    // not read.
    write(header,
          {series_row({"0.0", "1.5", "-0.5", "2.5", "-1.25E+02"}),
           series_row({"0.5", "3.5D-01", "7.", "-4", "1.5+3"}) + "   a remark"},
          crlf);
    const ConsoleRun run = read();
    ASSERT_FALSE(run.stop) << run.out;
    // The one field without a point is told in the line of the rows.
    EXPECT_EQ(run.out, text_of(joined({{" WARNING: 1 field of the time-series rows has no decimal point and is "
                                        "read with 15 implied decimals; the first, row 2, field 4: '-4' reads as "
                                        "-4e-15; write '-4.' for -4."},
                                       kSuccess,
                                       summary("2", "2")})));
    EXPECT_EQ(series_.seeds, 2);
    EXPECT_EQ(series_.steps, 2);
    EXPECT_EQ(series_.time_step, 0.5);
    EXPECT_EQ(series_.time, (std::vector<double>{0.0, 0.5}));
    // Column-major: seed 1's rows, then seed 2's.
    EXPECT_EQ(series_.horizontal_load, (std::vector<double>{1.5, 0.35, 2.5, -4e-15}));
    // The value of a seed and a row, both counted from 0, stands at seed * steps + row. The 1500
    // of seed 1 in row 1 is therefore at 1 * 2 + 1 = 3, the last place.
    EXPECT_EQ(series_.vertical_load, (std::vector<double>{-0.5, 7.0, -125.0, 1500.0}));
  }
}

TEST_F(LoadSeries, OnlyAYesWordAloneSwitchesTheLiftOn) {
  struct Case {
    std::string word;
    bool lift;
  };
  // The word is taken from the first 25 columns: "yes" and 22 blanks fill them, so the text behind
  // is not seen and the lift is on. Blanks in front do no harm, but any other character within the
  // 25 columns does. Mixed case counts only as "Yes", not as "yEs".
  for (const Case& c : {Case{"Yes", true}, Case{"YES", true}, Case{"   yes", true},
                        Case{"yes" + std::string(22, ' ') + "and beyond column 25", true},
                        Case{"Y", false}, Case{"yes.", false}, Case{"Yes please", false},
                        Case{"", false}, Case{"TRUE", false}, Case{"yEs", false}}) {
    SeriesHeader header;
    header.word = c.word;
    write(header, {series_row({"0.0", "1.5", "2.5"}), series_row({"0.5", "3.5", "4.5"})});
    const ConsoleRun run = read();
    ASSERT_FALSE(run.stop) << run.out;
    EXPECT_EQ(series_.horizontal_load, (std::vector<double>{1.5, 3.5})) << c.word;
    // Without lift the array is not left empty: it has one zero for each row, so code that walks
    // both load arrays together finds equal lengths.
    const std::vector<double> vertical =
        c.lift ? std::vector<double>{2.5, 4.5} : std::vector<double>{0.0, 0.0};
    EXPECT_EQ(series_.vertical_load, vertical) << c.word;
    const std::vector<std::string> expected =
        c.lift ? joined({kSuccess, summary("1", "2")}) : joined({kZeroLift, kSuccess, summary("1", "2")});
    EXPECT_EQ(run.out, text_of(expected)) << c.word;
  }
}

TEST_F(LoadSeries, WithoutLiftEachSeedTakesOneFieldWhateverTheFileHolds) {
  // Written with vertical loads although the lift is off: seed 2's
  // horizontal load comes from field 3, the vertical load of seed 1.
  SeriesHeader header;
  // Without lift the reader takes field 2 for seed 1 and field 3 for seed 2. The rows thus give 1
  // and 10, then 3 and 30, stored by seed as 1, 3, 10, 30. Fields 4 and 5 are never reached.
  header.seeds = "2";
  header.word = "No";
  write(header, {series_row({"0.0", "1.0", "10.0", "2.0", "20.0"}),
                 series_row({"0.5", "3.0", "30.0", "4.0", "40.0"})});
  read();
  EXPECT_EQ(series_.horizontal_load, (std::vector<double>{1.0, 3.0, 10.0, 30.0}));
  EXPECT_EQ(series_.vertical_load, (std::vector<double>(4, 0.0)));
}

TEST_F(LoadSeries, ColumnsBeyondTheHeaderSeedsAreIgnored) {
  SeriesHeader header;
  header.seeds = "3";
  header.word = "no";
  write(header, {series_row({"0.0", "1.0", "2.0", "3.0", "4.0"}),
                 series_row({"0.5", "5.0", "6.0", "7.0", "8.0"})});
  const ConsoleRun run = read();
  EXPECT_FALSE(run.stop);
  // Three seeds take fields 2 to 4 of each row, so the 4.0 and 8.0 in field 5 are dropped without
  // an error.
  EXPECT_EQ(series_.horizontal_load, (std::vector<double>{1.0, 5.0, 2.0, 6.0, 3.0, 7.0}));
}

TEST_F(LoadSeries, AFieldWithoutAPointHasFifteenImpliedDecimals) {
  write(SeriesHeader{}, {series_row({"0.0", "15", "1.5"}), series_row({"0.5", "1.5", ""})});
  read();
  // The digits of "15" are taken as 15 * 10^-15 = 1.5e-14, while "1.5" has its point and is read
  // as it stands. A fixed-width field has this meaning in Fortran input, and it is not an error.
  EXPECT_EQ(series_.horizontal_load, (std::vector<double>{1.5e-14, 1.5}));
  EXPECT_EQ(series_.vertical_load, (std::vector<double>{1.5, 0.0}));  // an all-blank field
}

// One line for all the row fields without a point (zeros and blanks read
// as written and are not counted), each header real a line of its own; a
// re-read pass tells them again.
TEST_F(LoadSeries, FieldsWithoutAPointAreCountedWithTheFirstOfThem) {
  SeriesHeader header;
  header.seeds = "2";
  header.steps = "3";
  header.time_step = "5";
  // Two seeds with lift use five fields. Row 1 gives one field to count, the 25; its "9" is a
  // sixth field and is not read. Row 2 gives three: 2E3, -3 and 4. That makes the 4 of the
  // message, and the first of them is row 1, field 4.
  write(header, {series_row({"0", "1.5", "0", "25", "", "9"}), series_row({"0.5", "2E3", "1.", "-3", "4"}),
                 series_row({"1.0"})});  // cut short: a failure, a re-read
  // The first answer starts a second pass over the unchanged file, which fails in the same place,
  // and the second answer ends the program. Two passes are the reason why each warning is expected
  // twice.
  const ConsoleRun run = read("y\nn\n");
  const std::string header_line =
      " WARNING: 'load label 5': '5' has no decimal point and reads as 5e-15 (its digits taken with 15 implied "
      "decimals); write '5.' for 5.";
  const std::string rows_line =
      " WARNING: 4 fields of the time-series rows have no decimal point and are read with 15 implied decimals; "
      "the first, row 1, field 4: '25' reads as 2.5e-14; write '25.' for 25.";
  for (const std::string& line : {header_line, rows_line}) {
    std::size_t count = 0;
    // The search goes on one character behind each hit until nothing is found. The line end is
    // part of the text looked for, so a longer line that merely starts alike is not counted.
    for (std::size_t at = run.out.find(line + "\n"); at != std::string::npos; at = run.out.find(line + "\n", at + 1))
      ++count;
    EXPECT_EQ(count, 2u) << run.out;
  }
}

TEST_F(LoadSeries, ALeftAlignedLastFieldEndsItsLineAndTheRowsComeOneLineLate) {
  // The last value stands at the start of its field: each row runs over its
  // line, costs the following line, and the last row meets the end of file.
  SeriesHeader header;
  header.steps = "3";
  header.word = "no";
  write(header, {series_row({"0.0"}) + "1.5", series_row({"0.5"}) + "2.5",
                 series_row({"1.0"}) + "3.5"});
  const auto end_of_line = [](const std::string& time) {
    return std::vector<std::string>{" ",
                                    " ERROR: KORVA tried to read past end of line.",
                                    " Please make sure that the coloumns are delimited correctly "
                                    "(space delimited, no tabs allowed).",
                                    " The error happened when reading:",
                                    "  \"Time: " + time + "\".",
                                    " "};
  };
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  // The row of time 0.0 uses up the line of time 0.5 as well, so the next row read is that of time
  // 1.0 and no message names 0.5. The third row then finds no line left. Both line errors come
  // before the end-of-file block, so reading goes on after the first of them.
  EXPECT_EQ(run.out, text_of(joined({kZeroLift, end_of_line("       0.0000000000000000"),
                                     end_of_line("       1.0000000000000000"), kEndOfFile,
                                     kShutDown})));
}

TEST_F(LoadSeries, NoTimeStepsGiveEmptyArraysAndSuccess) {
  SeriesHeader header;
  header.steps = "0";
  // The file holds its header and no row. Zero steps must not lead to an attempt to read a first
  // row, which would end in the end-of-file question.
  write(header, {});
  const ConsoleRun run = read();
  EXPECT_EQ(run.out, text_of(joined({kSuccess, summary("1", "0")})));
  EXPECT_TRUE(series_.time.empty());
  EXPECT_TRUE(series_.horizontal_load.empty());
  EXPECT_TRUE(series_.vertical_load.empty());
}

TEST_F(LoadSeries, ABadHeaderCountIsRecordedWithTheLabelAbove) {
  struct Case {
    std::string seeds, label;
  };
  // The first value is no number and the second is beyond 2147483647, the largest 32-bit integer.
  // Both must be reported under the same code and label, rather than the large one being cut down
  // to some other count.
  for (const Case& c : {Case{"x", "load label 1"}, Case{"99999999999", "load label 1"}}) {
    SeriesHeader header;
    header.seeds = c.seeds;
    write(header, {series_row({"0.0", "1.5", "2.5"}), series_row({"0.5", "3.5", "4.5"})});
    const ConsoleRun run = read("n\n");
    EXPECT_EQ(run.stop, 1);
    const std::vector<std::string> lines = run.lines();
    // The comparison below takes the first four lines through iterators, so the test has to end
    // here when there are fewer.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{" ", " ERROR:           64",
                                        " The error happened when reading:",
                                        "  \"" + c.label + "\"."}));
    EXPECT_NE(run.out.find(" ERROR happended when reading \"loads.txt\". Error code:           64"),
              std::string::npos);
    // The run stopped before a series was returned, so this is still the default of the fixture.
    EXPECT_EQ(series_.seeds, 0);
  }
}

TEST_F(LoadSeries, ABadRowValueIsRecordedWithTheRowTime) {
  // The time of the row is read before the bad field, so the message can name the row by it: 0.5
  // stands for row 2.
  write(SeriesHeader{}, {series_row({"0.0", "1.5", "2.5"}), series_row({"0.5", "3.x", "4.5"})});
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_NE(run.out.find(text_of({" ERROR:           64", " The error happened when reading:",
                                  "  \"Time:        0.5000000000000000\"."})),
            std::string::npos);
}

TEST_F(LoadSeries, AHugeStepCountInAShortFileIsTheEndOfFile) {
  // Memory follows the rows the file holds, not the header's claim.
  SeriesHeader header;
  // Seeds times steps would be about 4.6e18 values, far more than memory could hold. Arrays sized
  // from the header would fail before the missing rows were noticed.
  header.seeds = "2147483647";
  header.steps = "2147483647";
  write(header, {series_row({"0.0", "1.5", "2.5"})});
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_NE(run.out.find(text_of(kEndOfFile)), std::string::npos);
}

TEST_F(LoadSeries, AShortFileIsReportedAndAYesReadsItAgainWithEcho) {
  // The user completes the file and turns the lift off before answering.
  write(SeriesHeader{}, {series_row({"0.0", "1.5", "2.5"})});
  SeriesHeader fixed;
  // This switches the lift off because the word does not stand alone in its field, so it tests the
  // rule for "Yes" on the second pass too.
  fixed.word = "Yes please";
  // The file is rewritten when the answer is asked for, thus after the first pass has failed and
  // before the second one opens it.
  AnswerStream answers("y\n", [&] {
    write(fixed, {series_row({"0.0", "1.5", "2.5"}), series_row({"0.5", "3.5", "4.5"})});
  });
  const ConsoleRun run =
      run_console([&](auto&, auto& out) { series_ = read_load_series("loads.txt", answers, out); });
  ASSERT_FALSE(run.stop) << run.out;
  const auto label = [](int k) {
    const std::string text = "load label " + std::to_string(k);
    return text + std::string(75 - text.size(), ' ');
  };
  // Only the pass after a "y" echoes the file. Each label is followed by the value read under it:
  // seeds, steps, time step and the lift word. Labels are filled up with blanks to 75 columns and
  // the word to 25.
  const std::vector<std::string> echo = {
      label(1),
      "           1",
      label(3),
      "           2",
      label(5),
      "   0.5000000000000000E+00",
      label(7),
      "Yes please               ",
  };
  // The notice about the lift comes between label 9 and label 10, before the rows are read. It is
  // absent from the first pass, whose file had the lift on. The echoed rows show the time and the
  // horizontal load only, since the third field is not read without lift.
  EXPECT_EQ(run.out,
            text_of(joined({kEndOfFile, echo, {label(9)}, kZeroLift, {label(10), label(11)},
                            {"   0.0000000000000000E+00   0.1500000000000000E+01",
                             "   0.5000000000000000E+00   0.3500000000000000E+01"},
                            kSuccess, summary("1", "2")})));
  EXPECT_EQ(series_.vertical_load, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(series_.horizontal_load, (std::vector<double>{1.5, 3.5}));
}

// No file was written, and no answer is given because the question to re-read must not come up.
// Status 2 tells this stop from the status 1 of a refused re-read.
TEST_F(LoadSeries, AMissingFileStopsInThePathCheck) {
  EXPECT_EQ(read().stop, 2);
}

}  // namespace
}  // namespace korva::console
