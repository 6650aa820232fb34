#include "engine/foundation/run_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "engine/foundation/environment.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/paths.h"

namespace korva {

namespace {

// Length of the text that receives the "AppData" value.
constexpr std::size_t kAppDataLength = 50;

constexpr int kNotFound = ENOENT;       // 2
constexpr int kAccessDenied = EACCES;   // 13
constexpr int kAlreadyExists = EEXIST;  // 17

int system_make_directory(const char* path) {
  return ::mkdir(path, 0777) == 0 ? 0 : errno;
}

struct RunLogState {
  std::string folder;  // empty: the working folder
  MakeDirectoryFunction make_directory = system_make_directory;
};

// Process state: the run log's folder lives as long as the library, since
// every later log line of the process goes to the same file; tests reset it
// through reset_run_log.
RunLogState state;

void use_working_folder() {
  print_free(FreeLine().text("Log will be written to current working folder."));
  state.folder.clear();
}

// mkdir reports "exists" for a plain file too; the log can only go into a
// folder.
bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void write_stamped_line(std::FILE* file, std::string_view text) {
  write_banner_or_stamp(file, true, false);
  std::fputs(" - ", file);
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
  std::fputc('\n', file);
}

// A message holding line breaks gives one stamped line per line, so that
// every line of the log starts with its stamp.
void write_event_line(std::FILE* file, std::string_view message) {
  std::string_view text = trim_trailing(message);
  for (std::size_t end; (end = text.find_first_of("\r\n")) != std::string_view::npos;) {
    write_stamped_line(file, text.substr(0, end));
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  write_stamped_line(file, text);
}

// A log line that cannot be written is dropped: the log never stops or
// disturbs an analysis.
void append_event(std::string_view message) {
  const std::string path = log_file_path();
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) return;
  write_event_line(file, message);
  std::fclose(file);
}

// The one line that tells why the new log is missing; the analysis goes on.
void warn_log_not_written(const std::string& path, int error) {
  const std::string reason = error != 0 ? std::strerror(error) : "the write failed";
  print_warning("The run log cannot be written: " + path + " (" + reason +
                "); the analysis goes on without it.");
}

// The creation line is shown only once the new log holds it.
void start_new_log() {
  const std::string path = log_file_path();
  std::remove(path.c_str());
  const std::string log_line_text = "Log file created: " + path;
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    warn_log_not_written(path, errno);
    return;
  }
  write_banner_or_stamp(file, true, true);
  write_event_line(file, log_line_text);
  errno = 0;
  const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
  const int error = errno;
  if (std::fclose(file) != 0 || !written) {
    warn_log_not_written(path, error != 0 ? error : errno);
    return;
  }
  print_free(FreeLine().text(log_line_text));
}

}  // namespace

void set_log_folder() {
  char value[kAppDataLength];
  const int status = get_env_status("AppData", value, kAppDataLength);
  if (status != kEnvFound) {
    use_working_folder();
    return;
  }
  const std::string root(trim_trailing({value, kAppDataLength}));
  const std::string quarvo = join_path(root, "Quarvo");
  const std::string korva = join_path(quarvo, "KORVA");
  make_folder(quarvo);
  const int error = make_folder(korva);
  if ((error == 0 || error == kAlreadyExists) && is_folder(korva)) {
    state.folder = folder_prefix(korva);
  } else {
    use_working_folder();
  }
}

void add_to_log(std::string_view message, bool new_log) {
  if (new_log) {
    start_new_log();
  } else {
    append_event(message);
  }
}

void append_to_log(std::string_view message) { add_to_log(message, false); }

int make_folder(std::string_view path) {
  const std::string bare(trim_trailing(path));
  const int error = state.make_directory(bare.c_str());
  if (error == 0) {
    print_free(FreeLine().text(path).text(" was successfully created."));
  } else if (error == kNotFound) {
    print_free(FreeLine().text("ERR$NOENT - The file or path specified was not found: ").text(bare));
    print_free(FreeLine().text(
        "Note that 'makedirqq()' can only create one folder at a time. To create a folder "
        "tree, the parent folders must be made one at a time."));
  } else if (error == kAccessDenied) {
    print_free(FreeLine()
                   .text("ERR$ACCES - Permission denied. The file's (or directory's) permission "
                         "setting does not allow the specified access: ")
                   .text(bare));
  }
  return error;
}

const std::string& log_folder() { return state.folder; }

std::string log_file_path() { return state.folder + kLogFileName; }

void set_make_directory(MakeDirectoryFunction make_directory) {
  state.make_directory = make_directory != nullptr ? make_directory : system_make_directory;
}

void reset_run_log() { state = RunLogState{}; }

}  // namespace korva
