// The run log "KORVA_log.txt": one stamped line per event, in a folder of
// its own under the user's application-data folder ("AppData"), or in the
// working folder when that cannot be used.  Writing the log never stops an
// analysis.
#pragma once

#include <string>
#include <string_view>

namespace korva {

inline constexpr const char* kLogFileName = "KORVA_log.txt";

// Chooses and creates the log folder (AppData/Quarvo/KORVA/), reporting on
// the console; falls back to the working folder.
void set_log_folder();

// Appends one event line; with `new_log` the log is started again (banner
// and "Log file created: " line) and the message is not used.
void add_to_log(std::string_view message, bool new_log = false);
void append_to_log(std::string_view message);

// Creates one folder with the console reports of set_log_folder; returns 0
// or the file system's error code.
int make_folder(std::string_view path);

// Folder of the log: empty (working folder) or ending with the separator.
const std::string& log_folder();
std::string log_file_path();

// Folder creation as the log sees it: returns 0 or an errno value.  Tests
// replace it (nullptr restores mkdir).
using MakeDirectoryFunction = int (*)(const char* path);
void set_make_directory(MakeDirectoryFunction make_directory);

// Back to the state of a freshly loaded library (log in the working folder).
void reset_run_log();

}  // namespace korva
