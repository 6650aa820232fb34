// The engine's one stop.  Below the entry points nothing ends the process:
// a fatal error raises `EngineStop`, which unwinds to the entry point (an
// exported entry or the console's main), where `finish_stop` prints and logs
// what the stop carries and `end_process` ends the process with its status.
// Refusals deep in the engine can thus be tested without a child process.
#pragma once

#include <string>

namespace korva {

// Exit status of an engine stop caused by an error.
inline constexpr int kFatalExitStatus = 1;

// The raised stop.  Lines printed before the raise stay printed; the stop
// carries only what is still to be shown: an error text for the console
// (" *** Error: text ***"), a run-log line, both optional (empty = none).
class EngineStop {
 public:
  EngineStop(int status, std::string console_error, std::string log_line)
      : status_(status),
        console_error_(std::move(console_error)),
        log_line_(std::move(log_line)) {}

  int status() const { return status_; }
  const std::string& console_error() const { return console_error_; }
  const std::string& log_line() const { return log_line_; }

 private:
  int status_;
  std::string console_error_;
  std::string log_line_;
};

// Stops the run with `status` after the lines already printed: raises an
// `EngineStop` that carries nothing more to print.
[[noreturn]] void engine_exit(int status);

// At an entry point: shows the stop's console error line, writes its log
// line (in that order) and flushes the streams.
void finish_stop(const EngineStop& stop);

// At an entry point only: flushes every stream and ends the process.
[[noreturn]] void end_process(int status);

}  // namespace korva
