// Log folder choice and creation, and the run log's two modes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

#include "engine/foundation/clock.h"
#include "engine/foundation/run_log.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing_support::read_file;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

// Fixed time for the clock, with one-digit fields and 45 milliseconds so that the zero padding in
// kStamp shows.
LocalTime march_sixth() { return {2026, 3, 6, 9, 5, 7, 45}; }

const std::string kStamp = "06.03.2026, 09:05:07,045";
// The banner's time stops at the minute, and an empty line separates it from the first entry.
const std::string kBanner = "KORVA V2.0.0 - Marovine\nFile generated: 06.03.2026, 09:05\n\n";
const std::string kWorkingFolderLine = " Log will be written to current working folder.\n";
const std::string kNotFoundNote =
    " Note that 'makedirqq()' can only create one folder at a time. To create a folder tree, "
    "the parent folders must be made one at a time.\n";

// This error takes two console lines per folder: the message with the path, then the note. The
// permission error below has no note.
std::string not_found_line(const std::string& path) {
  return " ERR$NOENT - The file or path specified was not found: " + path + "\n" + kNotFoundNote;
}
std::string denied_line(const std::string& path) {
  return " ERR$ACCES - Permission denied. The file's (or directory's) permission setting does not "
         "allow the specified access: " +
         path + "\n";
}

// Folder creation as a file system that refuses some paths would report it:
// paths listed here return their error, the rest go to mkdir.
std::map<std::string, int> refused_folders;
// Answers like the hook it replaces: 0 on success, otherwise an errno value. It is a plain
// function without captures, so its table is a global that SetUp clears. Paths must match a key
// exactly.
int refusing_make_directory(const char* path) {
  const auto found = refused_folders.find(path);
  if (found != refused_folders.end()) return found->second;
  return ::mkdir(path, 0777) == 0 ? 0 : errno;
}

// The log folder, the clock and the folder-making hook belong to the process, so they are set back
// both before and after a test. The working folder is a temporary one, so relative log names land
// there.
class RunLog : public testing::Test {
 protected:
  void SetUp() override {
    reset_run_log();
    set_clock(march_sixth);
    refused_folders.clear();
  }
  void TearDown() override {
    reset_run_log();
    set_clock(nullptr);
  }

  // Returns what the folder choice printed. It captures stdout itself, so it must not be called
  // while another capture is open.
  std::string choose_folder() {
    CaptureStdout();
    set_log_folder();
    return GetCapturedStdout();
  }

  // Declared first, so it is set up before the environment variable's guard and taken down after
  // it.
  TemporaryWorkingFolder work_;
  ScopedEnvironmentVariable app_data_{"AppData"};
};

TEST_F(RunLog, AppDataUnsetUsesWorkingFolder) {
  app_data_.unset();
  EXPECT_EQ(choose_folder(), " env var does not exist\n" + kWorkingFolderLine);
  // An empty folder name stands for the working folder; the log path is then the bare file name.
  EXPECT_EQ(log_folder(), "");
  EXPECT_EQ(log_file_path(), "KORVA_log.txt");
  // Appending creates a missing file, without the banner that a new log gets.
  append_to_log("first event");
  EXPECT_EQ(read_file(work_.path() + "/KORVA_log.txt"), kStamp + " - first event\n");
}

TEST_F(RunLog, AppDataEmptyUsesWorkingFolder) {
  app_data_.set("");
  EXPECT_EQ(choose_folder(), " env var exists  but has no value\n" + kWorkingFolderLine);
  EXPECT_EQ(log_folder(), "");
}

TEST_F(RunLog, AppDataLongerThanFiftyCharactersUsesWorkingFolder) {
  app_data_.set(work_.path() + "/" + std::string(60, 'a'));
  // 61 is the separator plus the 60 letters, so the value is over the limit however short the
  // temporary path is.
  const auto length = work_.path().size() + 61;
  // The length is printed right-aligned in 12 columns.
  const std::string field = std::string(12 - std::to_string(length).size(), ' ') + std::to_string(length);
  EXPECT_EQ(choose_folder(), " env var length = " + field + " truncated to 40\n" + kWorkingFolderLine);
  EXPECT_EQ(log_folder(), "");
}

TEST_F(RunLog, AppDataOfExactlyFiftyCharactersIsUsed) {
  // Also keeps the unsigned 49 - size below from wrapping around. The separator makes up the
  // fiftieth character.
  if (work_.path().size() > 45) GTEST_SKIP() << "temporary folder path too long";
  const std::string root = work_.path() + "/" + std::string(49 - work_.path().size(), 'r');
  ASSERT_EQ(root.size(), 50u);
  // The root has to exist, because folders are made one level at a time and the first one goes
  // directly into it.
  fs::create_directory(root);
  app_data_.set(root);
  EXPECT_EQ(choose_folder(), " " + root + "/Quarvo was successfully created.\n " + root +
                                 "/Quarvo/KORVA was successfully created.\n");
  EXPECT_EQ(log_folder(), root + "/Quarvo/KORVA/");
}

TEST_F(RunLog, CreatesBothFoldersOneLevelAtATime) {
  app_data_.set(work_.path());
  const std::string quarvo = work_.path() + "/Quarvo";
  EXPECT_EQ(choose_folder(), " " + quarvo + " was successfully created.\n " + quarvo +
                                 "/KORVA was successfully created.\n");
  EXPECT_TRUE(fs::is_directory(quarvo + "/KORVA"));
  // The folder ends with a separator, so the file name can be joined to it directly.
  EXPECT_EQ(log_folder(), quarvo + "/KORVA/");
  EXPECT_EQ(log_file_path(), quarvo + "/KORVA/KORVA_log.txt");
}

TEST_F(RunLog, BothFoldersPresentPrintNothing) {
  // Making a folder that is already there fails with EEXIST, which counts as success and prints
  // nothing.
  fs::create_directories(work_.path() + "/Quarvo/KORVA");
  app_data_.set(work_.path());
  EXPECT_EQ(choose_folder(), "");
  EXPECT_EQ(log_folder(), work_.path() + "/Quarvo/KORVA/");
}

TEST_F(RunLog, MissingAppDataFolderReportsBothLevelsAndFallsBack) {
  const std::string root = work_.path() + "/missing";
  app_data_.set(root);
  // The second level is still tried after the first has failed, so the error appears twice before
  // the fallback line.
  EXPECT_EQ(choose_folder(), not_found_line(root + "/Quarvo") +
                                 not_found_line(root + "/Quarvo/KORVA") + kWorkingFolderLine);
  EXPECT_EQ(log_folder(), "");
}

TEST_F(RunLog, FirstFolderRefusedButSecondPresentIsUsed) {
  fs::create_directories(work_.path() + "/Quarvo/KORVA");
  // The outcome of the second folder decides: a refusal of the first is reported but does not
  // cause the fallback. The refusal is simulated, since mkdir on the existing folder would give
  // EEXIST.
  refused_folders = {{work_.path() + "/Quarvo", EACCES}, {work_.path() + "/Quarvo/KORVA", EEXIST}};
  set_make_directory(refusing_make_directory);
  app_data_.set(work_.path());
  EXPECT_EQ(choose_folder(), denied_line(work_.path() + "/Quarvo"));
  EXPECT_EQ(log_folder(), work_.path() + "/Quarvo/KORVA/");
}

TEST_F(RunLog, SecondFolderRefusedFallsBack) {
  // The first folder is not in the table, so it is really created and reported before the second
  // is refused.
  refused_folders = {{work_.path() + "/Quarvo/KORVA", EACCES}};
  set_make_directory(refusing_make_directory);
  app_data_.set(work_.path());
  EXPECT_EQ(choose_folder(), " " + work_.path() + "/Quarvo was successfully created.\n" +
                                 denied_line(work_.path() + "/Quarvo/KORVA") + kWorkingFolderLine);
  EXPECT_EQ(log_folder(), "");
}

TEST_F(RunLog, OtherFolderErrorsPrintNothingButFallBack) {
  // EROFS stands for an error without a message of its own: the fallback line is the sole output.
  refused_folders = {{work_.path() + "/Quarvo", EROFS}, {work_.path() + "/Quarvo/KORVA", EROFS}};
  set_make_directory(refusing_make_directory);
  app_data_.set(work_.path());
  EXPECT_EQ(choose_folder(), kWorkingFolderLine);
  EXPECT_EQ(log_folder(), "");
}

// "Exists" also comes back for a plain file of that name, which cannot hold
// the log.
TEST_F(RunLog, PlainFileInPlaceOfLogFolderFallsBack) {
  fs::create_directory(work_.path() + "/Quarvo");
  // mkdir gives EEXIST for a plain file too, so the code alone cannot show that the folder is
  // usable.
  write_file(work_.path() + "/Quarvo/KORVA", "not a folder");
  app_data_.set(work_.path());
  EXPECT_EQ(choose_folder(), kWorkingFolderLine);
  EXPECT_EQ(log_folder(), "");
}

TEST_F(RunLog, NewLogReplacesFileWithBannerAndIgnoresMessage) {
  // No folder has been chosen since the reset, so the log is this file in the working folder. Its
  // old text must be gone afterwards.
  write_file("KORVA_log.txt", "old content\n");
  CaptureStdout();
  add_to_log("this message is not used", true);
  EXPECT_EQ(GetCapturedStdout(), " Log file created: KORVA_log.txt\n");
  EXPECT_EQ(read_file("KORVA_log.txt"), kBanner + kStamp + " - Log file created: KORVA_log.txt\n");
}

TEST_F(RunLog, NewLogInAppDataFolderNamesFullPath) {
  fs::create_directories(work_.path() + "/Quarvo/KORVA");
  app_data_.set(work_.path());
  // The folder has to be chosen before the log is started, or the log would go to the working
  // folder.
  choose_folder();
  const std::string path = work_.path() + "/Quarvo/KORVA/KORVA_log.txt";
  CaptureStdout();
  add_to_log("", true);
  EXPECT_EQ(GetCapturedStdout(), " Log file created: " + path + "\n");
  // An append after the start keeps the banner and the creation line.
  append_to_log("Analysis started");
  EXPECT_EQ(read_file(path), kBanner + kStamp + " - Log file created: " + path + "\n" + kStamp +
                                 " - Analysis started\n");
  EXPECT_FALSE(fs::exists("KORVA_log.txt"));
}

// The trimming applies to the message, not to the finished line: a blank message still leaves its
// stamp and " - " with the closing blank. Both functions append here, as add_to_log does so
// without its second argument.
TEST_F(RunLog, AppendedLinesKeepLeadingAndDropTrailingBlanks) {
  CaptureStdout();
  append_to_log("first   ");
  add_to_log("  second");
  append_to_log("      ");
  append_to_log("");
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(read_file("KORVA_log.txt"), kStamp + " - first\n" + kStamp + " -   second\n" + kStamp +
                                            " - \n" + kStamp + " - \n");
}

// A log that cannot be created is told once, with its path and the
// system's reason, instead of a creation line for a file that is not there;
// later lines are dropped quietly.
TEST_F(RunLog, UnwritableLogIsToldOnceAndDropped) {
  fs::create_directories(work_.path() + "/Quarvo/KORVA");
  app_data_.set(work_.path());
  choose_folder();
  // The folder is removed after it was chosen, so opening the log fails with ENOENT.
  fs::remove_all(work_.path() + "/Quarvo");
  CaptureStdout();
  append_to_log("lost line");
  // Asking for a new log after the failure neither repeats the warning nor prints a creation line.
  add_to_log("", true);
  append_to_log("lost line");
  EXPECT_EQ(GetCapturedStdout(), " *** Warning: The run log cannot be written: " + work_.path() +
                                     "/Quarvo/KORVA/KORVA_log.txt (No such file or directory); the "
                                     "analysis goes on without it. ***\n");
  EXPECT_FALSE(fs::exists(work_.path() + "/Quarvo"));

  // A folder (not empty, so it cannot be removed) named like the log.
  reset_run_log();
  // The reset brought back the working folder and lets the warning be told again. Opening a folder
  // for writing fails with EISDIR, hence the other reason in the text.
  fs::create_directories("KORVA_log.txt/kept");
  CaptureStdout();
  add_to_log("", true);
  append_to_log("lost line");
  EXPECT_EQ(GetCapturedStdout(), " *** Warning: The run log cannot be written: KORVA_log.txt (Is a "
                                 "directory); the analysis goes on without it. ***\n");
  EXPECT_TRUE(fs::is_directory("KORVA_log.txt/kept"));
}

TEST_F(RunLog, MakeFolderReportsAndReturnsErrorCode) {
  CaptureStdout();
  // The trailing blanks are dropped for the folder on disk but kept in the message.
  EXPECT_EQ(make_folder("made   "), 0);
  EXPECT_EQ(GetCapturedStdout(), " made    was successfully created.\n");
  EXPECT_TRUE(fs::is_directory("made"));

  CaptureStdout();
  // The caller still gets EEXIST, although nothing is printed for it.
  EXPECT_EQ(make_folder("made"), EEXIST);
  EXPECT_EQ(GetCapturedStdout(), "");

  CaptureStdout();
  EXPECT_EQ(make_folder("absent/child"), ENOENT);
  EXPECT_EQ(GetCapturedStdout(), not_found_line("absent/child"));

  refused_folders = {{"locked", EACCES}};
  set_make_directory(refusing_make_directory);
  CaptureStdout();
  EXPECT_EQ(make_folder("locked"), EACCES);
  EXPECT_EQ(GetCapturedStdout(), denied_line("locked"));
}

TEST_F(RunLog, ResetReturnsToWorkingFolderAndSystemMkdir) {
  fs::create_directories(work_.path() + "/Quarvo/KORVA");
  app_data_.set(work_.path());
  // The entry for "x" stays in the table, so the later success shows that the reset removed the
  // hook itself.
  refused_folders = {{"x", EACCES}};
  set_make_directory(refusing_make_directory);
  choose_folder();
  ASSERT_NE(log_folder(), "");
  reset_run_log();
  EXPECT_EQ(log_folder(), "");
  CaptureStdout();
  EXPECT_EQ(make_folder("x"), 0);
  GetCapturedStdout();
}

}  // namespace
}  // namespace korva
