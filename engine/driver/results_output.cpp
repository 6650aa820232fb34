#include "engine/driver/results_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "engine/foundation/message_buffer.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/run_log.h"

namespace korva::results_output {

void report_progress(std::string_view text) {
  report_message(text, MessageTarget::console_and_log);
  std::fflush(stdout);
}

void report_file_error(std::string_view path, std::string_view reason, bool staged) {
  std::string text = "Results file could not be written: ";
  text += path;
  if (!reason.empty()) {
    text += " (";
    text += reason;
    text += ")";
  }
  if (staged) text += "; no results file was replaced, the earlier results were kept";
  set_message(text);
  print_error(message_text());
  std::string logged = "Error: ";
  logged += message_text();
  add_to_log(logged);
}

bool report_incomplete_data(std::string_view path, bool staged) {
  report_file_error(path, "results data incomplete", staged);
  return false;
}

namespace {

std::FILE* open_for(const std::string& path, WriteMode mode, long& former_length) {
  former_length = 0;
  if (mode == WriteMode::replace) return std::fopen(path.c_str(), "w");
  // "r+" never creates the file: the section belongs to a file written
  // just before.
  std::FILE* file = std::fopen(path.c_str(), "r+");
  if (file == nullptr) return nullptr;
  if (std::fseek(file, 0, SEEK_END) != 0 || (former_length = std::ftell(file)) < 0) {
    const int error = errno;
    std::fclose(file);
    errno = error;
    return nullptr;
  }
  return file;
}

void discard_incomplete(const std::string& path, WriteMode mode, long former_length) {
  if (mode == WriteMode::replace) {
    std::remove(path.c_str());
  } else if (::truncate(path.c_str(), former_length) != 0) {
    // Nothing more can be done; the error line has named the file.
  }
}

// Buffered data reaches the file at the flush, and the disk at the sync:
// a failure of either counts.  A file that cannot be synced by its nature
// (a device) is not a failure.
int flush_and_close(std::FILE* file, int error) {
  if (error == 0 && std::fflush(file) != 0) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  return error;
}

}  // namespace

bool write_file(const std::string& path, const std::string& written_path, std::string_view text,
                WriteMode mode) {
  const bool staged = written_path != path;
  long former_length = 0;
  errno = 0;
  std::FILE* file = open_for(written_path, mode, former_length);
  if (file == nullptr) {
    report_file_error(path, errno != 0 ? std::strerror(errno) : "cannot be opened", staged);
    return false;
  }
  errno = 0;
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), file);
  const int error = flush_and_close(file, written == text.size() ? 0 : (errno != 0 ? errno : EIO));
  if (error == 0) return true;
  discard_incomplete(written_path, mode, former_length);
  report_file_error(path, std::strerror(error), staged);
  return false;
}

}  // namespace korva::results_output
