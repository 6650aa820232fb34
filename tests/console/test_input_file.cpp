// The opening and reading layer of the console's input files: only a
// regular file is opened (never waiting on a FIFO), every other cause is one
// line with the path and the reason and status 1, only a path that does not
// exist goes on to the not-found report, and no line longer than 1 MB is
// read.
#include "console/input_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/case_file.h"
#include "console/load_series.h"
#include "console/path_checks.h"
#include "engine/foundation/field_reading.h"
#include "tests/console/console_test_support.h"

namespace korva::console {
namespace {

using console_test::ConsoleRun;
using console_test::run_console;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

std::string refusal(const std::string& path, const std::string& reason) {
  return " ERROR: The input file '" + path + "' cannot be read: " + reason + ".\n \n KORVA is shutting down...\n";
}

// Reads every line of `path` through the layer; the lines read are returned.
std::vector<std::string> read_lines(const std::string& path, std::ostream& out) {
  InputFile file;
  if (!file.open(path, out)) return {"(missing)"};
  std::vector<std::string> lines;
  for (std::string line; read_text_line(file.stream(), line);) lines.push_back(line);
  return lines;
}

class InputFiles : public ::testing::Test {
 protected:
  TemporaryWorkingFolder folder_;
};

// What the path checks and the opening say for every kind of path; each
// refusal ends with status 1 instead of the not-found lines of status 2.
TEST_F(InputFiles, APathThatIsNoRegularFileIsRefusedWithWhatItIs) {
  std::filesystem::create_directory("folder.krv");
  ASSERT_EQ(::mkfifo("fifo.krv", 0644), 0);
  const std::string long_name(300, 'n');  // one name beyond the 255 of a folder entry
  // An existing file named by a path beyond the 4096 characters of a path.
  write_file("case.krv", "x\n");
  std::string long_path;
  while (long_path.size() < 4096) long_path += "./";
  long_path += "case.krv";
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {"folder.krv", "it is a folder, not a file"},
      {"fifo.krv", "it is a FIFO (named pipe), not a file"},
      {"/dev/zero", "it is a device, not a file"},
      {long_name, "File name too long"},
      {long_path, "File name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string expected = refusal(c.path, c.reason);
    const ConsoleRun by_case = run_console([&](auto&, auto& out) { check_case_file_path(c.path, false, out); });
    EXPECT_EQ(by_case.stop, 1);
    EXPECT_EQ(by_case.out, expected);
    const ConsoleRun by_series = run_console([&](auto&, auto& out) { check_series_file_path(c.path, false, out); });
    EXPECT_EQ(by_series.stop, 1);
    EXPECT_EQ(by_series.out, expected);
    // Also when the thing takes the file's place after the check: the
    // opening never waits on the FIFO.
    const ConsoleRun opened = run_console([&](auto&, auto& out) { read_lines(c.path, out); });
    EXPECT_EQ(opened.stop, 1);
    EXPECT_EQ(opened.out, expected);
  }
  std::vector<std::string> lines;
  const ConsoleRun missing = run_console([&](auto&, auto& out) { lines = read_lines("absent.krv", out); });
  EXPECT_FALSE(missing.stop.has_value());
  EXPECT_EQ(lines, std::vector<std::string>{"(missing)"});
}

// 1 MB of characters is the longest line read (a carriage return before
// the line feed aside); the first longer line ends the reading with its
// number, without reading it whole.
TEST_F(InputFiles, ALineLongerThanOneMegabyteIsRefusedWithItsNumber) {
  const std::string longest(kMaxInputLineLength, 'x');
  write_file("fits.txt", "first\r\n" + longest + "\r\n" + longest + "\nlast");
  std::vector<std::string> lines;
  const ConsoleRun fits = run_console([&](auto&, auto& out) { lines = read_lines("fits.txt", out); });
  EXPECT_FALSE(fits.stop.has_value()) << fits.out;
  EXPECT_EQ(lines, (std::vector<std::string>{"first", longest, longest, "last"}));

  write_file("long.txt", "one\ntwo\n" + longest + "y\nfour\n");
  const ConsoleRun refused = run_console([&](auto&, auto& out) { lines = read_lines("long.txt", out); });
  EXPECT_EQ(refused.stop, 1);
  EXPECT_EQ(refused.out, refusal("long.txt", "line 3 is longer than 1 MB (1048576 characters)"));
}

// A file of 2 GB of NUL bytes (sparse: no disk is used) is one endless line;
// as the case file or a load series it ends at once with that line.
TEST_F(InputFiles, AFileOfNulBytesEndsAtItsFirstLine) {
  {
    std::ofstream("nul.krv");
  }
  ASSERT_EQ(::truncate("nul.krv", std::int64_t{2} << 30), 0);
  const std::string expected = refusal("nul.krv", "line 1 is longer than 1 MB (1048576 characters)");
  const ConsoleRun as_case = run_console([](auto& in, auto& out) { read_case_file("nul.krv", false, in, out); });
  EXPECT_EQ(as_case.stop, 1);
  EXPECT_EQ(as_case.out, expected);
  const ConsoleRun as_loads = run_console([](auto& in, auto& out) { read_load_series("nul.krv", in, out); });
  EXPECT_EQ(as_loads.stop, 1);
  EXPECT_EQ(as_loads.out, expected);
}

// Runs `body` as a user other than root (the root user passes every
// permission test): in a child process switched to "nobody", whose console
// text and stop status come back through a file.  Without such a user the
// test is skipped; a test that does not run as root runs `body` itself.
class AsOtherUser : public InputFiles {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) return;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) GTEST_SKIP() << "no user other than root to test permissions";
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    // The child must reach the working folder.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
  }

  ConsoleRun run(const std::function<void(std::istream&, std::ostream&)>& body) {
    if (::geteuid() != 0) return run_console(body);
    ConsoleRun run;
    const std::string report = folder_.path() + "/child-report.txt";
    EXPECT_EXIT(
        {
          if (::setgid(gid_) != 0 || ::setuid(uid_) != 0) std::_Exit(90);
          const ConsoleRun child = run_console(body);
          std::ofstream(report) << child.out;
          std::_Exit(child.stop.value_or(0));
        },
        ::testing::ExitedWithCode(1), "");
    run.stop = 1;
    run.out = read_file(report);
    return run;
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

// Permission denied is said as such: for a case file that cannot be read,
// and for a file in a folder that cannot be searched (not "not found").
TEST_F(AsOtherUser, PermissionDeniedIsToldWithThePath) {
  write_file("locked.krv", "x\n");
  std::filesystem::permissions("locked.krv", std::filesystem::perms::none);
  std::filesystem::create_directory("closed");
  write_file("closed/case.krv", "x\n");
  std::filesystem::permissions("closed", std::filesystem::perms::none);
  const ConsoleRun unreadable = run([](auto& in, auto& out) { read_case_file("locked.krv", false, in, out); });
  EXPECT_EQ(unreadable.stop, 1);
  EXPECT_EQ(unreadable.out, refusal("locked.krv", "Permission denied"));
  const ConsoleRun closed = run([](auto&, auto& out) { check_case_file_path("closed/case.krv", false, out); });
  EXPECT_EQ(closed.stop, 1);
  EXPECT_EQ(closed.out, refusal("closed/case.krv", "Permission denied"));
  std::filesystem::permissions("closed", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace korva::console
