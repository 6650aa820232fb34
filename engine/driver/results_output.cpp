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
}

void report_file_error(std::string_view path, std::string_view reason) {
  std::string text = "Results file could not be written: ";
  text += path;
  if (!reason.empty()) {
    text += " (";
    text += reason;
    text += ")";
  }
  set_message(text);
  print_error(message_text());
  std::string logged = "Error: ";
  logged += message_text();
  add_to_log(logged);
}

bool report_incomplete_data(std::string_view path) {
  report_file_error(path, "results data incomplete");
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

}  // namespace

bool write_file(const std::string& path, std::string_view text, WriteMode mode) {
  long former_length = 0;
  errno = 0;
  std::FILE* file = open_for(path, mode, former_length);
  if (file == nullptr) {
    report_file_error(path, errno != 0 ? std::strerror(errno) : "cannot be opened");
    return false;
  }
  errno = 0;
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), file);
  int error = written == text.size() ? 0 : (errno != 0 ? errno : EIO);
  // Buffered data reaches the file only at the close: its failure counts.
  if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0) return true;
  discard_incomplete(path, mode, former_length);
  report_file_error(path, std::strerror(error));
  return false;
}

}  // namespace korva::results_output
