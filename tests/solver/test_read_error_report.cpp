// The fatal report of a data file that cannot be opened or used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/solver/read_error_report.h"
#include "tests/solver/load_model_test_support.h"

namespace korva {
namespace {

using load_model_testing::lines_of;
using load_model_testing::literal;

// GoogleTest builds a new fixture for each test, so every test gets its own folder object to read
// the log from.
class ReadErrorReportTest : public ::testing::Test {
 protected:
  load_model_testing::TemporaryInstallation folder;
  // Returns the last count log lines without their first 27 characters: a 24-character prefix,
  // then " - ". A line shorter than that contributes an empty line.
  std::string log_lines_end(std::size_t count) {
    const auto lines = lines_of(folder.log());
    std::string tail;
    // Five lines with count 2 start at k = 3; with fewer lines than count the test avoids unsigned
    // wrap-around and starts at 0.
    for (std::size_t k = lines.size() >= count ? lines.size() - count : 0; k < lines.size(); ++k)
      tail += lines[k].substr(std::min<std::size_t>(lines[k].size(), 27)) + "\n";
    return tail;
  }
};

TEST_F(ReadErrorReportTest, SuccessfulOpenSaysNothing) {
  ::testing::internal::CaptureStdout();
  report_read_error("/some/table.dat", kOpenSucceeded);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // Success must not even create the log file.
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/KORVA_log.txt"));
}

TEST_F(ReadErrorReportTest, FileNotFound) {
  const std::string message = "ERROR: File \"/x/bin/arb.dat\" is not found. Please contact "
                              "Quarvo in order to recover the file.";
  // Trailing blanks of the fixed-length name are not part of it.
  KORVA_EXPECT_STOP(report_read_error("/x/bin/arb.dat   ", kOpenFileNotFound),
                    "^ \n " + literal(message) + "\n KORVA is shutting down\\.\\.\\.\n");
  EXPECT_EQ(log_lines_end(2), message + "\nKORVA is shutting down...\n");
  for (const auto& line : lines_of(folder.log())) EXPECT_EQ(line.substr(24, 3), " - ");
}

TEST_F(ReadErrorReportTest, OtherStatusEndsWithTheNumberInFiveColumns) {
  // One blank follows the colon, then 41 is padded with three blanks to five columns.
  const std::string message =
      "ERROR: Error while trying to read file \"/x/bin/itr.dat\". libc error message:    41";
  // Here the console text has no blank line ahead of the message, unlike the not-found report.
  KORVA_EXPECT_STOP(report_read_error("/x/bin/itr.dat", 41),
                    "^ " + literal(message) + "\n KORVA is shutting down\\.\\.\\.\n");
  EXPECT_EQ(log_lines_end(2), message + "\nKORVA is shutting down...\n");
}

TEST_F(ReadErrorReportTest, DataFileContentError) {
  const std::string message = "ERROR: The table is short.";
  KORVA_EXPECT_STOP(report_data_file_error(message),
                    "^ \n " + literal(message) + "\n KORVA is shutting down\\.\\.\\.\n");
  EXPECT_EQ(log_lines_end(2), message + "\nKORVA is shutting down...\n");
}

TEST_F(ReadErrorReportTest, UnreadableWorkingFolderStops) {
  const std::string gone = folder.path() + "/gone";
  std::filesystem::create_directory(gone);
  // Removing the folder after entering it makes getcwd fail. The stop is expected even with
  // kOpenSucceeded, so the folder lookup cannot depend on a failed open. If the setup itself
  // fails, _Exit(3) ends the process before the expected text is printed.
  KORVA_EXPECT_STOP(
      {
        if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) std::_Exit(3);
        report_read_error("/x/bin/arb.dat", kOpenSucceeded);
      },
      "^ getcwd: error\n");
}

}  // namespace
}  // namespace korva
