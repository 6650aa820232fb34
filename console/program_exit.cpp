/*
 * Ends a run in two stages. The fatal_exit overloads print a closing block, flush it and raise the
 * engine stop; those with a code meet in exit_with_code. checked_exit_status comes afterwards,
 * with the final status in hand, and turns lost output into a failure. It flushes std::cout and
 * std::cerr, so any other stream given as out depends on the flush made before the stop.
 */
#include "console/program_exit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <unistd.h>

#include "console/console_output.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/process_exit.h"

namespace korva::console {
namespace {

constexpr std::string_view kShuttingDown = "KORVA is shutting down...";
constexpr int kCodeColumns = 3;

[[noreturn]] void exit_with_code(std::int32_t code, std::optional<std::string_view> message,
                                 std::ostream& out) {
  put_empty(out);
  put_empty(out);
  const std::string field = format_integer(code, kCodeColumns);
  // Drops the leading blanks, so "  2" is shown as "2". For an all-blank field the start is
  // field.size(), which gives an empty view, whereas substr would throw on npos.
  const std::string_view shown =
      std::string_view(field).substr(field.find_first_not_of(' ') == std::string::npos
                                         ? field.size()
                                         : field.find_first_not_of(' '));
  put_free(out, FreeLine().text("Exit code: ").text(shown));
  if (message) put_free(out, trim_trailing(*message));
  put_empty(out);
  put_free(out, kShuttingDown);
  out.flush();
  engine_exit(code);
}

// True when `stream` holds all that was written to it; `error` receives
// the reason.  A failure met by an earlier flush has lost its reason, so a
// line feed (which ends a cut last line at best) asks the stream again.
bool stream_written(std::FILE* stream, int& error) {
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  error = flushed ? 0 : errno;
  if (flushed && std::ferror(stream) == 0) return true;
  // If a full disk was met earlier, fflush may have nothing left to write and return 0 while
  // ferror is still set; this write then fails too and supplies the reason. If it succeeds, error
  // stays 0 and the report names no reason.
  if (error == 0 && ::write(::fileno(stream), "\n", 1) < 0) error = errno;
  return false;
}

void report_unwritten(const char* name, int error) {
  std::string line = "KORVA: error: " + std::string(name) + " could not be written";
  if (error != 0) line += std::string(" (") + std::strerror(error) + ")";
  line += "; the run has failed.\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

int checked_exit_status(int status) {
  // The C++ streams go first, since their flush may pass characters on to the stdio buffers that
  // stream_written empties next.
  std::cout.flush();
  std::cerr.flush();
  int out_error = 0, err_error = 0;
  // stream_written stands first in the condition so that it runs even when the C++ stream is
  // already bad; otherwise the flush and the reason would be skipped.
  const bool out_ok = stream_written(stdout, out_error) && !std::cout.bad();
  const bool err_ok = stream_written(stderr, err_error) && !std::cerr.bad();
  if (!out_ok) report_unwritten("standard output", out_error);
  if (!err_ok) report_unwritten("standard error", err_error);
  return out_ok && err_ok ? status : (status == 0 ? 1 : status);
}

void fatal_exit(std::ostream& out) {
  put_empty(out);
  put_free(out, kShuttingDown);
  out.flush();
  engine_exit(kStopWithoutCodeStatus);
}

void fatal_exit(std::int32_t code, std::ostream& out) { exit_with_code(code, std::nullopt, out); }

void fatal_exit(std::int32_t code, std::string_view message, std::ostream& out) {
  exit_with_code(code, message, out);
}

void fatal_exit(const exit_reason& reason, std::ostream& out) {
  exit_with_code(reason.code, reason.message, out);
}

}  // namespace korva::console
