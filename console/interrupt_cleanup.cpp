#include "console/interrupt_cleanup.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "engine/foundation/engine_codes.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/paths.h"
#include "engine/foundation/results_names.h"

namespace korva::console {

namespace {

constexpr std::string_view kKept =
    " *** Error: The analysis was interrupted: no results file was replaced, the earlier results were "
    "kept. ***\n";
constexpr std::string_view kWritten =
    " *** Error: The analysis was interrupted after its results files were written. ***\n";

// Everything the handler reads, made before it is installed: it only reads
// these, and calls only stat, unlink, rmdir, write, sigaction and raise.
struct HandlerState {
  std::vector<std::string> staged;  // the staged files of the set
  std::vector<const char*> staged_paths;
  std::string staging_folder;
  std::string overview;             // the final overview
  bool had_overview = false;        // and the file it was before the call
  dev_t overview_device = 0;
  ino_t overview_inode = 0;
  struct sigaction before_int {};
  struct sigaction before_term {};
};

HandlerState state;

// A final overview that is not the one from before the call was put there
// by this analysis: its set is complete.
bool set_replaced() {
  struct stat now {};
  if (::stat(state.overview.c_str(), &now) != 0) return false;
  return !state.had_overview || now.st_dev != state.overview_device || now.st_ino != state.overview_inode;
}

extern "C" void on_interrupt(int signal_number) {
  const bool replaced = set_replaced();
  if (!replaced) {
    for (const char* path : state.staged_paths) ::unlink(path);
    ::rmdir(state.staging_folder.c_str());
  }
  const std::string_view line = replaced ? kWritten : kKept;
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) {
    // Nothing else can be said.
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal_number, &fallback, nullptr);
  // Delivered as soon as the handler returns, with the default action.
  ::raise(signal_number);
}

}  // namespace

InterruptCleanup::InterruptCleanup(const std::optional<std::string>& results_folder,
                                   const std::optional<std::string>& job_name, std::int32_t results_mode,
                                   std::int32_t seeds) {
  if (!results_folder || (results_mode != RESULTS_DETAILED && results_mode != RESULTS_OVERVIEW)) return;
  // The engine's rule: trailing blanks dropped, one separator after the
  // folder, "KORVA" when no job name is given.
  const std::string prefix = folder_prefix(trim_trailing(*results_folder)) +
                             std::string(job_name ? trim_trailing(*job_name) : std::string_view("KORVA"));
  const ResultsSetNames names = results_set_names(prefix, static_cast<long>(::getpid()));
  const std::vector<std::string> files = results_set_files(names.base, results_mode == RESULTS_DETAILED, seeds);
  state.staged.clear();
  for (const std::string& file : files) state.staged.push_back(join_path(names.staging_folder, file));
  state.staged_paths.clear();
  for (const std::string& path : state.staged) state.staged_paths.push_back(path.c_str());
  state.staging_folder = names.staging_folder;
  state.overview = names.folder + files.back();
  struct stat before {};
  state.had_overview = ::stat(state.overview.c_str(), &before) == 0;
  state.overview_device = before.st_dev;
  state.overview_inode = before.st_ino;

  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  // A signal the caller of the program ignores (a background job) stays
  // ignored.
  ::sigaction(SIGINT, nullptr, &state.before_int);
  ::sigaction(SIGTERM, nullptr, &state.before_term);
  if (state.before_int.sa_handler != SIG_IGN) ::sigaction(SIGINT, &action, nullptr);
  if (state.before_term.sa_handler != SIG_IGN) ::sigaction(SIGTERM, &action, nullptr);
  installed_ = true;
}

InterruptCleanup::~InterruptCleanup() {
  if (!installed_) return;
  ::sigaction(SIGINT, &state.before_int, nullptr);
  ::sigaction(SIGTERM, &state.before_term, nullptr);
}

}  // namespace korva::console
