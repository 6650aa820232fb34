#include "engine/driver/results_set.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/driver/analysis_checks.h"
#include "engine/foundation/fatal_error.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/paths.h"

namespace korva {

namespace {

namespace fs = std::filesystem;

// The folder as the file system takes it: the working folder when empty.
std::string folder_name(const std::string& folder) { return folder.empty() ? "." : folder; }

// The folder as the error lines show it.
std::string folder_shown(const std::string& folder) {
  if (folder.empty()) return "the working folder";
  return "folder '" + folder + "'";
}

[[noreturn]] void refuse(std::string_view what, const std::string& path, int error) {
  stop_with_error(std::string(what) + path + " (" + std::strerror(error) + ").");
}

// SIGINT and SIGTERM are held back while the set changes on disk: an
// interrupt then takes effect after the last rename.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t before_;
};

// The renames reach the disk with the folder's own entry list.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder_name(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ResultsSet::LockFile::~LockFile() {
  if (fd >= 0) ::close(fd);
}

ResultsSet::ResultsSet(std::string_view prefix, bool detailed, std::int32_t seeds)
    : names_(results_set_names(prefix, static_cast<long>(::getpid()))),
      detailed_(detailed),
      seeds_(seeds),
      files_(results_set_files(names_.base, detailed, seeds)),
      staging_prefix_(join_path(names_.staging_folder, names_.base)) {
  const int lock_error = lock();
  // Under the lock, so that the probe never meets another analysis's
  // overview arriving, and with the interrupts held, so that the empty file
  // it may make for a moment never stays; a folder that is missing or a name
  // that is too long is reported by the overview's name.
  {
    const InterruptsHeld held;
    probe_results_file(names_.folder + files_.back());
  }
  if (lock_error != 0) refuse("Results file could not be created: ", names_.lock_path, lock_error);
  if (::access(folder_name(names_.folder).c_str(), W_OK) != 0) {
    refuse("Results folder cannot be written: ", folder_name(names_.folder), errno);
  }
  // Without the lock a staging folder may belong to an analysis at work.
  if (locked_) remove_leftovers();
  check_replaceable();
  if (::mkdir(names_.staging_folder.c_str(), 0700) != 0) {
    refuse("Results file could not be created: ", names_.staging_folder, errno);
  }
  staged_ = true;
}

ResultsSet::~ResultsSet() {
  if (staged_) discard();
}

int ResultsSet::lock() {
  // Opened for reading only: flock needs no write access, and a lock file
  // made read-only does not stop the analysis.
  lock_.fd = ::open(names_.lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (lock_.fd < 0) return errno;
  locked_ = ::flock(lock_.fd, LOCK_EX | LOCK_NB) == 0;
  if (locked_) return 0;
  if (errno == EWOULDBLOCK) {
    stop_with_error("Another analysis is writing the results files of prefix '" + names_.base + "' in " +
                    folder_shown(names_.folder) + ": this analysis is refused.");
  }
  // A file system without locks: the set is still written whole.
  print_warning("The results files of prefix '" + names_.base + "' in " + folder_shown(names_.folder) +
                " cannot be locked against a second analysis (" + std::strerror(errno) + ").");
  return 0;
}

void ResultsSet::remove_leftovers() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_name(names_.folder), error)) {
    if (!is_staging_folder_name(entry.path().filename().string(), names_.base)) continue;
    std::error_code ignored;
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) fs::remove_all(entry.path(), ignored);
  }
}

// A file the set replaces or removes must be one the user lets it change: a
// read-only file or a folder in its place refuses the analysis before the
// first seed.
void ResultsSet::check_replaceable() const {
  const auto check = [](const std::string& path, std::string_view what) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode)) refuse(what, path, EISDIR);
    if (::access(path.c_str(), W_OK) != 0) refuse(what, path, errno);
  };
  for (const std::string& name : files_) check(names_.folder + name, "Results file could not be created: ");
  for (const std::string& name : superseded_files()) {
    check(names_.folder + name, "Results file of an earlier analysis could not be removed: ");
  }
}

std::vector<std::string> ResultsSet::superseded_files() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_name(names_.folder), error)) {
    std::string name = entry.path().filename().string();
    if (is_superseded_results_file(name, names_.base, detailed_, seeds_)) names.push_back(std::move(name));
  }
  return names;
}

void ResultsSet::discard() noexcept {
  std::error_code ignored;
  fs::remove_all(names_.staging_folder, ignored);
  staged_ = false;
}

void ResultsSet::fail_commit(const std::string& path, int error, bool earlier_kept) {
  discard();
  std::string text = "Results file could not be put in place: " + path + " (" + std::strerror(error) + "); ";
  if (earlier_kept) {
    text += "no results file was replaced, the earlier results were kept.";
  } else {
    text += "the results in " + folder_shown(names_.folder) + " are incomplete (no " + names_.base +
            std::string(kOverviewSuffix) + ").";
  }
  stop_with_error(text);
}

void ResultsSet::commit() {
  const InterruptsHeld held;
  const std::string& overview = files_.back();
  const std::string final_overview = names_.folder + overview;
  // The earlier overview leaves first, so that no overview stands beside a
  // half-replaced set; it comes back if nothing else was replaced yet.
  const std::string earlier_overview = staging_prefix_ + std::string(kOverviewSuffix) + ".earlier";
  const bool had_overview = ::rename(final_overview.c_str(), earlier_overview.c_str()) == 0;
  if (!had_overview && errno != ENOENT) fail_commit(final_overview, errno, true);
  for (std::size_t i = 0; i + 1 < files_.size(); ++i) {
    const std::string staged = join_path(names_.staging_folder, files_[i]);
    const std::string final_path = names_.folder + files_[i];
    if (::rename(staged.c_str(), final_path.c_str()) == 0) continue;
    const int error = errno;
    const bool restored = i == 0 && (!had_overview || ::rename(earlier_overview.c_str(), final_overview.c_str()) == 0);
    fail_commit(final_path, error, restored);
  }
  for (const std::string& name : superseded_files()) {
    const std::string path = names_.folder + name;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail_commit(path, errno, false);
  }
  const std::string staged_overview = join_path(names_.staging_folder, overview);
  if (::rename(staged_overview.c_str(), final_overview.c_str()) != 0) fail_commit(final_overview, errno, false);
  discard();
  sync_folder(names_.folder);
}

}  // namespace korva
