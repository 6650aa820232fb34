// One results set written whole or not at all.  The files of an analysis
// are written into a staging folder beside the results (names in
// engine/foundation/results_names.h) and reach their final names only when
// every one of them is complete, the overview last, so that an overview on
// disk marks a whole set.  Files of the earlier set under the same prefix
// that the new set does not write are removed before the overview arrives.
// Any failure before the renames removes the staged files and leaves the
// earlier set exactly as it was.  A lock file, held with flock from before
// the first seed until the analysis ends, keeps a second analysis of the
// same folder and prefix out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/results_names.h"

namespace korva {

class ResultsSet {
 public:
  // Takes the lock of the set with results prefix `prefix` (the folder
  // prefix and the job name), probes that the overview can be created
  // ("Results file could not be created: <path> (<reason>)."), removes the
  // staging folders that earlier
  // processes left for it, checks that every existing file the set
  // replaces or removes may be changed, and creates this process's staging
  // folder.  `detailed`: the wave and current file and seeds 1..seeds
  // belong to the set besides the overview.  Stops (status 1) with one error
  // line when another analysis holds the lock or any step fails.
  ResultsSet(std::string_view prefix, bool detailed, std::int32_t seeds);
  ~ResultsSet();  // discards the staged files unless committed
  ResultsSet(const ResultsSet&) = delete;
  ResultsSet& operator=(const ResultsSet&) = delete;

  // What the writers put before a file name suffix (ResultsContext's
  // staging_prefix): the staging folder and the base of the set.
  const std::string& staging_prefix() const { return staging_prefix_; }

  // Moves the staged files to their final names, overview last, and removes
  // the earlier set's files that the new set does not write; SIGINT and
  // SIGTERM stay blocked meanwhile.  Stops (status 1) with one error line
  // when a step fails, saying whether the earlier set was kept.
  void commit();

 private:
  struct LockFile {
    int fd = -1;
    ~LockFile();
  };

  // The lock taken (0), or the error that kept the lock file from opening.
  int lock();
  void remove_leftovers() const;
  void check_replaceable() const;
  std::vector<std::string> superseded_files() const;
  void discard() noexcept;
  [[noreturn]] void fail_commit(const std::string& path, int error, bool earlier_kept);

  LockFile lock_;
  ResultsSetNames names_;
  bool detailed_;
  std::int32_t seeds_;
  std::vector<std::string> files_;  // names in the folder, overview last
  std::string staging_prefix_;
  bool locked_ = false;  // the lock is held
  bool staged_ = false;  // the staging folder exists
};

}  // namespace korva
