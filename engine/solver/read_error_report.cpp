#include "engine/solver/read_error_report.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/message_buffer.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/run_log.h"

namespace korva {
namespace {

// Every report first asks for the working folder; a folder that cannot be
// named stops the run.
void check_working_folder() {
  std::array<char, kTextLength> folder;
  if (getcwd(folder.data(), folder.size()) == nullptr) {
    print_free(FreeLine().text("getcwd: error"));
    engine_exit(kFatalExitStatus);
  }
}

void print_message_buffer() { print_free(FreeLine().text(message_text())); }

void log_message_buffer() { add_to_log(message_text()); }

void announce_shutdown() {
  set_message("KORVA is shutting down...");
  print_message_buffer();
  log_message_buffer();
}

// The second open of the failed file: when it fails again the I/O library's
// own fatal report follows (on standard error); either way the process ends
// with status 1, since the analysis did not get its data.
[[noreturn]] void reopen_and_end(const std::string& file_name) {
  std::fflush(stdout);  // the report's lines come first
  std::FILE* file = std::fopen(file_name.c_str(), "r");
  if (file == nullptr) {
    const int error = errno;
    std::fprintf(stderr, "%.*s: severe (%d): %s, file %s\n",
                 static_cast<int>(kIoLibraryName.size()), kIoLibraryName.data(),
                 error, std::strerror(error), file_name.c_str());
  } else {
    std::fclose(file);
  }
  engine_exit(kFatalExitStatus);
}

}  // namespace

void report_read_error(std::string_view file_name, int open_status) {
  check_working_folder();
  if (open_status == kOpenSucceeded) return;

  const std::string name(trim_trailing(file_name));
  if (open_status == kOpenFileNotFound) {
    print_free(FreeLine());
    set_message("ERROR: File \"" + name +
                "\" is not found. Please contact Quarvo in order to recover the file.");
    print_message_buffer();
    log_message_buffer();
  } else {
    std::string text = "ERROR: Error while trying to read file \"" + name + "\". ";
    text += kIoLibraryName;
    text += " error message: ";
    append_integer(text, open_status, 5);
    set_message(text);
    log_message_buffer();
    print_message_buffer();
  }
  announce_shutdown();
  reopen_and_end(name);
}

void report_data_file_error(std::string_view message) {
  print_free(FreeLine());
  set_message(message);
  print_message_buffer();
  log_message_buffer();
  announce_shutdown();
  engine_exit(kFatalExitStatus);
}

}  // namespace korva
