// The program KORVA of the staged installation, run as a child process: its
// console text on both streams and its exit status.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/console/child_arguments.h"
#include "tests/support/scoped_environment.h"

// Declared here because POSIX leaves this declaration to the program; run_korva copies the entries
// to build the child's environment.
extern char** environ;

namespace korva::console {
namespace {

using testing_support::lines_of;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;
using ::testing::HasSubstr;
using ::testing::Not;

// Constants of one source file are initialised from top to bottom, so kStage has to stay above the
// two paths built from it. The same holds for kExamples and the help texts that append it.
const std::string kStage = KORVA_STAGE_DIR;
const std::string kProgram = kStage + "/bin/KORVA";
const std::string kExample = kStage + "/example";

// A child gets this long before it counts as hung (sanitizer builds run
// the full example case too).
constexpr auto kHangGuard = std::chrono::minutes(15);

// The status also stays -1 when the child could not be started or was ended by a signal, so a
// comparison with a real exit status fails in those cases. A stream's text is filled in just when
// it went to its default file.
struct ChildRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out, err;
  std::vector<std::string> out_lines() const { return lines_of(out); }
};

// Where the child's standard output and standard error go.
struct Streams {
  // The default names also act as a mark: run_korva reads a stream back when its name equals the
  // default. A test that redirects one stream and still wants the other's text must therefore pass
  // the default name for it, as {full, "child.err"} does.
  std::string out = "child.out", err = "child.err";
};

// Runs KORVA with `arguments` in the working folder, standard input read
// from `answers`, and the installation variable set to `installation` or
// unset.
ChildRun run_korva(const std::vector<std::string>& arguments, const std::optional<std::string>& installation,
                   const std::string& answers = "", const Streams& streams = {}) {
  const std::string in = "child.in", out = streams.out, err = streams.err;
  // The file is written before the start, so the child finds its answers ready and meets the end
  // of the input after the last one instead of waiting at a terminal.
  write_file(in, answers);
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    // Drops an inherited value, so that nullopt really means unset and the child cannot see two
    // entries for one name. rfind with position 0 tests just the start of the entry, and the "="
    // in the text keeps variables whose names merely begin the same way.
    if (std::string(*e).rfind("KORVA_V_2_0_0=", 0) != 0) environment.emplace_back(*e);
  }
  // An engaged but empty installation still adds the entry, with nothing after the "="; that is
  // how a test tells a variable without a value from one that does not exist.
  if (installation) environment.push_back("KORVA_V_2_0_0=" + *installation);
  std::vector<char*> envp;
  // Pointers are collected after the last push_back to environment, since growing that vector may
  // move its strings. The null pointer added below marks the end of the list for posix_spawn.
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  console_test::ChildArguments argv(kProgram, arguments);

  // These actions are carried out in the child before the program starts, and so leave the test's
  // own streams alone. O_TRUNC clears the text of an earlier run, which matters for the tests that
  // call run_korva in a loop within one folder.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, and does not search PATH, so
  // kProgram must be a full path or one relative to the current directory.
  const int spawned = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.argv(), envp.data());
  // Released before the result is looked at, so the early return for a failed start needs no
  // cleanup of its own.
  posix_spawn_file_actions_destroy(&actions);
  ChildRun run;
  if (spawned != 0) {
    // ADD_FAILURE rather than a fatal assertion, because gtest's fatal macros cannot be used in a
    // function that returns a value. The caller goes on with status -1 and empty texts.
    ADD_FAILURE() << "cannot start " << kProgram;
    return run;
  }
  // The steady clock does not jump when the system time is set, so the guard measures real waiting
  // time.
  const auto give_up = std::chrono::steady_clock::now() + kHangGuard;
  int wait_status = 0;
  // With WNOHANG the result is 0 while the child still runs and its pid once it has ended and been
  // collected, with wait_status filled in. An error gives -1 and leaves the loop too.
  while (waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      kill(pid, SIGKILL);
      // The second wait blocks, which is fine after SIGKILL: it collects the dead child and puts
      // the signal into wait_status, so the status below stays -1.
      waitpid(pid, &wait_status, 0);
      ADD_FAILURE() << "KORVA did not end";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  // A stream sent to another name is not read back. Reading /dev/full, for example, would yield
  // NUL bytes without end.
  if (out == Streams().out) run.out = read_file(out);
  if (err == Streams().err) run.err = read_file(err);
  return run;
}

// Compares whole lines, leading blanks and padding included, so it is stricter than HasSubstr: "
// Exit code: 3" is not found by "Exit code: 3".
bool has_line(const ChildRun& run, const std::string& line) {
  const std::vector<std::string> lines = run.out_lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The search resumes one character after each hit, so overlapping occurrences count as well: "aa"
// is found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

const std::string kVersion =
    "KORVA version V2.0.0\n"
    "Marovine\n"
    "Copyright (c) the KORVA developers. All rights reserved.\n";

// The raw string starts with a line feed, which gives the blank line before "Examples:". The
// separator lines hold three blanks that belong to the expected text, so an editor that strips
// trailing blanks would break the help comparisons. Between "Examples:" and "Support:" stand the
// 25 example lines, indented by three.
const std::string kExamples = R"(
Examples:
   Tip: Use <tab> key to scroll through folders and files.
   
   (Test that KORVA works by running KORVA with the example input file located in the installation folder:)
    KORVA test
    KORVA -i "%KORVA_V_2_0_0%\example\KORVA_CaseFile.krv"     (equivalent as "KORVA test")
   
   (Run KORVA with specified input case file, only write results to screen:)
    KORVA -i C:\projectFolder\input\KORVA_CaseFile.krv      (absolute path)
    KORVA -i \projectFolder\input\KORVA_CaseFile.krv        (absolute path)
    KORVA -i KORVA_CaseFile.krv                             (relative path)
    KORVA -i "Input files\Project A - Case 1.krv"           (relative path)
   
   (Run KORVA with specified input case file, AND write results to file:)
    KORVA -i "Project A - Case 1.krv" -o ..\Results         (relative path)
   
   (Run KORVA with example input case file (KORVA_CaseFile.krv), AND write results to file:)
    KORVA -o                                                (current working directory)
    KORVA -o ""                                             (current working directory)
    KORVA -o "" ResultsFilePrefix                           (current working directory)
   
   (Run KORVA with specified input case file, load wave time series from file:)
    KORVA -i input\KORVA_CaseFile.krv -w input\KORVA_Template_Waveseries_2000s.txt
   
   (Run KORVA with specified input case file, load hydrodynamic load time series from file:)
    KORVA -i input\KORVA_CaseFile.krv -l input\KORVA_Template_Forceseries_200s.txt

Support: see the README of the KORVA installation.
)";

// The help is compared as a whole with standard error, so a new option, a changed default or
// another line break has to be repeated here.
const std::string kMainHelp =
    R"(Usage: KORVA  [--input value] [--output [value#1 value#2 value#3...]] [--waves-from-file value] [--loads-from-file value] [--help] [--version] {test} ...

KORVA Command Line Interface (CLI) - Run KORVA from the command prompt


Optional switches:
   --input value, -i value
    default value KORVA_CaseFile.krv
    Specify input case file [name.krv], with or without path (relative or absolute path).
   --output [value#1 value#2...], -o [value#1 value#2...]
    default value resultsFolder prefix
    Specify directory in where to write results (relative or absolute path). If omitted, no results are written to file.
     Optionally, also specify a name prefix (default: "KORVA") for the result(s) file(s).
   --waves-from-file value, -w value
    mutually exclude "--loads-from-file"
    Specify file, with or without path (relative or absolute path), to read wave time series from. If omitted, wave and hydrodynamic load time series are generated by KORVA.
   --loads-from-file value, -l value
    mutually exclude "--waves-from-file"
    Specify file, with or without path (relative or absolute path), to read hydrodynamic loads time series from. If omitted, hydrodynamic load time series are generated by KORVA.
   --help, -h
    Print this help message
   --version, -v
    Print version

Commands:
  test
          Test that KORVA works by running KORVA with the example input file located in the installation folder.

For more detailed commands help try:
  KORVA test -h,--help
)" + kExamples;

// The sub-command's help offers just the help and version switches, but ends with the same
// examples as the main help.
const std::string kTestHelp = R"(Usage:  KORVA test [--help] [--version]

Test that KORVA works by running KORVA with the example input file located in the installation folder.

Optional switches:
   --help, -h
    Print this help message
   --version, -v
    Print version
)" + kExamples;

class ConsoleProgram : public ::testing::Test {
 protected:
  // The example case and the templates in the working folder.
  void copy_example() {
    for (const char* name :
         {"KORVA_CaseFile.krv", "KORVA_Template_Forceseries_200s.txt", "KORVA_Template_Waveseries_2000s.txt"}) {
      // copy_file throws when the target exists, so a test can call copy_example once; gtest
      // builds a new fixture, and with it a new folder, for the next test.
      std::filesystem::copy_file(kExample + "/" + name, name);
    }
  }

  // run_korva uses relative names such as child.in, and the child inherits the current directory,
  // so both sides meet in this folder.
  TemporaryWorkingFolder folder_;
};

TEST_F(ConsoleProgram, WithoutArgumentsItShowsTheVersionAndTheHint) {
  const ChildRun run = run_korva({}, kStage);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kVersion + " \n Type 'KORVA --help' or 'KORVA -h' for help.\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ConsoleProgram, HelpGoesToStandardErrorAndTheVersionToStandardOutput) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out, err;
  };
  // Both streams are compared in full, so a text that appears on the wrong stream, or on both,
  // fails as well.
  for (const Case& c : {Case{{"--help"}, "", kMainHelp}, Case{{"-h"}, "", kMainHelp},
                        Case{{"test", "--help"}, "", kTestHelp}, Case{{"-v"}, kVersion, ""},
                        Case{{"--version"}, kVersion, ""}}) {
    SCOPED_TRACE(c.arguments.back());
    const ChildRun run = run_korva(c.arguments, kStage);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(ConsoleProgram, ParserErrorsEndWithStatusOne) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"-w", "a", "-l", "b"},
       "KORVA: error: the options \"--waves-from-file\" and \"--loads-from-file\" are mutually exclusive, but "
       "both have been passed!\n"},
      {{"-i"}, "KORVA: error: named option \"--input\" needs a value that is not passed!\n"}};
  for (const Case& c : cases) {
    // The number of arguments, 4 or 1, is enough to tell the two cases apart in a failure report.
    SCOPED_TRACE(c.arguments.size());
    const ChildRun run = run_korva(c.arguments, kStage);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(run.out, "");  // nothing was run
  }
}

// Output that cannot be written is a failed run, told on the other stream
// when it can be written; /dev/full takes nothing.
TEST_F(ConsoleProgram, AStreamThatCannotBeWrittenEndsWithStatusOne) {
  const std::string full = "/dev/full";
  if (!std::filesystem::exists(full)) GTEST_SKIP() << "no " << full << " on this system";
  struct Case {
    std::vector<std::string> arguments;
    Streams streams;
    std::string err;
  };
  // The words in brackets are the system's text for ENOSPC, the error with which Linux answers a
  // write to /dev/full.
  const std::string told =
      "KORVA: error: standard output could not be written (No space left on device); the run has failed.\n";
  // The "test" row covers a run that computes a result but cannot print it: that must end with 1,
  // not 0. In the last row standard error itself is the full device, so run.err is not read back
  // and the status is the one sign of the failure.
  for (const Case& c : {Case{{}, {full, "child.err"}, told}, Case{{"test"}, {full, "child.err"}, told},
                        Case{{"--help"}, {"child.out", full}, ""}}) {
    SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0]);
    const ChildRun run = run_korva(c.arguments, kStage, "", c.streams);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
}

// The results folder and prefix of `--output`, seen in the files the
// engine writes; the force template keeps each run short.
TEST_F(ConsoleProgram, OutputValuesGiveTheFolderAndThePrefix) {
  // The runs below give no --input and so need the case file in the working folder; the force
  // template is named by its relative path too.
  copy_example();
  std::filesystem::create_directory("out");
  struct Case {
    std::vector<std::string> values;
    std::string folder, results_file;
    bool info;
  };
  // The first two rows expect the same file, for -o without a value and with an empty one. In the
  // last row the third value changes neither folder nor prefix and is answered with one INFO line.
  for (const Case& c : {Case{{}, "", "KORVA_ResultsOverview.txt", false},
                        Case{{""}, "", "KORVA_ResultsOverview.txt", false},
                        Case{{"", "pfx"}, "", "pfx_ResultsOverview.txt", false},
                        Case{{"out"}, "out", "out/KORVA_ResultsOverview.txt", false},
                        Case{{"out", "run1"}, "out", "out/run1_ResultsOverview.txt", false},
                        Case{{"out", "run2", "extra"}, "out", "out/run2_ResultsOverview.txt", true}}) {
    SCOPED_TRACE(c.results_file);
    // Without this removal the file left by the first row would satisfy the existence check of the
    // second. Removing a file that does not exist is no error.
    std::filesystem::remove(c.results_file);
    std::vector<std::string> arguments = {"-o"};
    arguments.insert(arguments.end(), c.values.begin(), c.values.end());
    // The -l option follows the values directly and ends the list of -o, so the template's name is
    // not taken for a folder or prefix.
    arguments.insert(arguments.end(), {"-l", "KORVA_Template_Forceseries_200s.txt"});
    const ChildRun run = run_korva(arguments, kStage);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(has_line(run, "Results files will be written to relative folder '" + c.folder + "'."));
    EXPECT_EQ(count_of(run.out, " INFO: "), c.info ? 1u : 0u);
    EXPECT_THAT(run.out, HasSubstr("Overview results will be written to '" + c.folder + "'."));
    EXPECT_TRUE(std::filesystem::exists(c.results_file));
  }
  // Without --output no results files are written.
  std::filesystem::remove("KORVA_ResultsOverview.txt");
  const ChildRun none = run_korva({"-l", "KORVA_Template_Forceseries_200s.txt"}, kStage);
  EXPECT_EQ(none.status, 0);
  EXPECT_THAT(none.out, Not(HasSubstr("Results files will be written")));
  // The file was removed just before this run, so its absence shows that nothing was written, not
  // that an older file was missed.
  EXPECT_FALSE(std::filesystem::exists("KORVA_ResultsOverview.txt"));
}

// The help's last line sends the user to the README of the installation:
// it is there, with the case-file reference beside it.
TEST_F(ConsoleProgram, TheInstallationHoldsTheReadmeTheHelpNames) {
  EXPECT_THAT(kMainHelp, HasSubstr("Support: see the README of the KORVA installation."));
  const std::string readme = read_file(kStage + "/README.md");
  // rfind limited to position 0 yields 0 just when the text begins with the heading.
  EXPECT_EQ(readme.rfind("# KORVA\n", 0), 0u);
  EXPECT_THAT(readme, HasSubstr("## Your own case"));
  EXPECT_THAT(read_file(kStage + "/docs/case-file.md"), HasSubstr("## Every value line"));
}

TEST_F(ConsoleProgram, AMissingResultsFolderStopsBeforeTheCaseFileIsOpened) {
  // Both names are wrong on purpose: the status and the messages then show which of the two is
  // checked first.
  const ChildRun run = run_korva({"-o", "nowhere", "-i", "never-opened.krv"}, kStage);
  EXPECT_EQ(run.status, 3);
  const std::vector<std::string> lines = run.out_lines();
  const auto at = std::find(lines.begin(), lines.end(), "The specified directory ('nowhere') was not found.");
  // These two assertions come in this order because at + 1 may be formed only when at is not the
  // end, and read only when it is not the end either.
  ASSERT_NE(at, lines.end()) << run.out;
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "Please specify an existing directory.");
  EXPECT_EQ(*(at - 1), " ");
  EXPECT_TRUE(has_line(run, " Exit code: 3"));
  EXPECT_THAT(run.out, Not(HasSubstr("never-opened")));
}

TEST_F(ConsoleProgram, TestRunsTheExampleOfTheInstallation) {
  // copy_example is not called, so the working folder has no case file to fall back on and the
  // example must come from the installation.
  const ChildRun run = run_korva({"test"}, kStage);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(has_line(run, " File \"" + kExample + "/KORVA_CaseFile.krv\" was successfully read.")) << run.out;
  EXPECT_THAT(run.out, HasSubstr("DESIGN DISPLACEMENT"));
  // Pins a computed result to 15 significant digits. A change to the random numbers, the order of
  // the sums or the number format can show up here first.
  EXPECT_THAT(run.out, HasSubstr(" Est. Hs              3.98414824772312\n"));
  EXPECT_THAT(run.out, HasSubstr(" KORVA has successfully completed."));
  // Its seeds draw no overlapping random values, its step counts cover the
  // storm and its reals all carry a decimal point.
  for (const char* quiet : {"WARNING", "Warning", "ERROR", "not necessarily compatible", "might run out of memory",
                            "Mismatch", "HydroModel"}) {
    EXPECT_THAT(run.out, Not(HasSubstr(quiet)));
  }
}

// An unset or empty installation variable is named, with what it must
// hold, before the path check reports the folder missing.
TEST_F(ConsoleProgram, TestWithoutTheInstallationVariableReportsTheMissingFolder) {
  struct Case {
    std::optional<std::string> value;
    std::string lookup_line;
  };
  // std::string() makes an optional that holds an empty text, unlike nullopt, so the two rows
  // reach the child as a variable without a value and as no variable at all.
  for (const Case& c : {Case{std::nullopt, " env var does not exist"},
                        Case{std::string(), " env var exists  but has no value"}}) {
    SCOPED_TRACE(c.lookup_line);
    const ChildRun run = run_korva({"test"}, c.value);
    EXPECT_EQ(run.status, 3);
    const std::vector<std::string> lines = run.out_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.lookup_line);
    const auto named = std::find(lines.begin(), lines.end(),
                                 " WARNING: The environment variable KORVA_V_2_0_0 is not set or is empty.");
    ASSERT_NE(named, lines.end()) << run.out;
    ASSERT_NE(named + 1, lines.end());
    EXPECT_THAT(*(named + 1), HasSubstr("installation folder, the folder that holds bin/ and "
                                        "example/KORVA_CaseFile.krv"));
    // With nothing in front, the installation path shrinks to "/example/", which is the folder the
    // check then reports.
    const auto missing = std::find(lines.begin(), lines.end(), " Specified input directory: /example/");
    ASSERT_NE(missing, lines.end()) << run.out;
    // Both iterators point into the same vector, so "less than" means that the warning was printed
    // on an earlier line than the folder.
    EXPECT_LT(named, missing);
    EXPECT_TRUE(has_line(run, "The specified directory ('/example/') was not found."));
    EXPECT_TRUE(has_line(run, " The system cannot find the path specified."));
  }
}

// A faulty case file: every answer that is not a yes, and the end of the
// input, end the program after the report.
TEST_F(ConsoleProgram, AFaultyCaseFileDeclinedEndsWithStatusOne) {
  std::string text = read_file(kExample + "/KORVA_CaseFile.krv");
  std::vector<std::string> lines = lines_of(text);
  ASSERT_GE(lines.size(), 30u);
  lines[17] = "one";  // the load model, an integer
  text.clear();
  for (const std::string& line : lines) text += line + "\n";
  write_file("faulty.krv", text);
  for (const char* answers : {"n\n", "y\nn\n", ""}) {
    SCOPED_TRACE(answers);
    const ChildRun run = run_korva({"-i", "faulty.krv"}, kStage, answers);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("KORVA is shutting down..."));
    EXPECT_THAT(run.out, Not(HasSubstr("KORVA is running")));
    // A "y" reads the file again, finds the same fault and asks once more: "y\nn\n" has 4
    // characters and gives two questions, "n\n" has 2 and gives one.
    EXPECT_EQ(count_of(run.out, "re-read the file"), std::string(answers).size() > 2 ? 2u : 1u) << run.out;
  }
}

// A folder or a FIFO given as an input file is said to be what it is, and
// the program neither blocks on the FIFO nor reports a missing file.
TEST_F(ConsoleProgram, AFolderOrAFifoAsAnInputFileEndsWithItsLine) {
  copy_example();
  std::filesystem::create_directory("cases.krv");
  // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang until
  // run_korva's guard kills the child.
  ASSERT_EQ(::mkfifo("pipe.krv", 0644), 0);
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  // The third row has a good case file and the FIFO as the wave series, so the refusal is checked
  // for the second input file as well.
  const Case cases[] = {
      {{"-i", "cases.krv"}, " ERROR: The input file 'cases.krv' cannot be read: it is a folder, not a file."},
      {{"-i", "pipe.krv"}, " ERROR: The input file 'pipe.krv' cannot be read: it is a FIFO (named pipe), not a file."},
      {{"-i", "KORVA_CaseFile.krv", "-w", "pipe.krv"},
       " ERROR: The input file 'pipe.krv' cannot be read: it is a FIFO (named pipe), not a file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ChildRun run = run_korva(c.arguments, kStage);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(has_line(run, c.line)) << run.out;
    EXPECT_THAT(run.out, Not(HasSubstr("not found")));
    EXPECT_THAT(run.out, Not(HasSubstr("KORVA is running")));
  }
}

TEST_F(ConsoleProgram, TheForceTemplateShortensTheExampleStorm) {
  copy_example();
  const ChildRun run = run_korva({"-i", "KORVA_CaseFile.krv", "-l", "KORVA_Template_Forceseries_200s.txt"}, kStage);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("'hydromodel' in 'KORVA_CaseFile.krv' is not set to '0'"));
  // The step counts include both ends of the storm: 200 s at 0.05 s are 4000 intervals and so 4001
  // time points. The runs of blanks before the numbers are part of the match, because has_line
  // compares whole lines.
  for (const std::string& line :
       {std::string(" Hydrodynamic forces will be read (HydroModel 0) or "),
        std::string(" File \"KORVA_Template_Forceseries_200s.txt\" was successfully read."),
        std::string(" The following values are set:"),
        std::string(" The number of seeds has been updated and set equal to            2."),
        std::string(" The length of the design storm is set to:      200.0000000000000000 [s]."),
        std::string(" The number of time steps for the analysis is set to:         4001"),
        std::string(" The number of time steps for the result vectors is set to         4001."),
        std::string(" The time step for the result vectors is set to        0.0500000000000000."),
        std::string(" WARNING: Ramp-up period was activated in the Case File."),
        std::string(" KORVA has successfully completed.")}) {
    EXPECT_TRUE(has_line(run, line)) << line << "\n" << run.out;
  }
  // Warnings are expected in this run, such as the one on the ramp-up period above, so just
  // "ERROR" is ruled out.
  EXPECT_THAT(run.out, Not(HasSubstr("ERROR")));
}

// Without --input the case file of the working folder is read.
TEST_F(ConsoleProgram, TheWaveTemplateRunsWithTheCaseOfTheWorkingFolder) {
  copy_example();
  const ChildRun run = run_korva({"-w", "KORVA_Template_Waveseries_2000s.txt"}, kStage);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(has_line(run, " File \"KORVA_CaseFile.krv\" was successfully read.")) << run.out;
  EXPECT_THAT(run.out, HasSubstr("'GenerateRegularWave' in 'KORVA_CaseFile.krv'"));
  // Same rule as for the force template: 2000 s at 0.05 s are 40000 intervals and 40001 points.
  // The wave template gives one seed where the force template gives two.
  for (const std::string& line :
       {std::string(" File \"KORVA_Template_Waveseries_2000s.txt\" was successfully read."),
        std::string(" The following values are set:"),
        std::string(" The number of seeds has been updated and set equal to            1."),
        std::string(" The length of the design storm is set to:     2000.0000000000000000 [s]."),
        std::string(" The number of time steps for the analysis is set to:        40001"),
        std::string(" The number of time steps for the result vectors is set to        40001."),
        std::string(" The time step for the result vectors is set to        0.0500000000000000."),
        std::string(" KORVA has successfully completed.")}) {
    EXPECT_TRUE(has_line(run, line)) << line << "\n" << run.out;
  }
  // The HydroModel and ramp-up lines belong to the run with the force template; here they would
  // mean that the waves were handled as loads.
  for (const char* absent : {"ERROR", "HydroModel", "Ramp-up"}) EXPECT_THAT(run.out, Not(HasSubstr(absent)));
}

}  // namespace
}  // namespace korva::console
