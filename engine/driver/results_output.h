// What the results writers share: progress and error lines, and writing a
// file built in memory in one pass.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korva::results_output {

// A progress line through the message buffer, to the console and the log;
// the console is flushed so that the line shows while the file is written.
void report_progress(std::string_view text);

// One error line naming the file, on the console and in the run log.  With
// `staged` the line adds that the earlier results were kept.
void report_file_error(std::string_view path, std::string_view reason, bool staged = false);

enum class WriteMode {
  replace,          // create, or write an existing file again from its start
  append_existing,  // append to a file that must exist already
};

// Writes `text` to `written_path` in one pass, then flushes it to the disk
// and closes it; false after reporting a failure under the name `path` (the
// file's final path; the two differ when the file is staged).  A file left
// incomplete by a failed write is removed (replace) or cut back to its
// former length (append), so that no truncated results survive.
bool write_file(const std::string& path, const std::string& written_path, std::string_view text,
                WriteMode mode);

// True when `values` holds at least `count` elements (a negative count
// needs none).
template <typename T>
bool holds(std::span<const T> values, long long count) {
  return count <= 0 || values.size() >= static_cast<std::size_t>(count);
}

// Reports the file as not written because its data is incomplete.
bool report_incomplete_data(std::string_view path, bool staged);

}  // namespace korva::results_output
