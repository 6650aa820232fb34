// The command line the process was started with.  C++ offers no global
// accessor, so the console's main registers argc and argv once; the parser
// reads them from here.
#pragma once

#include <optional>
#include <string>

namespace korva::cli {

// Keeps a copy of the process's arguments (argv[0] the program as started).
// Called once by an entry point; a later call replaces the copy.
void register_process_arguments(int argc, const char* const* argv);

// Number of arguments after the program itself; 0 when none were registered.
int process_argument_count();

// Argument `index` (0 = the program as started), whole; absent when nothing
// was registered or the index is outside 0 .. count.
std::optional<std::string> process_argument(int index);

// Test-only: forgets the registered arguments.
void reset_process_arguments_for_testing();

}  // namespace korva::cli
