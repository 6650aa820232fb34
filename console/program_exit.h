// The console program's one way of ending itself when it cannot go on: a
// short closing block on the console, then the engine stop with the exit
// status, which the program's entry turns into the end of the process.
#pragma once

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string_view>

namespace korva::console {

// An exit status with the system's line for it.
struct exit_reason {
  std::int32_t code;
  std::string_view message;  // 42 characters
};

inline constexpr exit_reason file_not_found{2, "The system cannot find the file specified."};
inline constexpr exit_reason path_not_found{3, "The system cannot find the path specified."};

// Exit status of a stop without a code (a declined re-read, an unusable
// input signal).
inline constexpr int kStopWithoutCodeStatus = 1;

// Writes an empty line and "KORVA is shutting down..." to `out`, then raises
// the engine stop with status 1.
[[noreturn]] void fatal_exit(std::ostream& out = std::cout);

// Writes two empty lines, "Exit code: " with `code` (three asterisks when it
// does not fit three columns), `message` without its trailing blanks when
// given, an empty line and "KORVA is shutting down..."; then raises the
// engine stop with status `code`.
[[noreturn]] void fatal_exit(std::int32_t code, std::ostream& out = std::cout);
[[noreturn]] void fatal_exit(std::int32_t code, std::string_view message,
                             std::ostream& out = std::cout);
[[noreturn]] void fatal_exit(const exit_reason& reason, std::ostream& out = std::cout);

// The exit status `status` once standard output and standard error are
// flushed: when either could not be written the run has failed, so a 0
// becomes 1 (another status stays), and standard error gets one line that
// names the stream and the reason, as far as it can still be written.
int checked_exit_status(int status);

}  // namespace korva::console
