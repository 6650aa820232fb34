/*
 * Checks the layout of the help examples and what the console main routine passes on for a given
 * command line. The fixture sets the installation variable and copies the example files; run()
 * then registers the arguments, clears the shared g_record and starts cli_main with
 * recording_entry in place of a real run. A test judges the outcome from two sides: the captured
 * stop status and console text, and the record. The record and the registered arguments are
 * global, so the record is cleared before a run and the arguments after a test.
 */
#include "console/cli_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/process_arguments.h"
#include "tests/console/recording_entry.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva::console {
namespace {

using console_test::g_record;
using console_test::Recorded;
using console_test::recording_entry;
using testing_support::capture_stop;
using testing_support::ScopedEnvironmentVariable;
using testing_support::StopOutcome;
using testing_support::TemporaryWorkingFolder;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kStage = KORVA_STAGE_DIR;

// A text of blanks alone gives npos, and npos + 1 wraps to 0, so the result is empty; the
// empty-line checks below rely on this.
std::string trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

TEST(HelpExamples, TwentyFiveLinesOf104CharactersWithTheRemarksInColumn58) {
  const std::vector<std::string> lines = help_examples();
  ASSERT_EQ(lines.size(), 25u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 104u) << line;
  EXPECT_EQ(lines[2].find_last_not_of(' '), 103u);  // line 3 fills all 104 columns
  EXPECT_EQ(trimmed(lines[4]),
            " KORVA -i \"%KORVA_V_2_0_0%\\example\\KORVA_CaseFile.krv\"     (equivalent as \"KORVA test\")");
  EXPECT_EQ(trimmed(lines[4]).size(), 87u);
  for (const int line : {8, 9, 10, 11, 14, 17, 18, 19}) {
    EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)].find('('), 57u) << line;
  }
  for (const int empty : {2, 6, 12, 15, 20, 23}) {
    EXPECT_EQ(trimmed(lines[static_cast<std::size_t>(empty - 1)]), "") << empty;
  }
  EXPECT_EQ(trimmed(lines[24]),
            " KORVA -i input\\KORVA_CaseFile.krv -l input\\KORVA_Template_Forceseries_200s.txt");
}

// The main routine with the recording entry: what each command line hands
// to the run.
class CliMain : public ::testing::Test {
 protected:
  void SetUp() override {
    installation_.set(kStage);
    for (const char* name : {"KORVA_CaseFile.krv", "KORVA_Template_Forceseries_200s.txt",
                             "KORVA_Template_Waveseries_2000s.txt"}) {
      std::filesystem::copy_file(kStage + "/example/" + name, name);
    }
    std::filesystem::create_directory("out");
  }
  void TearDown() override { cli::reset_process_arguments_for_testing(); }

  StopOutcome run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "KORVA");
    std::vector<const char*> argv;
    // The pointers refer into arguments, so they are taken after the insertion, which may move the
    // strings; the vector then stays unchanged until cli_main is done.
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    cli::register_process_arguments(static_cast<int>(argv.size()), argv.data());
    g_record = Recorded{};
    return capture_stop([] { cli_main(&recording_entry); });
  }

  ScopedEnvironmentVariable installation_{"KORVA_V_2_0_0"};
  TemporaryWorkingFolder folder_;
};

TEST_F(CliMain, EachCommandLineHandsItsFilesAndFolderToTheRun) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> folder, job;
    std::int32_t hydromodel, waves_from_file;
    double t_storm;
  };
  // nullopt means that no folder was handed over, unlike an engaged but empty text. A template's
  // length replaces the storm's: -l gives 200.0 with hydromodel 0, -w gives 2000.0 with
  // waves_from_file 1.
  const std::vector<Case> cases = {
      {{"-i", "KORVA_CaseFile.krv"}, std::nullopt, std::nullopt, 1, 2, 10800.0},
      {{"-o", "out", "run1", "-l", "KORVA_Template_Forceseries_200s.txt"}, "out", "run1", 0, 2, 200.0},
      {{"-o"}, "", "KORVA", 1, 2, 10800.0},
      {{"-o", "", "pfx"}, "", "pfx", 1, 2, 10800.0},
      {{"-w", "KORVA_Template_Waveseries_2000s.txt"}, std::nullopt, std::nullopt, 1, 1, 2000.0},
      // The sub-command runs the installation's example and ignores the options.
      {{"-o", "nowhere", "test"}, std::nullopt, std::nullopt, 1, 2, 10800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " ... " + c.arguments.back());
    const StopOutcome outcome = run(c.arguments);
    ASSERT_FALSE(outcome.status) << outcome.console;
    ASSERT_EQ(g_record.calls, 1);
    EXPECT_EQ(g_record.folder, c.folder);
    EXPECT_EQ(g_record.job, c.job);
    EXPECT_EQ(g_record.hydro_options[0], c.hydromodel);
    EXPECT_EQ(g_record.waves_from_file, c.waves_from_file);
    EXPECT_EQ(g_record.hydro[8], c.t_storm);
  }
  // The working folder holds a case file of the same name, so the full path in the message is what
  // shows which one was read.
  const StopOutcome test = run({"-o", "nowhere", "test"});
  EXPECT_THAT(test.console, HasSubstr("File \"" + kStage + "/example/KORVA_CaseFile.krv\" was successfully read."));
  EXPECT_THAT(test.console, Not(HasSubstr("nowhere")));
}

TEST_F(CliMain, StopsRunNothing) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  for (const Case& c : {Case{{"-w", "a", "-l", "b"}, 1}, Case{{"-i"}, 1}, Case{{"-o", "nowhere"}, 3},
                        Case{{"--help"}, 0}, Case{{"-v"}, 0}}) {
    SCOPED_TRACE(c.arguments.front());
    ::testing::internal::CaptureStderr();
    const StopOutcome outcome = run(c.arguments);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome.status, std::optional<int>(c.status)) << outcome.console;
    EXPECT_EQ(g_record.calls, 0);
  }
  const StopOutcome hint = run({});
  // Without arguments cli_main simply returns, hence no status at all, whereas --help above stops
  // with status 0.
  EXPECT_FALSE(hint.status);
  EXPECT_EQ(g_record.calls, 0);
  EXPECT_THAT(hint.console, HasSubstr(" \n Type 'KORVA --help' or 'KORVA -h' for help.\n"));
}

}  // namespace
}  // namespace korva::console
