/*
 * Decides how the run ends when an input path leads to no file. The two check functions return for
 * a regular file and otherwise go on to report_missing, which the two report functions enter
 * directly, without a test. There the path is split at its last separator and the folder part is
 * tested; the result picks the exit code. Nothing here calls chdir: a folder is judged by stat and
 * access alone.
 */
#include "console/path_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>

#include "console/console_output.h"
#include "console/input_file.h"
#include "console/program_exit.h"
#include "engine/foundation/fixed_text.h"

namespace korva::console {
namespace {

bool is_enterable_folder(const std::string& folder) {
  struct stat info {};
  // The order matters: info holds a usable mode only after stat has succeeded. X_OK on a directory
  // asks for search permission, which entering it needs.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(folder.c_str(), X_OK) == 0;
}

// The working folder of the process; false when it cannot be read.
bool working_folder(std::string& folder) {
  std::array<char, PATH_MAX + 1> buffer{};
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    folder.clear();
    return false;
  }
  folder = buffer.data();
  return true;
}

// The folder the process would be in after entering `folder`.
std::string entered_folder(const std::string& folder) {
  std::array<char, PATH_MAX + 1> buffer{};
  // Resolves links, dots and relative parts as entering would: from /data, "runs/../in" gives
  // /data/in when no links are involved. If that fails, the name is shown as given.
  if (::realpath(folder.c_str(), buffer.data()) == nullptr) return folder;
  return buffer.data();
}

// Reports the separator search of split_input_path for one separator.
void report_separator(char separator, std::size_t position, std::ostream& out) {
  FreeLine line;
  line.text(std::string_view(&separator, 1));
  if (position > 0)
    line.text(" is found at index: ").integer(static_cast<std::int64_t>(position));
  else
    line.text(" is not found");
  put_free(out, line);
}

[[noreturn]] void report_missing(std::string_view path, bool verbose, bool case_file,
                                 std::ostream& out) {
  const SplitPath split = split_input_path(path, verbose, out);
  const std::string_view folder = trim_trailing(split.folder);
  const std::string_view file = trim_trailing(split.file);
  // An empty folder part passes this test, so a bare "a.krv" ends with status 2. A folder that
  // exists but may not be searched fails it and ends with status 3, like one that is absent.
  if (change_working_directory(folder, verbose, out)) {
    put_empty(out);
    put_formatted(out, "The specified file '" + std::string(file) + "' in directory '" +
                           std::string(folder) + "' was not found.");
    if (case_file)
      put_formatted(out, "Please specify correct path and file name to the .krv case file.");
    fatal_exit(file_not_found, out);
  }
  put_empty(out);
  put_formatted(out, "The specified directory ('" + std::string(folder) + "') was not found.");
  put_formatted(out, "Please specify an existing directory.");
  fatal_exit(path_not_found, out);
}

}  // namespace

void check_case_file_path(std::string_view path, bool verbose, std::ostream& out) {
  const std::string trimmed(trim_trailing(path));
  if (input_path_state(trimmed, out) == InputPath::regular_file) {
    if (verbose) put_free(out, "'" + trimmed + "' exists. Will try to open the file.");
    return;
  }
  // Reached only for a missing path, since input_path_state does not return for other failures.
  // The untrimmed path will do, as split_input_path trims it again.
  report_missing(path, verbose, true, out);
}

void check_series_file_path(std::string_view path, bool verbose, std::ostream& out) {
  if (input_path_state(path, out) == InputPath::regular_file) return;
  report_missing(path, verbose, false, out);
}

void report_missing_input_path(std::string_view path, bool verbose, std::ostream& out) {
  report_missing(path, verbose, true, out);
}

void report_missing_series_path(std::string_view path, std::ostream& out) {
  report_missing(path, false, false, out);
}

bool find_last_separator(std::string_view text, std::size_t& position, char* separator,
                         bool verbose, std::ostream& out) {
  const std::string_view trimmed = trim_trailing(text);
  // The order gives the backslash precedence wherever it stands: in "C:\runs/a.krv" it is found
  // first, so the folder is "C:\" and the file "runs/a.krv".
  for (const char candidate : {'\\', '/'}) {
    const std::size_t found = trimmed.rfind(candidate);
    // One past the separator's index, which leaves 0 free for "not found": "/a.krv" gives 1,
    // "in/a.krv" gives 3. The same number is the length of the folder part, and split_input_path
    // cuts there.
    position = found == std::string_view::npos ? 0 : found + 1;
    if (verbose) report_separator(candidate, position, out);
    if (position > 0) {
      if (separator != nullptr) *separator = candidate;
      return true;
    }
  }
  return false;
}

SplitPath split_input_path(std::string_view path, bool verbose, std::ostream& out) {
  const std::string_view trimmed = trim_trailing(path);
  std::size_t position = 0;
  find_last_separator(trimmed, position, nullptr, verbose, out);
  SplitPath split{std::string(trimmed.substr(0, position)),
                  std::string(trimmed.substr(position))};
  put_empty(out);
  put_free(out, "Specified input directory: " + std::string(trim_trailing(split.folder)));
  put_free(out, "Specified input filename: " + std::string(trim_trailing(split.file)));
  return split;
}

bool change_working_directory(std::string_view folder, bool verbose, std::ostream& out) {
  std::string before;
  const bool known = working_folder(before);
  put_empty(out);
  if (!known && verbose) put_free(out, "Could not get current working directory with getcwd().");
  put_formatted(out, "Current working directory: " + before);
  const std::string target(trim_trailing(folder));
  // Must come before the folder test, because stat fails on an empty path and a file name without
  // a folder would be reported as a missing directory.
  if (target.empty()) {
    put_free(out, "No directory given, using current working directory.");
    return true;
  }
  if (!is_enterable_folder(target)) return false;
  if (verbose) {
    put_free(out, "Successfully changed directory");
    put_free(out, "New current working directory is: " + entered_folder(target));
    put_free(out, "Changing back to the initial working directory.");
    // The working folder is simply read a second time, as no change took place. If it cannot be
    // read, the name between the quotes is empty.
    std::string now;
    working_folder(now);
    put_free(out, "Current working folder is now: '" + now + "' (should be the same as before).");
  }
  return true;
}

}  // namespace korva::console
