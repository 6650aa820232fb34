// SIGINT and SIGTERM while the engine computes and writes a results set.
// The engine stages the files of the set under names the console derives
// from the same rule (engine/foundation/results_names.h), so the handler
// removes this process's staged files, writes one line saying what became
// of the results, restores the default action and raises the signal again:
// the shell sees the usual 130 or 143.  The engine holds both signals back
// while it renames, so the handler never sees a half-renamed set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korva::console {

// Installs the handler for the engine call of a run whose results go to
// `results_folder` with prefix `job_name` (as the engine receives them) in
// results mode `results_mode` with `seeds` seeds; a run that writes no
// results files installs nothing.  The destructor restores the actions
// that were there before.  One at a time per process.
class InterruptCleanup {
 public:
  InterruptCleanup(const std::optional<std::string>& results_folder, const std::optional<std::string>& job_name,
                   std::int32_t results_mode, std::int32_t seeds);
  ~InterruptCleanup();
  InterruptCleanup(const InterruptCleanup&) = delete;
  InterruptCleanup& operator=(const InterruptCleanup&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace korva::console
