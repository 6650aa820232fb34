/*
 * Reads small wave data files written on the spot and compares the series, the time step, the
 * current and the console text that come back. The fixture writes header and rows as waves.txt
 * into a temporary folder and calls the reader with scripted answers. The current and the
 * acceleration flag are passed by reference, so a second read in the same test starts from what
 * the first one left. Velocity and acceleration are expected seed after seed in one flat vector.
 * Refusals show up as a stop code together with the text printed before it.
 */
#include "console/wave_series.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/console/console_test_support.h"
#include "tests/console/series_file_writer.h"

namespace korva::console {
namespace {

using console_test::AnswerStream;
using console_test::ConsoleRun;
using console_test::file_text;
using console_test::run_console;
using console_test::series_row;
using console_test::SeriesHeader;
using console_test::text_of;
using console_test::wave_file_lines;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

// The expected notices are lists of whole output lines, compared character by character; an entry
// of one blank is a printed line as well and cannot be dropped.
const std::vector<std::string> kSuccess = {" ", " File \"waves.txt\" was successfully read.", " ",
                                           " "};
const std::vector<std::string> kCurrentNotice = {
    " ",
    " U_c read from wave data file differs from what is specified in the input case file "
    "(.krv).",
    " Please align the two. U_c read from the wave data file will be used.", " "};
const std::vector<std::string> kDifferenceNotice = {
    " ", " Acceleration will be calculated automated by differentiating the velocity signal.",
    " Please not that this method is only valid for 1st order waves.",
    " delta_t_signal will be overwritten", " "};
const std::string kEndOfFileLine = " ERROR: KORVA tried to read past end of file.";

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Rows of one seed without acceleration: (t, v) pairs.
std::vector<std::string> velocity_rows(const std::vector<std::pair<std::string, std::string>>& tv) {
  std::vector<std::string> rows;
  for (const auto& [t, v] : tv) rows.push_back(series_row({t, v}));
  return rows;
}

class WaveSeries : public ::testing::Test {
 protected:
  void write(const SeriesHeader& header, const std::vector<std::string>& rows) {
    write_file("waves.txt", file_text(wave_file_lines(header, rows)));
  }
  ConsoleRun read(const std::string& answers = "") {
    return run_console(
        [&](auto& in, auto& out) {
          // The trailing blank is deliberate test input: the file on disk is waves.txt and the
          // messages quote it without the blank, so the reader has to trim the name.
          series_ = read_wave_series("waves.txt ", current_, acceleration_given_, in, out);
        },
        answers);
  }

  TemporaryWorkingFolder folder_;
  WaveTimeSeries series_;
  // Equals the current in a default header, which is why a plain read prints no current notice.
  double current_ = 0.25;
  bool acceleration_given_ = false;
};

TEST(DifferentiateVelocity, ForwardCentralAndTheLastDifferenceOverTheHalfSpan) {
  struct Case {
    std::vector<double> t, v, a;
    double step;
  };
  // In the first case the ends use one-sided differences, (1 - 0) / 1 = 1 and (9 - 4) / 1 = 5, and
  // the inner rows central ones, (4 - 0) / 2 = 2 and (9 - 1) / 2 = 4. On the uneven grid 0, 1, 3
  // the returned step is (3 - 0) / 2 = 1.5, half the last two intervals together, not the last
  // interval 2.
  for (const Case& c : {Case{{0, 1, 2, 3}, {0, 1, 4, 9}, {1, 2, 4, 5}, 1.0},
                        Case{{0, 1, 3}, {0, 2, 2}, {2, 2.0 / 3.0, 0}, 1.5},
                        Case{{0.5, 0.75}, {1, 2}, {4, 4}, 0.25}}) {
    // The caller sizes the output; the -1 fill makes an element that was not written show up in
    // the comparison.
    std::vector<double> a(c.t.size(), -1.0);
    EXPECT_EQ(differentiate_velocity(c.t, c.v, a), c.step);
    EXPECT_EQ(a, c.a);
  }
}

TEST_F(WaveSeries, WithAccelerationColumnsEverythingIsReadAsWritten) {
  SeriesHeader header;
  header.seeds = "2";
  header.steps = "3";
  for (const std::string word : {"YES", "Yes", "   yes"}) {
    header.word = word;
    // A row holds the time, then velocity and acceleration of seed 1, then those of seed 2. The
    // remark behind the last expected value must not disturb the read.
    write(header, {series_row({"0.0", "1.0", "0.1", "2.0", "0.2"}),
                   series_row({"0.5", "3.0", "0.3", "4.0", "0.4"}),
                   series_row({"1.0", "5.0", "0.5", "6.0", "0.6"}) + " remark"});
    const ConsoleRun run = read();
    ASSERT_FALSE(run.stop) << run.out;
    EXPECT_TRUE(acceleration_given_) << word;
    EXPECT_EQ(series_.time, (std::vector<double>{0.0, 0.5, 1.0}));
    // Seed after seed, not row after row: the value of row 3, seed 2 sits at index 1 * 3 + 2 = 5
    // and is 6.
    EXPECT_EQ(series_.velocity, (std::vector<double>{1, 3, 5, 2, 4, 6}));
    EXPECT_EQ(series_.acceleration, (std::vector<double>{0.1, 0.3, 0.5, 0.2, 0.4, 0.6}));
    EXPECT_EQ(series_.time_step, 0.5);
    EXPECT_EQ(run.out,
              text_of(joined({kSuccess,
                              {" The following values are set:",
                               " Number of seeds:            2",
                               " Number of timesteps for wave signal:            3",
                               " Constant time step for wave signal [s]:         0.500000000000000",
                               " Steady current component [m/s]:         0.250000000000000", " "}})));
  }
}

TEST_F(WaveSeries, WithoutAccelerationItIsComputedPerSeedWithItsNotice) {
  SeriesHeader header;
  header.seeds = "2";
  header.steps = "4";
  header.word = "";
  write(header, {series_row({"0", "0", "0"}), series_row({"1.", "1.", "2."}),
                 series_row({"2.", "4.", "2."}), series_row({"3.", "9.", "5."})});
  const ConsoleRun run = read();
  ASSERT_FALSE(run.stop) << run.out;
  EXPECT_FALSE(acceleration_given_);
  // The seeds are differentiated separately. Seed 2 has the velocities 0, 2, 2, 5, which give 2,
  // (2 - 0) / 2 = 1, (5 - 2) / 2 = 1.5 and 3; nothing carries over from the 9 that ends seed 1.
  EXPECT_EQ(series_.acceleration, (std::vector<double>{1, 2, 4, 5, 2, 1, 1.5, 3}));
  EXPECT_EQ(series_.time_step, 1.0);  // replaces the header's 0.5
  const std::vector<std::string> lines = run.lines();
  // Needed before lines.end() - 5 may be formed. The 5 is the number of lines in kDifferenceNotice
  // and has to change with it.
  ASSERT_GE(lines.size(), kDifferenceNotice.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), kDifferenceNotice);
  // The summary shows the header's step, before it is replaced.
  EXPECT_NE(run.out.find(" Constant time step for wave signal [s]:         0.500000000000000"),
            std::string::npos);
}

TEST_F(WaveSeries, AnUnevenGridAndTwoRowsThroughTheReader) {
  SeriesHeader header;
  header.word = "no";
  header.steps = "3";
  write(header, velocity_rows({{"0.", "0."}, {"1.", "2."}, {"3.", "2."}}));
  read();
  EXPECT_EQ(series_.acceleration, (std::vector<double>{2, 2.0 / 3.0, 0}));
  EXPECT_EQ(series_.time_step, 1.5);
  header.steps = "2";
  // With two rows there is no central difference: both get (2 - 1) / 0.25 = 4, and the step is the
  // single interval.
  write(header, velocity_rows({{"0.5", "1."}, {"0.75", "2."}}));
  read();
  EXPECT_EQ(series_.acceleration, (std::vector<double>{4, 4}));
  EXPECT_EQ(series_.time_step, 0.25);
}

TEST_F(WaveSeries, VelocityThatCannotBeDifferentiatedIsRefused) {
  struct Case {
    std::string steps;
    std::vector<std::string> rows;
    std::string error;
  };
  // At least two rows are needed, and the time has to grow from row to row. In the last case the
  // neighbours of row 2 both lie at t = 0, so its central difference would divide by zero; the
  // message names row 3, counted from 1, where the time turns back.
  for (const Case& c :
       {Case{"1", velocity_rows({{"0.", "1."}}),
             " ERROR: The wave data file holds            1 time steps; at least 2 are needed to "
             "calculate the acceleration."},
        Case{"0", {}, " ERROR: The wave data file holds            0 time steps; at least 2 are needed to "
                      "calculate the acceleration."},
        Case{"2", velocity_rows({{"1.", "1."}, {"1.", "2."}}),
             " ERROR: The time of the wave data file does not increase at row            2 "
             "(time          1.00000000000000 s); the acceleration cannot be calculated."},
        Case{"3", velocity_rows({{"0.", "1."}, {"1.", "2."}, {"0.", "3."}}),
             " ERROR: The time of the wave data file does not increase at row            3 "
             "(time          0.00000000000000 s); the acceleration cannot be calculated."}}) {
    SeriesHeader header;
    header.word = "";
    header.steps = c.steps;
    write(header, c.rows);
    const ConsoleRun run = read();
    EXPECT_EQ(run.stop, 1) << c.steps;
    EXPECT_TRUE(run.out.ends_with(text_of(joined({kDifferenceNotice, {" ", c.error},
                                                  {" ", " KORVA is shutting down..."}}))))
        << run.out;
  }
}

TEST_F(WaveSeries, AnotherCurrentInTheFileReplacesTheCasesWithANotice) {
  SeriesHeader header;
  header.current = "0.5";
  write(header, {series_row({"0.0", "1.0", "0.1"}), series_row({"0.5", "3.0", "0.3"})});
  // Just 0.01 away from the file's 0.5, which is enough for the notice; the file's value wins and
  // is written back to the caller's variable.
  current_ = 0.51;
  ConsoleRun run = read();
  EXPECT_EQ(current_, 0.5);
  EXPECT_TRUE(run.out.starts_with(text_of(joined({kCurrentNotice, kSuccess})))) << run.out;
  EXPECT_NE(run.out.find(" Steady current component [m/s]:         0.500000000000000"),
            std::string::npos);
  run = read();  // now equal: silent
  EXPECT_TRUE(run.out.starts_with(text_of(kSuccess))) << run.out;
}

TEST_F(WaveSeries, ABadRowValueNamesTheLastLabelLine) {
  write(SeriesHeader{}, {series_row({"0.0", "1.0", "0.1"}), series_row({"0.5", "3.x", "0.3"})});
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_TRUE(run.out.starts_with(text_of({" ", " ERROR:           64",
                                           " The error happened when reading:",
                                           "  \"wave label 19\"."})))
      << run.out;
  EXPECT_NE(run.out.find(" ERROR happended when reading \"waves.txt\". Error code:           64"),
            std::string::npos);
}

TEST_F(WaveSeries, AShortFileIsReportedAndOfferedForReading) {
  SeriesHeader header;
  // The header announces 3 rows and 2 follow, so the end of the file is met while reading row 3.
  header.steps = "3";
  write(header, {series_row({"0.0", "1.0", "0.1"}), series_row({"0.5", "3.0", "0.3"})});
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  // The whole output is compared: the answer n is not echoed, and declining the re-read leads
  // straight to the shutdown lines.
  EXPECT_EQ(run.out,
            text_of({" ", kEndOfFileLine,
                     " Please make sure your data file is not corrupted or data lines are missing.",
                     " ",
                     " Do you want to re-read the file and print the content to screen.? (Y/N)", " ",
                     " ", " KORVA is shutting down..."}));
}

TEST_F(WaveSeries, AMisalignedRowIsReportedAtOnce) {
  // The acceleration of the first row stands at the start of its field.
  write(SeriesHeader{}, {series_row({"0.0", "1.0"}) + "0.1", series_row({"0.5", "3.0", "0.3"}),
                         series_row({"1.0", "5.0", "0.5"})});
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_TRUE(run.out.starts_with(text_of(
      {" ", " ERROR: KORVA tried to read past end of line.",
       " Please make sure that the coloumns are delimited correctly (space delimited, no tabs "
       "allowed).",
       " The error happened when reading:", "  \"Time:        0.0000000000000000\".", " "})))
      << run.out;
}

TEST_F(WaveSeries, ARereadIsSizedFromItsOwnHeader) {
  SeriesHeader header;
  header.steps = "3";
  write(header, {series_row({"0.0", "1.0", "0.1"})});
  SeriesHeader fixed;
  fixed.seeds = "2";
  fixed.steps = "4";
  fixed.word = "no";
  // The callback puts the corrected file in place between the failed first pass and the second.
  // Vectors sized from the first header, with its 3 steps, could not hold the 4 rows that the
  // second pass reads.
  AnswerStream answers("y\n", [&] {
    write(fixed, {series_row({"0.", "0.", "1."}), series_row({"1.", "1.", "1."}),
                  series_row({"2.", "4.", "1."}), series_row({"3.", "9.", "1."})});
  });
  const ConsoleRun run = run_console([&](auto&, auto& out) {
    series_ = read_wave_series("waves.txt", current_, acceleration_given_, answers, out);
  });
  ASSERT_FALSE(run.stop) << run.out;
  EXPECT_EQ(series_.steps, 4);
  EXPECT_EQ(series_.time.size(), 4u);
  EXPECT_EQ(series_.velocity, (std::vector<double>{0, 1, 4, 9, 1, 1, 1, 1}));
  EXPECT_EQ(series_.acceleration, (std::vector<double>{1, 2, 4, 5, 0, 0, 0, 0}));
  EXPECT_FALSE(acceleration_given_);
  // The second pass echoes: a label at 75 characters, a row in exponent form.
  EXPECT_NE(run.out.find("wave label 19" + std::string(62, ' ') + "\n"), std::string::npos);
  EXPECT_NE(run.out.find("   0.3000000000000000E+01   0.9000000000000000E+01   "
                         "0.1000000000000000E+01\n"),
            std::string::npos);
}

TEST_F(WaveSeries, AMissingFolderStopsInThePathCheck) {
  const ConsoleRun run = run_console([&](auto& in, auto& out) {
    read_wave_series("nofolder/waves.txt", current_, acceleration_given_, in, out);
  });
  // A folder that does not exist has its own stop code 3; the errors in the file's content above
  // end with 1.
  EXPECT_EQ(run.stop, 3);
}

}  // namespace
}  // namespace korva::console
