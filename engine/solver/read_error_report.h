// The engine's fatal report of a problem with one of its own data files
// (the coefficient tables of the Fourier load model): console lines, run-log
// lines, then the end of the process.
#pragma once

#include <string_view>

namespace korva {

// Open status of a data file as the reader hands it over.
inline constexpr int kOpenSucceeded = 0;
inline constexpr int kOpenFileNotFound = 29;

// Name of the I/O library whose status numbers the other failures carry
// (they are the C library's errno values).
inline constexpr std::string_view kIoLibraryName = "libc";

// Returns when `open_status` is kOpenSucceeded; otherwise reports the failed
// open of `file_name` (trailing blanks ignored) and ends the process with
// status 1.
void report_read_error(std::string_view file_name, int open_status);

// A data file that opened but whose content cannot be used (too few numbers,
// a value that is no number, no table for the requested class): the empty
// line, `message`, the shutting-down line, each on the console and the
// message lines in the run log, then the end of the process with status 1.
[[noreturn]] void report_data_file_error(std::string_view message);

}  // namespace korva
