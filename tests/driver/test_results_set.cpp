// A results set written as the driver writes it (staged, then committed)
// over an earlier set in the same folder: the folder afterwards holds one
// whole set, either the new one or the earlier one byte for byte.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/driver/results_files.h"
#include "engine/driver/results_set.h"
#include "engine/foundation/clock.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/run_log.h"
#include "tests/driver/results_case.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing_support::capture_stop;
using testing_support::GoldenCase;
using testing_support::read_file;
using testing_support::StopOutcome;
using testing_support::TemporaryWorkingFolder;
using ::testing::HasSubstr;

// Every entry of `folder`: files with their bytes, folders as "<folder>".
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_directory() ? "<folder>" : read_file(entry.path().string());
  }
  return entries;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : snapshot(folder)) names.push_back(name);
  return names;
}

// The set of `c` in results mode `mode`, written as an analysis writes it.
void write_set(const GoldenCase& c, std::int32_t mode = RESULTS_DETAILED) {
  ResultsSet set(c.folder + c.job, mode == RESULTS_DETAILED, c.nseeds);
  ResultsContext context = c.context();
  context.results_mode = mode;
  context.staging_prefix = set.staging_prefix();
  if (!write_results_files(context)) engine_exit(kFatalExitStatus);
  set.commit();
}

class ResultsSetTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_run_log();
    set_clock(testing_support::golden_clock);
    fs::create_directory(results_);
    case_.folder = results_ + "/";
  }
  void TearDown() override {
    set_clock(nullptr);
    reset_run_log();
  }

  // Writes the earlier set (three seeds) and returns the folder as it is.
  std::map<std::string, std::string> earlier_set() {
    case_.widen_to(3);
    const StopOutcome outcome = capture_stop([&] { write_set(case_); });
    EXPECT_EQ(outcome.status, std::nullopt) << outcome.console;
    // The next set differs in its numbers.
    case_.statistics[0] = 0.5;
    return snapshot(results_);
  }

  // The same in an emptied results folder, for the next case of a table.
  std::map<std::string, std::string> fresh_earlier_set() {
    fs::remove_all(results_);
    fs::create_directory(results_);
    case_ = GoldenCase();
    case_.folder = results_ + "/";
    return earlier_set();
  }

  TemporaryWorkingFolder work_;
  std::string results_ = work_.path() + "/results";
  GoldenCase case_;
};

TEST_F(ResultsSetTest, ARerunLeavesOnlyTheFilesOfTheNewSet) {
  const struct {
    std::int32_t mode;
    std::int32_t seeds;
    std::vector<std::string> files;
  } cases[] = {
      {RESULTS_DETAILED, 1,
       {".Golden.lock", "Golden_ResultsOverview.txt", "Golden_Results_Seed_1.txt", "Golden_WaveCurrentData.txt",
        "GoldenX_Results_Seed_3.txt", "Golden_Results_Seed_03.txt"}},
      {RESULTS_OVERVIEW, 3,
       {".Golden.lock", "Golden_ResultsOverview.txt", "GoldenX_Results_Seed_3.txt",
        "Golden_Results_Seed_03.txt"}},
  };
  for (const auto& c : cases) {
    fresh_earlier_set();
    // Files that are no part of any set of this prefix stay.
    testing_support::write_file(case_.folder + "GoldenX_Results_Seed_3.txt", "other prefix");
    testing_support::write_file(case_.folder + "Golden_Results_Seed_03.txt", "not a name of the writer");
    case_.nseeds = c.seeds;
    const StopOutcome outcome = capture_stop([&] { write_set(case_, c.mode); });
    EXPECT_EQ(outcome.status, std::nullopt) << outcome.console;
    std::vector<std::string> expected = c.files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(results_), expected) << "mode " << c.mode;
    EXPECT_THAT(read_file(case_.folder + "Golden_ResultsOverview.txt"), HasSubstr("0.500000000000E+00"));
  }
}

TEST_F(ResultsSetTest, StagingFoldersLeftByEarlierProcessesAreRemoved) {
  for (const char* folder : {".Golden.99999.tmp", ".Golden.1.tmp", ".Other.5.tmp", ".Golden.x5.tmp"}) {
    fs::create_directory(case_.folder + folder);
    testing_support::write_file(case_.folder + folder + "/Golden_ResultsOverview.txt", "half a set");
  }
  testing_support::write_file(case_.folder + ".Golden.7.tmp", "a file, not a staging folder");
  const StopOutcome outcome = capture_stop([&] { write_set(case_); });
  EXPECT_EQ(outcome.status, std::nullopt) << outcome.console;
  EXPECT_FALSE(fs::exists(case_.folder + ".Golden.99999.tmp"));
  EXPECT_FALSE(fs::exists(case_.folder + ".Golden.1.tmp"));
  for (const char* kept : {".Other.5.tmp", ".Golden.x5.tmp", ".Golden.7.tmp"}) {
    EXPECT_TRUE(fs::exists(case_.folder + kept)) << kept;
  }
}

// Another process's analysis of the same folder and prefix holds the lock:
// this one is refused before it stages anything.
TEST_F(ResultsSetTest, ASetLockedByAnotherAnalysisIsRefused) {
  const auto before = earlier_set();
  const int other = ::open((case_.folder + ".Golden.lock").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const StopOutcome outcome = capture_stop([&] { write_set(case_); });
  ::close(other);
  EXPECT_EQ(outcome.status, std::optional<int>(1));
  EXPECT_THAT(outcome.console, HasSubstr(" *** Error: Another analysis is writing the results files of prefix "
                                         "'Golden' in folder '" + case_.folder +
                                         "': this analysis is refused. ***\n"));
  EXPECT_EQ(snapshot(results_), before);
}

// A rename that fails (here: a folder put in a file's place after the
// checks) at the first file puts the earlier overview back; later, it
// leaves the folder without an overview, which marks the set incomplete.
TEST_F(ResultsSetTest, ARenameThatFailsSaysWhatIsLeft) {
  const struct {
    const char* blocked;
    bool overview_left;
    std::string line;
  } cases[] = {
      {"Golden_WaveCurrentData.txt", true,
       "Golden_WaveCurrentData.txt (Is a directory); no results file was replaced, the earlier results were "
       "kept. ***"},
      {"Golden_Results_Seed_2.txt", false,
       "Golden_Results_Seed_2.txt (Is a directory); the results in folder '" + results_ +
           "/' are incomplete (no Golden_ResultsOverview.txt). ***"},
  };
  for (const auto& c : cases) {
    const auto before = fresh_earlier_set();
    const StopOutcome outcome = capture_stop([&] {
      ResultsSet set(case_.folder + case_.job, true, case_.nseeds);
      ResultsContext context = case_.context();
      context.staging_prefix = set.staging_prefix();
      ASSERT_TRUE(write_results_files(context));
      fs::remove(case_.folder + c.blocked);
      fs::create_directories(case_.folder + c.blocked + "/inside");
      set.commit();
    });
    EXPECT_EQ(outcome.status, std::optional<int>(1));
    EXPECT_THAT(outcome.console, HasSubstr("Error: Results file could not be put in place: " + case_.folder + c.line));
    const auto after = snapshot(results_);
    EXPECT_EQ(after.count("Golden_ResultsOverview.txt") == 1, c.overview_left) << c.blocked;
    if (c.overview_left) {
      EXPECT_EQ(after.at("Golden_ResultsOverview.txt"), before.at("Golden_ResultsOverview.txt"));
    }
    for (const auto& [name, bytes] : after) EXPECT_TRUE(name.find(".tmp") == std::string::npos) << name;
  }
}

// Files and a folder the user made read-only are not replaced: the
// analysis is refused before it stages anything.  Root may write anything,
// so the set is written as the user nobody.
TEST_F(ResultsSetTest, ReadOnlyFilesAndFoldersAreRefusedUpFront) {
  const passwd* user = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
  if (::geteuid() == 0 && user == nullptr) GTEST_SKIP() << "running as root and there is no user nobody";
  const struct {
    const char* read_only;  // made read-only; empty: the folder
    std::int32_t seeds;     // of the new set
    std::string line;
  } cases[] = {
      {"Golden_Results_Seed_2.txt", 3,
       "Results file could not be created: " + results_ + "/Golden_Results_Seed_2.txt (Permission denied)."},
      {"Golden_Results_Seed_3.txt", 2,
       "Results file of an earlier analysis could not be removed: " + results_ +
           "/Golden_Results_Seed_3.txt (Permission denied)."},
      {"", 3, "Results folder cannot be written: " + results_ + "/ (Permission denied)."},
  };
  fs::permissions(work_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  for (const auto& c : cases) {
    const auto before = fresh_earlier_set();
    if (user != nullptr) {
      for (const auto& entry : fs::directory_iterator(results_)) {
        ASSERT_EQ(::chown(entry.path().c_str(), user->pw_uid, user->pw_gid), 0);
      }
      ASSERT_EQ(::chown(results_.c_str(), user->pw_uid, user->pw_gid), 0);
    }
    const std::string read_only = case_.folder + c.read_only;
    fs::permissions(read_only, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    case_.nseeds = c.seeds;
    EXPECT_EXIT(
        {
          if (user != nullptr && (::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0)) std::_Exit(3);
          const StopOutcome outcome = capture_stop([&] { write_set(case_); });
          const bool refused = outcome.status == std::optional<int>(1) &&
                               outcome.console.find(" *** Error: " + c.line + " ***\n") != std::string::npos;
          std::fputs(outcome.console.c_str(), stderr);
          std::_Exit(refused ? 0 : 2);
        },
        testing::ExitedWithCode(0), "")
        << c.line;
    fs::permissions(read_only, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(snapshot(results_), before) << c.line;
  }
}

// A fault of the disk, made after the earlier set is on it and lifted at
// the end of the test.
struct Fault {
  virtual ~Fault() = default;
  bool made = false;
};

// Every file may grow to 4096 bytes only: the overview with its echo does
// not fit.
struct FileSizeLimit : Fault {
  explicit FileSizeLimit(const std::string&) {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignored, &before_signal);
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit limit = before;
    limit.rlim_cur = 4096;
    made = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() override {
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::sigaction(SIGXFSZ, &before_signal, nullptr);
  }
  rlimit before{};
  struct sigaction before_signal {};
};

// The results folder moved onto a small tmpfs that the earlier set and a
// filler leave four pages of: the new overview and wave file fit, a seed
// file does not.
struct FullDisk : Fault {
  explicit FullDisk(const std::string& results) : folder(results) {
    const std::string saved = folder + ".saved";
    fs::rename(folder, saved);
    fs::create_directory(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
      fs::remove(folder);
      fs::rename(saved, folder);
      return;
    }
    made = true;
    for (const auto& entry : fs::directory_iterator(saved)) {
      fs::copy(entry.path(), folder + "/" + entry.path().filename().string());
    }
    struct statvfs space {};
    ::statvfs(folder.c_str(), &space);
    const auto pages = static_cast<std::size_t>(space.f_bavail) * space.f_frsize / 4096;
    testing_support::write_file(folder + "/filler", std::string((pages - 4) * 4096, 'f'));
  }
  ~FullDisk() override {
    if (made) ::umount2(folder.c_str(), MNT_DETACH);
  }
  std::string folder;
};

template <class F>
std::unique_ptr<Fault> make(const std::string& folder) {
  return std::make_unique<F>(folder);
}

struct FaultMaker {
  const char* name;
  std::unique_ptr<Fault> (*make)(const std::string& folder);
};

void PrintTo(const FaultMaker& maker, std::ostream* out) { *out << maker.name; }

class FailedWrite : public ResultsSetTest, public testing::WithParamInterface<FaultMaker> {};

TEST_P(FailedWrite, KeepsTheEarlierSetByteForByte) {
  const auto before = earlier_set();
  const std::unique_ptr<Fault> fault = GetParam().make(results_);
  if (!fault->made) GTEST_SKIP() << "this fault cannot be made here (a tmpfs needs the right to mount)";
  const StopOutcome outcome = capture_stop([&] { write_set(case_); });
  EXPECT_EQ(outcome.status, std::optional<int>(1));
  EXPECT_THAT(outcome.console, HasSubstr("; no results file was replaced, the earlier results were kept ***"));
  EXPECT_EQ(outcome.console.find("Error", outcome.console.find("Error") + 1), std::string::npos)
      << "one error line";
  auto after = snapshot(results_);
  after.erase("filler");
  EXPECT_EQ(after, before) << outcome.console;
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedWrite,
                         testing::Values(FaultMaker{"FileSizeLimit", make<FileSizeLimit>},
                                         FaultMaker{"FullDisk", make<FullDisk>}),
                         [](const testing::TestParamInfo<FaultMaker>& info) { return info.param.name; });

}  // namespace
}  // namespace korva
