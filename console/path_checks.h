// Checks that an input file exists before it is opened; when it does not,
// tells a missing folder (exit status 3) from a missing file in an existing
// folder (exit status 2).  A path that exists but is no regular file, or
// cannot be looked at, is refused with its reason (status 1, input_file.h).  The folder test looks at the folder without
// entering it, so the working folder of the process never changes.
#pragma once

#include <cstddef>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

namespace korva::console {

// Returns when `path` (trailing blanks ignored) names an existing regular
// file (with `verbose` after the line "'path' exists. Will try to open the
// file."); when it does not exist, prints the split path, the working folder
// and the not-found lines with the hint on the case file, and stops with
// status 2 or 3; any other cause stops with its own line and status 1.
void check_case_file_path(std::string_view path, bool verbose = false,
                          std::ostream& out = std::cout);

// The same for a wave or load time-series file, silent when it exists and
// without the case-file hint.
void check_series_file_path(std::string_view path, bool verbose = false,
                            std::ostream& out = std::cout);

// Folder and file part of a path: the folder is everything up to and
// including the last backslash or, when there is none, the last forward
// slash; the file is the rest.
struct SplitPath {
  std::string folder;
  std::string file;
};

// Splits the trimmed `path` (see SplitPath) and prints an empty line and the
// "Specified input directory/filename" lines (with `verbose` also where the
// separator was found).
SplitPath split_input_path(std::string_view path, bool verbose = false,
                           std::ostream& out = std::cout);

// Whether the process could enter `folder` (trailing blanks ignored): a
// directory it may search.  An empty folder means the working folder and
// passes with a notice.  Prints an empty line and the working folder first.
bool change_working_directory(std::string_view folder, bool verbose = false,
                              std::ostream& out = std::cout);

// The not-found report of the case-file check for `path`, without the
// existence test: always stops with status 2 or 3.
[[noreturn]] void report_missing_input_path(std::string_view path, bool verbose = false,
                                            std::ostream& out = std::cout);
// The same for a series file, without the case-file hint.
[[noreturn]] void report_missing_series_path(std::string_view path, std::ostream& out = std::cout);

// Position (1-based) of the last backslash in the trimmed `text`, else of its
// last forward slash, 0 when it has neither; `separator` receives the one
// found.  True when one was found.
bool find_last_separator(std::string_view text, std::size_t& position, char* separator = nullptr,
                         bool verbose = false, std::ostream& out = std::cout);

}  // namespace korva::console
