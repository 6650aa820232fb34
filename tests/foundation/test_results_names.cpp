// The names of a results set, its lock file and its staging folders: the
// console finds the engine's staged files by these names alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/foundation/results_names.h"

namespace korva {
namespace {

// The folder keeps its closing separator, so the lock and staging paths are folder, dot, base and
// suffix joined directly. With "out/" the base is empty, which leaves the two dots of "..lock".
TEST(ResultsSetNames, FolderAndBaseSplitAtTheLastSeparator) {
  const struct {
    const char* prefix;
    const char* folder;
    const char* base;
    const char* lock;
    const char* staging;
  } cases[] = {
      {"out/run1", "out/", "run1", "out/.run1.lock", "out/.run1.4321.tmp"},
      {"KORVA", "", "KORVA", ".KORVA.lock", ".KORVA.4321.tmp"},
      {"/a/b/sub/job", "/a/b/sub/", "job", "/a/b/sub/.job.lock", "/a/b/sub/.job.4321.tmp"},
      {"out/", "out/", "", "out/..lock", "out/..4321.tmp"},
  };
  for (const auto& c : cases) {
    const ResultsSetNames names = results_set_names(c.prefix, 4321);
    EXPECT_EQ(names.folder, c.folder) << c.prefix;
    EXPECT_EQ(names.base, c.base) << c.prefix;
    EXPECT_EQ(names.lock_path, c.lock) << c.prefix;
    EXPECT_EQ(names.staging_folder, c.staging) << c.prefix;
  }
}

// Seed files count from 1. Without the detailed files the seed count of 2 adds no names.
TEST(ResultsSetNames, TheOverviewComesLast) {
  EXPECT_EQ(results_set_files("run", true, 2),
            (std::vector<std::string>{"run_WaveCurrentData.txt", "run_Results_Seed_1.txt", "run_Results_Seed_2.txt",
                                      "run_ResultsOverview.txt"}));
  EXPECT_EQ(results_set_files("run", false, 2), std::vector<std::string>{"run_ResultsOverview.txt"});
}

// A staging name needs digits alone between base and ".tmp", so "5.tmp.5" fails. With 2 seeds,
// seed 3 and above are left over when detailed; otherwise the seed and wave files are. Seed
// numbers compare as numbers, since "10" sorts before "2" as text, and twenty nines exceed 64 bits
// yet still count as large. "03" is kept, as the set's own names have no leading zero.
TEST(ResultsSetNames, OnlyTheNamesOfThisBaseAreStagingFoldersOrSuperseded) {
  for (const auto& [entry, staging] : std::vector<std::pair<std::string, bool>>{
           {".run.77.tmp", true}, {".run.1.tmp", true}, {".run..tmp", false}, {".run.7x.tmp", false},
           {".run.5.tmp.5.tmp", false}, {".run_b.5.tmp", false}, {"run.5.tmp", false}, {".run.5.tmpx", false}}) {
    EXPECT_EQ(is_staging_folder_name(entry, "run"), staging) << entry;
  }
  const struct {
    const char* entry;
    bool detailed;
    bool superseded;
  } cases[] = {
      {"run_Results_Seed_3.txt", true, true},   {"run_Results_Seed_2.txt", true, false},
      {"run_Results_Seed_10.txt", true, true},  {"run_Results_Seed_03.txt", true, false},
      {"run_Results_Seed_99999999999999999999.txt", true, true},
      {"run_Results_Seed_1.txt", false, true},  {"run_WaveCurrentData.txt", false, true},
      {"run_WaveCurrentData.txt", true, false}, {"run_ResultsOverview.txt", false, false},
      {"runX_Results_Seed_3.txt", true, false}, {"run_Results_Seed_3.txt.bak", true, false},
      {"run_Results_Seed_-3.txt", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_superseded_results_file(c.entry, "run", c.detailed, 2), c.superseded) << c.entry << c.detailed;
  }
}

}  // namespace
}  // namespace korva
