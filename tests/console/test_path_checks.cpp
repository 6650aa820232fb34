/*
 * Checks how an input path is split, how its folder and then its file are tested, and what the
 * console says when one of them is missing. The path checks stop with status 3 for a missing
 * folder and status 2 for a missing file, while change_working_directory only returns false and
 * leaves the decision to its caller. Tests that need files work in a temporary folder and compare
 * the text line by line, including the path of that folder. The tests of the splitting functions
 * need no files, because these work on the text of the path alone.
 */
#include "console/path_checks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/console/console_test_support.h"

namespace korva::console {
namespace {

using console_test::ConsoleRun;
using console_test::run_console;
using console_test::text_of;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

class PathChecks : public ::testing::Test {
 protected:
  TemporaryWorkingFolder folder_;
  // Members are built in the order of their declaration, so this path is read only after folder_
  // exists. It must stay below folder_, or the expected messages would name the folder from
  // before.
  const std::string cwd_ = std::filesystem::current_path().string();
};

TEST_F(PathChecks, AnExistingFilePassesSilently) {
  write_file("case.krv", "x\n");
  std::filesystem::create_directory("data");
  write_file("data/case.krv", "x\n");
  // The three paths are a bare name, a relative path with blanks behind it and an absolute path.
  // Neither check may print anything for them while the verbose argument is false.
  for (const std::string& path : std::vector<std::string>{"case.krv", "data/case.krv   ", cwd_ + "/data/case.krv"}) {
    EXPECT_EQ(run_console([&](auto&, auto& out) { check_case_file_path(path, false, out); }).out, "");
    EXPECT_EQ(run_console([&](auto&, auto& out) { check_series_file_path(path, false, out); }).out, "");
  }
  const ConsoleRun verbose =
      run_console([](auto&, auto& out) { check_case_file_path("case.krv  ", true, out); });
  EXPECT_EQ(verbose.out, " 'case.krv' exists. Will try to open the file.\n");
}

TEST_F(PathChecks, AMissingFileInAnExistingFolderStopsWithStatusTwo) {
  std::filesystem::create_directory("data");
  const ConsoleRun run = run_console([](auto&, auto& out) { check_case_file_path("data/case.krv", false, out); });
  EXPECT_EQ(run.stop, 2);
  // The lines follow the order of the work: the path is split, its folder is tested, then the
  // file, and the closing block with the exit code comes last.
  EXPECT_EQ(run.out, text_of({" ", " Specified input directory: data/",
                              " Specified input filename: case.krv", " ",
                              "Current working directory: " + cwd_, " ",
                              "The specified file 'case.krv' in directory 'data/' was not found.",
                              "Please specify correct path and file name to the .krv case file.",
                              " ", " ", " Exit code: 2",
                              " The system cannot find the file specified.", " ",
                              " KORVA is shutting down..."}));
  // The check looked into data/ without staying there, even though it stopped. Relative paths used
  // later would otherwise point elsewhere.
  EXPECT_EQ(std::filesystem::current_path().string(), cwd_);
}

TEST_F(PathChecks, AMissingFolderStopsWithStatusThree) {
  const ConsoleRun run = run_console([](auto&, auto& out) { check_case_file_path("data/case.krv", false, out); });
  // The folder is tested before the file. When it is missing, the report ends with the folder and
  // says nothing about the file, and the status is 3 instead of 2.
  EXPECT_EQ(run.stop, 3);
  EXPECT_EQ(run.out, text_of({" ", " Specified input directory: data/",
                              " Specified input filename: case.krv", " ",
                              "Current working directory: " + cwd_, " ",
                              "The specified directory ('data/') was not found.",
                              "Please specify an existing directory.", " ", " ", " Exit code: 3",
                              " The system cannot find the path specified.", " ",
                              " KORVA is shutting down..."}));
}

TEST_F(PathChecks, AMissingSeriesFileHasNoCaseFileHint) {
  const ConsoleRun run = run_console([](auto&, auto& out) { check_series_file_path("waves.txt", false, out); });
  EXPECT_EQ(run.stop, 2);
  // Both checks share the wording about the missing file, but the hint on the .krv file must
  // appear for a case file only.
  EXPECT_EQ(run.out.find(".krv case file"), std::string::npos);
  EXPECT_NE(run.out.find("No directory given, using current working directory."), std::string::npos);
  EXPECT_NE(run.out.find("The specified file 'waves.txt' in directory '' was not found."),
            std::string::npos);
}

TEST_F(PathChecks, AOneCharacterFolderIsTestedLikeAnyOther) {
  // "x/" does not exist: a missing folder, not the working folder.
  EXPECT_EQ(run_console([](auto&, auto& out) { check_series_file_path("x/w.txt", false, out); }).stop, 3);
  EXPECT_FALSE(run_console([](auto&, auto& out) {
                 // The inner expectation asks for a result of false and the outer one for a run
                 // without a stop. Together they show that a missing folder is left to the caller
                 // here.
                 EXPECT_FALSE(change_working_directory("x", false, out));
               }).stop);
  std::filesystem::create_directory("x");
  // The same path gave status 3 above. Now that the folder exists, only the file is missing, so
  // the status changes to 2.
  EXPECT_EQ(run_console([](auto&, auto& out) { check_series_file_path("x/w.txt", false, out); }).stop, 2);
  // The root folder is one character as well.
  EXPECT_EQ(run_console([](auto&, auto& out) {
              check_series_file_path("/korva-no-such-file.txt", false, out);
            }).stop,
            2);
  std::ostringstream out;
  // A dot is one character and a real folder. It must be entered as such and not be taken for an
  // empty name.
  EXPECT_TRUE(change_working_directory(".", false, out));
  EXPECT_EQ(out.str().find("No directory given"), std::string::npos);
}

TEST_F(PathChecks, OnlyAnEmptyFolderMeansTheWorkingFolder) {
  std::ostringstream out;
  // Three blanks are empty once trimmed. That is no failure: the result is true and the working
  // folder is used.
  EXPECT_TRUE(change_working_directory("   ", false, out));
  EXPECT_EQ(out.str(), text_of({" ", "Current working directory: " + cwd_,
                                " No directory given, using current working directory."}));
}

TEST_F(PathChecks, TheFolderTestLeavesTheWorkingFolderAndTellsWhatItWouldEnter) {
  std::filesystem::create_directory("sub");
  std::ostringstream out;
  // The blanks behind the name are trimmed, as the path ending in /sub in the text below shows.
  // The function enters the folder as a test and goes back, so the working folder is the same
  // afterwards.
  EXPECT_TRUE(change_working_directory("sub  ", true, out));
  EXPECT_EQ(std::filesystem::current_path().string(), cwd_);
  EXPECT_EQ(out.str(), text_of({" ", "Current working directory: " + cwd_,
                                " Successfully changed directory",
                                " New current working directory is: " + cwd_ + "/sub",
                                " Changing back to the initial working directory.",
                                " Current working folder is now: '" + cwd_ +
                                    "' (should be the same as before)."}));
  write_file("plain", "");
  EXPECT_FALSE(change_working_directory("plain", false, out));  // a file is no folder
}

TEST(SplitInputPath, TheLastBackslashWinsOverForwardSlashes) {
  struct Case {
    std::string path, folder, file;
  };
  // In "b\c/d.txt" the slash stands further right, yet the cut is made at the backslash and the
  // file becomes "c/d.txt". The slash counts only when there is no backslash. The separator stays
  // with the folder, a path without one has an empty folder, and "dir/" has an empty file.
  for (const Case& c : {Case{"a/b/c.txt", "a/b/", "c.txt"}, Case{"a/b\\c.txt", "a/b\\", "c.txt"},
                        Case{"b\\c/d.txt", "b\\", "c/d.txt"}, Case{"case.krv  ", "", "case.krv"},
                        Case{"dir/", "dir/", ""}}) {
    std::ostringstream out;
    const SplitPath split = split_input_path(c.path, false, out);
    EXPECT_EQ(split.folder, c.folder) << c.path;
    EXPECT_EQ(split.file, c.file) << c.path;
    EXPECT_EQ(out.str(), text_of({" ", " Specified input directory: " + c.folder,
                                  " Specified input filename: " + c.file}));
  }
}

TEST(SplitInputPath, VerboseTellsWhereTheSeparatorWasFound) {
  std::ostringstream out;
  split_input_path("a/b/c.txt", true, out);
  EXPECT_EQ(console_test::lines_of(out.str())[0], " \\ is not found");
  // The printed index counts from 1: the last slash of "a/b/c.txt" is its fourth character. The
  // line before it shows that the backslash was looked for first.
  EXPECT_EQ(console_test::lines_of(out.str())[1], " / is found at index:            4");
}

TEST(FindLastSeparator, GivesPositionAndSeparator) {
  std::size_t position = 0;
  char separator = ' ';
  // Positions count from 1, so the backslash behind the "a" is at 2 although a slash follows at 4.
  // This leaves 0 free to mean that no separator was found, as the last check expects. The pointer
  // for the separator may be left out.
  EXPECT_TRUE(find_last_separator("a\\b/c", position, &separator));
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(separator, '\\');
  EXPECT_TRUE(find_last_separator("a/b/c  ", position, &separator));
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(separator, '/');
  EXPECT_FALSE(find_last_separator("abc", position));
  EXPECT_EQ(position, 0u);
}

TEST_F(PathChecks, TheReportWithoutTheExistenceTestAlwaysStops) {
  write_file("case.krv", "x\n");
  // The file exists, but this function only reports and does not look for it. Callers must
  // therefore have found the file missing before they call it.
  EXPECT_EQ(run_console([](auto&, auto& out) { report_missing_input_path("case.krv", false, out); }).stop, 2);
}

}  // namespace
}  // namespace korva::console
