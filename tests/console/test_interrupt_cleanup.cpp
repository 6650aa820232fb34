// The console's handler of SIGINT and SIGTERM during an analysis that
// writes a results set, raised in a child of the test.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "console/interrupt_cleanup.h"
#include "engine/foundation/engine_codes.h"
#include "tests/support/scoped_environment.h"

namespace korva::console {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

// EXPECT_EXIT runs its block in a child process, so the raised signal ends only the child. The
// parent then reads what the child left behind, which works because both use the same working
// folder.
TEST(InterruptCleanup, RemovesTheStagedFilesOnlyWhileTheSetIsNotInPlace) {
  TemporaryWorkingFolder work;
  const struct {
    int signal;
    bool set_in_place;  // the analysis renamed its set before the signal
    const char* line;
  } cases[] = {
      {SIGTERM, false,
       " *** Error: The analysis was interrupted: no results file was replaced, the earlier results were kept. ***\n"},
      {SIGINT, false,
       " *** Error: The analysis was interrupted: no results file was replaced, the earlier results were kept. ***\n"},
      {SIGTERM, true, " *** Error: The analysis was interrupted after its results files were written. ***\n"},
  };
  for (const auto& c : cases) {
    // The child of the preceding case changes what is on disk, so each case starts from a new
    // folder that holds nothing but the earlier overview.
    fs::remove_all("out");
    fs::create_directory("out");
    write_file("out/run_ResultsOverview.txt", "earlier");
    // The empty pattern at the end accepts whatever the child writes to standard error. The
    // message under test goes to standard output, so the block sends that to console.txt for the
    // parent to read. The staging name must also be built inside the block, since it carries the
    // process id of the child.
    EXPECT_EXIT(
        {
          if (std::freopen("console.txt", "w", stdout) == nullptr) std::_Exit(99);
          const InterruptCleanup cleanup(std::string("out"), std::string("run"), RESULTS_DETAILED, 2);
          // What the engine has staged of the set by then.
          const std::string staging = "out/.run." + std::to_string(::getpid()) + ".tmp";
          fs::create_directory(staging);
          for (const char* name : {"/run_ResultsOverview.txt", "/run_WaveCurrentData.txt", "/run_Results_Seed_1.txt"}) {
            write_file(staging + name, "new");
          }
          if (c.set_in_place) {
            // The rename puts the new overview over the earlier one, as a finished analysis would.
            // With the staging folder gone as well, the handler has nothing left to remove and
            // must choose the other message.
            fs::rename(staging + "/run_ResultsOverview.txt", "out/run_ResultsOverview.txt");
            fs::remove_all(staging);
          }
          ::raise(c.signal);
          std::_Exit(0);
        },
        testing::KilledBySignal(c.signal), "");
    EXPECT_EQ(read_file("console.txt"), c.line);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("out")) ++entries;
    EXPECT_EQ(entries, 1U) << "the overview alone, no staging folder";
    EXPECT_EQ(read_file("out/run_ResultsOverview.txt"), c.set_in_place ? "new" : "earlier");
  }
}

// A signal ignored by whoever started the program stays ignored, and a run
// without results files installs nothing.
TEST(InterruptCleanup, LeavesIgnoredSignalsAndRunsWithoutFilesAlone) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGINT, &ignore, &before);
  {
    // The inner block ends the life of the cleanup before the line below it puts back the saved
    // SIGINT action. Without that order the ignored action could outlast this test.
    const InterruptCleanup cleanup(std::string("out"), std::string("run"), RESULTS_OVERVIEW, 1);
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  ::sigaction(SIGINT, &before, nullptr);
  // Each pair lacks one of the two things a results set needs: the first has no folder, the second
  // has a folder but the mode RESULTS_NONE. Either one must be enough to leave SIGTERM at its
  // default action.
  for (const auto& [folder, mode] : {std::pair{std::optional<std::string>(), RESULTS_DETAILED},
                                     std::pair{std::optional<std::string>("out"), RESULTS_NONE}}) {
    const InterruptCleanup cleanup(folder, std::string("run"), mode, 1);
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

}  // namespace
}  // namespace korva::console
