/*
 * Writes a whole case file into a temporary folder, runs read_case_file on it and compares the
 * settings and the console text with what is expected. The writer's default file holds numbers
 * derived from their own line numbers, so a test changes just the lines it is about, and a value
 * that lands in the wrong setting shows up as another line's number. Tests of a second pass give
 * their answers through an AnswerStream whose callback changes or removes the file between the
 * passes. The fixture keeps the folder and the last settings returned, and both carry over from
 * one read to the next within a test.
 */
#include "console/case_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "console/read_errors.h"

#include "tests/console/case_file_writer.h"
#include "tests/console/console_test_support.h"

namespace korva::console {
namespace {

using console_test::AnswerStream;
using console_test::case_value_lines;
using console_test::CaseFileWriter;
using console_test::CaseLine;
using console_test::ConsoleRun;
using console_test::LineKind;
using console_test::run_console;
using console_test::SeedRow;
using console_test::text_of;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

// The setting a value line of the layout goes to.
double setting_of(const CaseFileSettings& s, const CaseLine& line) {
  // Layout elements count from 1, the arrays from 0. The scalar groups further down ignore k.
  const auto k = static_cast<std::size_t>(line.element - 1);
  if (line.group == "P") return s.PipeProperties[k];
  if (line.group == "HP") return s.HydroParameters[k];
  if (line.group == "HO") return s.HydroOptions[k];
  if (line.group == "SP") return s.SoilParameters[k];
  if (line.group == "SO") return s.SoilOptions[k];
  if (line.group == "TS") return s.TimeSettings[k];
  if (line.group == "ramp_up_switch") return s.ramp_up_switch;
  if (line.group == "NrOfTimesteps") return s.NrOfTimesteps;
  if (line.group == "NrOfTimesteps_signal") return s.NrOfTimesteps_signal;
  if (line.group == "RampUpPeriod") return s.RampUpPeriod;
  if (line.group == "reserved_integer_1") return s.reserved_integer_1;
  if (line.group == "reserved_integer_2") return s.reserved_integer_2;
  if (line.group == "maxNrOfIterations") return s.maxNrOfIterations;
  // A group without a branch here is a test failure, not an abort: the 0.0 lets the remaining
  // lines still be compared.
  ADD_FAILURE() << "no setting for line " << line.line;
  return 0.0;
}

// The block that closes a successful read. Tests compare it as the whole output, which also proves
// that no warning or question came before it.
const std::string kSuccess = text_of({" ", " File \"case.krv\" was successfully read.", " ", " "});
const std::string kQuestion =
    " Do you want to re-read the file and print the content to screen.? (Y/N)";

class CaseFile : public ::testing::Test {
 protected:
  void write(const CaseFileWriter& writer) { write_file("case.krv", writer.text()); }
  // The name is passed with trailing blanks while the expected messages show it without them.
  // settings_ is assigned only when read_case_file returns, so a read that is stopped leaves in it
  // whatever was there before. With the default empty answers, a read that asks its question finds
  // no input, which counts as a no.
  ConsoleRun read(const std::string& answers = "") {
    return run_console([&](auto& in, auto& out) { settings_ = read_case_file("case.krv  ", false, in, out); },
                       answers);
  }

  // The tests use the bare name case.krv, so this folder has to be the working folder for as long
  // as a test runs. GoogleTest builds a new fixture for each test, so no file is left over from
  // another one.
  TemporaryWorkingFolder folder_;
  CaseFileSettings settings_;
};

TEST_F(CaseFile, EverySettingReachesItsElement) {
  // Phase and crest seeds come from separate ranges, so swapped columns or rows cannot pass.
  const std::vector<SeedRow> three = {{"seed_a", 11, 21}, {"seed_b", 12, 22}, {"seed_c", 13, 23}};
  struct Case {
    std::vector<SeedRow> seeds;
    bool crlf, comments;
  };
  for (const Case& c : {Case{{}, false, false}, Case{three, true, false}, Case{three, false, true},
                        Case{{}, true, true}}) {
    write(CaseFileWriter(c.seeds).crlf(c.crlf).comments(c.comments));
    const ConsoleRun run = read();
    // A read that stopped would leave the settings of the previous case in place, so the checks
    // below must not run on them.
    ASSERT_FALSE(run.stop) << run.out;
    EXPECT_EQ(run.out, kSuccess);
    for (const CaseLine& line : case_value_lines()) {
      if (line.kind == LineKind::integer || line.kind == LineKind::real) {
        const double expected = line.group == "reserved_integer_1" ? 999888777.0
                                : line.kind == LineKind::real      ? static_cast<double>(line.line) + 0.5
                                                                   : static_cast<double>(line.line);
        EXPECT_EQ(setting_of(settings_, line), expected) << "line " << line.line;
      }
    }
    // The seed count depends on the case and not on its line number, so it is compared separately.
    EXPECT_EQ(settings_.HydroOptions[7], static_cast<std::int32_t>(c.seeds.size()));
    EXPECT_EQ(settings_.PipeProperties[6], 0.0);   // element 7 has no line
    EXPECT_EQ(settings_.HydroParameters[15], 0.0); // element 16 has no line
    EXPECT_EQ(settings_.results_mode, RESULTS_DETAILED);
    // The version text keeps the blank that fills its seven columns.
    EXPECT_EQ(settings_.generator_version, "V1.9.0 ");
    EXPECT_EQ(settings_.format_version, "v1.0");
    std::vector<std::int32_t> phase, crest;
    for (const SeedRow& row : c.seeds) {
      phase.push_back(row.phase);
      crest.push_back(row.crest);
    }
    EXPECT_EQ(settings_.seedArray_phase, phase);
    EXPECT_EQ(settings_.seedArray_crest, crest);
  }
}

TEST_F(CaseFile, RealFieldsWithoutAPointHaveFifteenImpliedDecimals) {
  write(CaseFileWriter()
            .set(63, "5")
            .set(66, "5.")
            .set(69, "2,5")
            .set(72, "")
            .set(75, "123456789012345678999")  // beyond column 18 is ignored
            .set(18, "1234        99"));       // beyond column 12 as well
  const ConsoleRun run = read();
  const std::string implied = " (its digits taken with 15 implied decimals)";
  // Warnings come in line order before the success block, and each one names the label line just
  // above the value. They do not stop the read or raise the question.
  EXPECT_EQ(run.out,
            text_of({" WARNING: 'label line 62' (line 63): '5' has no decimal point and reads as 5e-15" + implied +
                         "; write '5.' for 5.",
                     " WARNING: 'label line 68' (line 69): the comma in '2,5' ends the field and the digits after "
                     "it are dropped, so it reads as 2e-15; write '2.5' for 2.5.",
                     " WARNING: 'label line 74' (line 75): '123456789012345678' has no decimal point and reads as "
                     "123.456789012" + implied + "; write '123456789012345678.' for 1.23456789012e+17."}) +
                kSuccess);
  EXPECT_EQ(settings_.PipeProperties[0], 5e-15);
  EXPECT_EQ(settings_.PipeProperties[1], 5.0);
  EXPECT_EQ(settings_.PipeProperties[2], 2e-15);
  EXPECT_EQ(settings_.PipeProperties[3], 0.0);
  // The 18 digits that fit the field, times 1e-15. Equality holds only if the reader arrives at
  // the same nearest double as the compiler does for this literal.
  EXPECT_EQ(settings_.PipeProperties[4], 123.456789012345678);
  EXPECT_EQ(settings_.HydroOptions[0], 1234);
}

// The reading stays; a field that reads otherwise than it is probably
// meant gets one warning line with its label, line, text, value and the
// way to write it.
TEST_F(CaseFile, RealFieldsReadOtherwiseThanMeantAreNamed) {
  const std::string where = " WARNING: 'label line 68' (line 69): ";
  const std::string implied = " (its digits taken with 15 implied decimals)";
  struct Case {
    std::string field;
    double value;
    std::string warning;  // empty: none
  };
  // '400' is 400 times 1e-15, or 4e-13, and '4E2' gets there as 4e-15 times 100. The blank inside
  // '-12 5' is skipped, giving -125e-15. '2.5,3' has its point, so only the comma is named and no
  // other spelling is offered. A comma with no digits after it, as in '7,', gets the warning about
  // the missing point instead. Blank and '0' are zero either way and stay silent.
  const Case cases[] = {
      {"400", 4e-13, where + "'400' has no decimal point and reads as 4e-13" + implied + "; write '400.' for 400."},
      {"  400.", 400.0, ""},
      {"4E2", 4e-13, where + "'4E2' has no decimal point and reads as 4e-13" + implied + "; write '4.E2' for 400."},
      {"", 0.0, ""},
      {"0", 0.0, ""},
      {"400,5", 4e-13,
       where + "the comma in '400,5' ends the field and the digits after it are dropped, so it reads as 4e-13; "
               "write '400.5' for 400.5."},
      {" -12 5", -1.25e-13,
       where + "'-12 5' has no decimal point and reads as -1.25e-13" + implied + "; write '-125.' for -125."},
      {"2.5,3", 2.5, where + "the comma in '2.5,3' ends the field and the digits after it are dropped, so it reads as 2.5."},
      {"7,", 7e-15, where + "'7,' has no decimal point and reads as 7e-15" + implied + "; write '7.' for 7."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    write(CaseFileWriter().set(69, c.field));
    const ConsoleRun run = read();
    EXPECT_EQ(settings_.PipeProperties[2], c.value);
    EXPECT_TRUE(run.out.ends_with(kSuccess)) << run.out;
    // Comparing the whole output also catches a second warning for the same field.
    EXPECT_EQ(run.out, (c.warning.empty() ? "" : c.warning + "\n") + kSuccess);
  }
}

TEST_F(CaseFile, TheVersionNoticeForOtherFormats) {
  const std::string notice =
      text_of({" ",
               " The Case file being loaded is version FORMAT (generated with KORVA V1.9.0) and "
               "not necessarily compatible with KORVA V2.0.0.",
               " Please check that all the input values have been loaded correctly.", " "});
  struct Case {
    std::string written, shown;
    bool notice;
  };
  // The field is four columns wide and compared exactly, capitals included. ' v1.0' is cut to '
  // v1.' and so counts as another format, while 'v1.0 and more' is cut to a known one. The shown
  // text is unused where no notice is expected.
  for (const Case& c : {Case{"V1.0", "V1.0", true}, Case{" v1.0", " v1.", true},
                        Case{"v1.0", "", false}, Case{"v0.9", "", false},
                        Case{"v1.0 and more", "", false}}) {
    write(CaseFileWriter().set(9, c.written));
    const ConsoleRun run = read();
    std::string expected = notice;
    // Replaces the six letters of the placeholder. If the template lost it, find would return npos
    // and replace would throw.
    expected.replace(expected.find("FORMAT"), 6, c.shown);
    EXPECT_EQ(run.out, c.notice ? expected + kSuccess : kSuccess) << c.written;
  }
}

TEST_F(CaseFile, TheResultsTextGivesTheResultsMode) {
  struct Case {
    std::string text;
    std::int32_t mode;
  };
  // Case and surrounding blanks do not matter, but the whole field has to be the word: 'yes
  // please' falls to mode 2 just as an empty field does. The modes are given as plain numbers, so
  // renumbering the constants would fail here.
  for (const Case& c : {Case{"YES", 1}, Case{"  Detailed", 1}, Case{"overview", 3}, Case{"OverView ", 3},
                        Case{"No", 2}, Case{"yes please", 2}, Case{"", 2},
                        Case{"                        yes", 2}}) {  // the word lies beyond column 25
    write(CaseFileWriter().set(36, c.text));
    read();
    EXPECT_EQ(settings_.results_mode, c.mode) << "'" << c.text << "'";
  }
}

// A seed row: the tag in columns 1-8, `phase` in 9-24, then `rest`.
std::string seed_row(const std::string& tag, const std::string& phase, const std::string& rest) {
  return CaseFileWriter::pad(tag, 8) + CaseFileWriter::right(phase, 16) + rest;
}

TEST_F(CaseFile, SeedRowsTakeTagPhaseFieldAndTheNextWord) {
  CaseFileWriter writer(std::vector<SeedRow>(5, SeedRow{"", 0, 0}));
  writer.set(279, seed_row("first_1", "12345", " 678"))
      .set(280, seed_row("second_2", "17", "  9, 4 and more"))
      .set(281, "short")                                  // neither phase nor crest
      .set(282, seed_row("fourth", "654321", ",-5"))     // a null value first: no crest
      .set(283, seed_row("fifth", "12,", "-7"));          // a comma ends the phase field
  write(writer);
  const ConsoleRun run = read();
  EXPECT_EQ(run.out, kSuccess);
  // A row that is too short gives zeros rather than an error. In the fifth row the crest word
  // starts right after column 24, so no blank is needed between the two fields.
  EXPECT_EQ(settings_.seedArray_phase, (std::vector<std::int32_t>{12345, 17, 0, 654321, 12}));
  EXPECT_EQ(settings_.seedArray_crest, (std::vector<std::int32_t>{678, 9, 0, 0, -7}));
}

TEST_F(CaseFile, AWordThatIsNoIntegerLeavesTheCrestSeedAndIsRecorded) {
  CaseFileWriter writer(std::vector<SeedRow>{{"seed_a", 5, 6}});
  // The phase 17 is valid, so the error can only come from the crest word. The message names the
  // tag of the row itself, since a seed row has no label line above it.
  write(writer.set(279, seed_row("seed_x", "17", " x")));
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  // Cutting at the start of the report leaves just the lines told while reading. The spelling has
  // to match the reader's, or the cut would take in the whole output.
  EXPECT_EQ(run.out.substr(0, run.out.find(" ERROR happended")),
            text_of({" ", " ERROR:           59", " The error happened when reading:",
                     "  \"seed_x\".", " "}));
  EXPECT_NE(run.out.find("Error code:           59"), std::string::npos);
}

TEST_F(CaseFile, AnInvalidCrestWordKeepsTheValueOfTheEarlierPass) {
  // First pass: crest 6 read, a failure elsewhere.  The user then breaks the
  // crest seed; the echo of the second pass shows the value kept.
  write(CaseFileWriter(std::vector<SeedRow>{{"seed_x", 17, 6}}).set(18, "x"));
  AnswerStream answers("y\nn\n", [&] {
    write(CaseFileWriter(std::vector<SeedRow>{{"seed_x", 17, 6}})
              .set(18, "x")
              .set(279, seed_row("seed_x", "17", " x")));
  });
  std::ostringstream out;
  const ConsoleRun run = run_console([&](auto&, auto& o) { read_case_file("case.krv", false, answers, o); });
  EXPECT_EQ(run.stop, 1);
  // The row read in the second pass holds an x as its crest, so a 6 in the echo can only have been
  // kept from the first pass.
  EXPECT_NE(run.out.find("seed_x              17           6\n"), std::string::npos);
}

TEST_F(CaseFile, AnInvalidPhaseSeedNamesItsTag) {
  CaseFileWriter writer(std::vector<SeedRow>{{"seed_a", 5, 6}});
  // The 13 digits fit the 16 columns of the phase field, so it is the size of the number that
  // fails and not the width.
  write(writer.set(279, seed_row("seed_y", "1234567890123", " 3")));  // beyond 32 bits
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_NE(run.out.find("  \"seed_y\"."), std::string::npos);
}

TEST_F(CaseFile, ALetterInAFieldIsToldAtOnceAndReported) {
  write(CaseFileWriter().set(66, "0.5x"));
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_EQ(settings_.PipeProperties[1], 0.0);
  // The error is told once when it occurs and again in the report after the pass, followed by the
  // question and the shutdown lines. The comparison is exact, so spelling and blank lines are
  // fixed by it.
  EXPECT_EQ(run.out,
            text_of({" ", " ERROR:           64", " The error happened when reading:",
                     "  \"label line 65\".", " ",
                     " ERROR happended when reading \"case.krv\". Error code:           64",
                     " The error happened when reading:", "  \"label line 65\".",
                     " Error code           64:",
                     " An invalid character was detected in the input field, or the input "
                     "value overflowed the range representable of the input variable. The "
                     "value of the variable was set to zero.",
                     " Please make sure your data has the right formatting, and that the "
                     "coloumns are delimited correctly (space delimited, no tabs allowed).",
                     " Please fix your input file and try again.", " ", kQuestion, " ", " ",
                     " KORVA is shutting down..."}));
}

TEST_F(CaseFile, AnUnreadableReservedIntegerIsZeroWithoutAMessage) {
  write(CaseFileWriter().set(317, "none"));
  // No answers are supplied, so a question would end the run instead of giving the success text.
  EXPECT_EQ(read().out, kSuccess);
  EXPECT_EQ(settings_.reserved_integer_1, 0);
}

TEST_F(CaseFile, AFileCutShortReportsTheEndWithBothVersions) {
  write(CaseFileWriter().cut_after(200));
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  EXPECT_EQ(run.out,
            text_of({" ", " ERROR: KORVA tried to read past end of file.",
                     " Please make sure your KORVA Case File (.krv) is not corrupted or data "
                     "lines are missing.",
                     " ", " You are running KORVA V2.0.0",
                     " Case file \"case.krv\" is generated by KORVA V1.9.0", " ", kQuestion, " ",
                     " ", " KORVA is shutting down..."}));
  EXPECT_EQ(settings_.SoilParameters[21], 0.0);  // line 195 was read before the stop
}

TEST_F(CaseFile, TheLastNineLabelLinesMayBeMissing) {
  write(CaseFileWriter().cut_after(335));
  EXPECT_EQ(read().out, kSuccess);
  write(CaseFileWriter().cut_after(334));
  EXPECT_EQ(read("n").stop, 1);
}

TEST_F(CaseFile, ANegativeSeedCountGivesEmptyTables) {
  write(CaseFileWriter().seed_count(-2));
  EXPECT_EQ(read().out, kSuccess);
  EXPECT_TRUE(settings_.seedArray_phase.empty());
  // This value lies behind the place of the seed rows, so it shows that a negative count skips no
  // lines.
  EXPECT_EQ(settings_.maxNrOfIterations, 335);
}

// The first 20 lines echoed as a re-read shows them.
std::vector<std::string> echo_of_first_20_lines() {
  std::vector<std::string> echo;
  for (int k = 1; k <= 20; ++k) {
    // Each kind of line is echoed at its field width: the generator version at 7, the format
    // version at 4, an integer right-aligned in 12 and a label padded to 50.
    if (k == 4)
      echo.push_back("V1.9.0 ");
    else if (k == 9)
      echo.push_back("v1.0");
    else if (k == 18)
      echo.push_back("          18");
    else
      echo.push_back(CaseFileWriter::pad("label line " + std::to_string(k), 50));
  }
  return echo;
}

TEST_F(CaseFile, AYesReadsAgainWithEcho) {
  write(CaseFileWriter().cut_after(20));
  const ConsoleRun run = read("y\nn\n");
  EXPECT_EQ(run.stop, 1);
  // The first pass ends with this report and no echo. After the y the lines are echoed as far as
  // the file goes, and then the same report appears again.
  const std::vector<std::string> end_report = {
      " ", " ERROR: KORVA tried to read past end of file.",
      " Please make sure your KORVA Case File (.krv) is not corrupted or data lines are missing.",
      " ", " You are running KORVA V2.0.0",
      " Case file \"case.krv\" is generated by KORVA V1.9.0", " ", kQuestion, " "};
  std::vector<std::string> expected = end_report;
  for (const std::string& line : echo_of_first_20_lines()) expected.push_back(line);
  expected.insert(expected.end(), end_report.begin(), end_report.end());
  expected.push_back(" ");
  expected.push_back(" KORVA is shutting down...");
  EXPECT_EQ(run.out, text_of(expected));
}

TEST_F(CaseFile, TheEchoShowsValuesInTheirFormsAndTheSeedRows) {
  CaseFileWriter fixed(std::vector<SeedRow>{{"seed_a", 12345, 678}});
  write(CaseFileWriter(std::vector<SeedRow>{{"seed_a", 12345, 678}}).set(66, "x"));
  AnswerStream answers("y\n", [&] { write(fixed); });
  std::ostringstream out;
  settings_ = read_case_file("case.krv", false, answers, out);
  const std::vector<std::string> lines = console_test::lines_of(out.str());
  // Matches whole lines, so padding and column widths are part of each check.
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("   0.6650000000000000E+02"));       // line 66, E25.16
  EXPECT_TRUE(has("Detailed                 "));        // line 36, 25 characters
  EXPECT_TRUE(has(CaseFileWriter::pad("0.0 k is not used", 50)));  // ignored line 96
  EXPECT_TRUE(has("seed_a           12345         678"));
  EXPECT_FALSE(has("   999888777"));                    // the reserved integers are not echoed
  // Immediate lines, report, question, echo without the two reserved
  // integers, success.
  EXPECT_EQ(lines.size(), 4u + 9u + 2u + (345u - 2u) + 4u);
  EXPECT_EQ(settings_.PipeProperties[1], 66.5);
}

TEST_F(CaseFile, EmptyAnswerLinesAreSkippedAndAReadThatSucceedsReturns) {
  write(CaseFileWriter().set(66, "x"));
  // Two empty lines come before the answer, and the y has a blank in front of it; neither may be
  // taken as a no.
  AnswerStream answers("\n\n y\n", [&] { write(CaseFileWriter()); });
  std::ostringstream out;
  settings_ = read_case_file("case.krv", false, answers, out);
  EXPECT_EQ(settings_.PipeProperties[1], 66.5);
  EXPECT_TRUE(out.str().ends_with(kSuccess));
}

TEST_F(CaseFile, InputThatEndsBeforeAnAnswerIsANo) {
  write(CaseFileWriter().set(66, "x"));
  EXPECT_EQ(read("").stop, 1);
}

TEST_F(CaseFile, ARereadWithAnotherSeedCountSizesTheTablesAnew) {
  write(CaseFileWriter(std::vector<SeedRow>{{"one", 1, 2}}).set(18, "x"));
  const std::vector<SeedRow> three = {{"a", 31, 41}, {"b", 32, 42}, {"c", 33, 43}};
  AnswerStream answers("y\n", [&] { write(CaseFileWriter(three)); });
  std::ostringstream out;
  settings_ = read_case_file("case.krv", false, answers, out);
  EXPECT_EQ(settings_.seedArray_phase, (std::vector<std::int32_t>{31, 32, 33}));
  EXPECT_EQ(settings_.seedArray_crest, (std::vector<std::int32_t>{41, 42, 43}));
  EXPECT_EQ(settings_.maxNrOfIterations, 335);
}

TEST_F(CaseFile, AHugeSeedCountInAShortFileEndsWithTheEndOfFileReport) {
  // The tables grow with the rows the file holds: no memory for 2^31 - 1
  // rows is taken before the file runs out.
  write(CaseFileWriter().seed_count(2147483647));
  const ConsoleRun run = read("n\n");
  EXPECT_EQ(run.stop, 1);
  // Only the end message is looked for, because the lines after 278 are taken as seed rows here.
  EXPECT_NE(run.out.find("ERROR: KORVA tried to read past end of file."), std::string::npos);
}

TEST_F(CaseFile, AFileThatGoesAwayBeforeTheRereadIsReportedAsNotFound) {
  // The file goes away between the passes (after the path check).
  write(CaseFileWriter().set(66, "x"));
  // The n is there in case the question came up again; the stop code 2 and the last check show
  // that it does not.
  AnswerStream answers("y\nn\n", [] { std::remove("case.krv"); });
  const ConsoleRun run =
      run_console([&](auto&, auto& out) { read_case_file("case.krv", false, answers, out); });
  EXPECT_EQ(run.stop, 2);
  // Everything after the question and its line end, so that only the second pass is searched.
  const std::string second_pass = run.out.substr(run.out.find(kQuestion) + kQuestion.size() + 1);
  EXPECT_NE(second_pass.find("\nThe specified file 'case.krv' in directory '' was not found.\n"
                             "Please specify correct path and file name to the .krv case file.\n"),
            std::string::npos)
      << second_pass;
  EXPECT_EQ(second_pass.find("re-read"), std::string::npos);
}

TEST_F(CaseFile, AMissingCaseFileStopsInThePathCheck) {
  // No file was written, so the stop comes with the same code 2 as for a file lost between the
  // passes.
  EXPECT_EQ(read().stop, 2);
}

}  // namespace
}  // namespace korva::console
