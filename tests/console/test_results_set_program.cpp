// The program KORVA writing a results set over an earlier one, interrupted
// while it writes or refused while another analysis holds the set.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/console/child_arguments.h"
#include "tests/support/scoped_environment.h"

extern char** environ;

namespace korva::console {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using ::testing::HasSubstr;

const std::string kProgram = std::string(KORVA_STAGE_DIR) + "/bin/KORVA";
const std::string kExampleCase = std::string(KORVA_STAGE_DIR) + "/example/KORVA_CaseFile.krv";

struct ChildEnd {
  int exit_status = -1;  // -1 when it did not exit
  int signal = 0;        // the signal that ended it, 0 when none
  std::string out;       // both streams
};

// Runs KORVA with `arguments`; when `signal` is not 0 it is sent as soon as
// the line `at` shows on the child's output.
ChildEnd run_child(const std::vector<std::string>& arguments, int signal = 0, const std::string& at = "") {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  console_test::ChildArguments argv(kProgram, arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The child takes both signals with their default actions and unblocked,
  // even when this test runs with them ignored (a background job).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kProgram.c_str(), &actions, &attributes, argv.argv(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_ends[1]);
  ChildEnd end;
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    ADD_FAILURE() << "cannot start " << kProgram;
    return end;
  }
  // Sanitizer builds run the case too: a generous guard against a hang.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  bool sent = false;
  char buffer[4096];
  for (;;) {
    pollfd ready{pipe_ends[0], POLLIN, 0};
    if (::poll(&ready, 1, 1000) == 0) {
      if (std::chrono::steady_clock::now() < give_up) continue;
      ::kill(pid, SIGKILL);
      ADD_FAILURE() << "KORVA did not end";
      break;
    }
    const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (got <= 0) break;
    end.out.append(buffer, static_cast<std::size_t>(got));
    if (signal != 0 && !sent && end.out.find(at + "\n") != std::string::npos) {
      ::kill(pid, signal);
      sent = true;
    }
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// The line after `label` in the case text replaced by `value`.
std::string with_value(std::string text, const std::string& label, const std::string& value) {
  const std::size_t at = text.find(label + "\n");
  EXPECT_NE(at, std::string::npos) << label;
  const std::size_t line = at + label.size() + 1;
  return text.replace(line, text.find('\n', line) - line, value);
}

// The example case with results "Detailed" and a one-hour storm.
std::string detailed_case() {
  std::string text = read_file(kExampleCase);
  text = with_value(text, "Write results to file (sResultsToFile)", "Detailed");
  text = with_value(text, "Storm duration Tstorm", "             3600.   [s]");
  text = with_value(text, "Number of analysis time steps", "       72001");
  return with_value(text, "Number of signal time steps", "       36001");
}

std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : read_file(entry.path().string());
  }
  return entries;
}

class ResultsSetProgram : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory("out");
    testing_support::write_file("hs4.krv", detailed_case());
    // The second analysis differs in its sea.
    testing_support::write_file("hs3.krv",
                                with_value(detailed_case(), "Significant wave height Hs", "               3.0   [m]"));
  }
  TemporaryWorkingFolder work_;
};

// Interrupted while it writes, the program removes its staged files and
// ends by the signal; the folder holds one whole set.  The signal may come
// only after the last rename: then the new set is the whole one.
TEST_F(ResultsSetProgram, AnInterruptWhileWritingLeavesOneWholeSet) {
  const ChildEnd first = run_child({"-i", "hs4.krv", "-o", "out", "run"});
  ASSERT_EQ(first.exit_status, 0) << first.out;
  const auto earlier = snapshot("out");
  ASSERT_EQ(earlier.size(), 8U) << "lock, overview, wave file, five seeds";
  for (const int signal : {SIGTERM, SIGINT}) {
    const ChildEnd second =
        run_child({"-i", "hs3.krv", "-o", "out", "run"}, signal, " Writing wave and current data to file...");
    EXPECT_EQ(second.signal, signal) << second.out;
    const auto after = snapshot("out");
    if (second.out.find("after its results files were written") == std::string::npos) {
      EXPECT_THAT(second.out, HasSubstr(" *** Error: The analysis was interrupted: no results file was "
                                        "replaced, the earlier results were kept. ***\n"));
      EXPECT_TRUE(after == earlier) << "the earlier set byte for byte";
    } else {
      ASSERT_EQ(after.size(), earlier.size());
      for (const auto& [name, bytes] : earlier) EXPECT_EQ(after.count(name), 1U) << name;
      EXPECT_THAT(after.at("run_ResultsOverview.txt"), HasSubstr("Hs (Hs)\n        3.000000000000000\n"));
    }
  }
}

// While another analysis holds the set, the program refuses before its
// first seed.
TEST_F(ResultsSetProgram, ASecondAnalysisOfTheSameFolderAndPrefixIsRefused) {
  const int held = ::open("out/.run.lock", O_RDONLY | O_CREAT, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const ChildEnd refused = run_child({"-i", "hs4.krv", "-o", "out", "run"});
  const ChildEnd other_prefix = run_child({"-i", "hs4.krv", "-o", "out", "other"});
  ::close(held);
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_THAT(refused.out, HasSubstr(" *** Error: Another analysis is writing the results files of prefix 'run' "
                                     "in folder 'out/': this analysis is refused. ***\n"));
  EXPECT_THAT(refused.out, ::testing::Not(HasSubstr("iSeed")));
  EXPECT_EQ(other_prefix.exit_status, 0) << "another prefix in the same folder is free";
  EXPECT_EQ(fs::exists("out/run_ResultsOverview.txt"), false);
}

}  // namespace
}  // namespace korva::console
