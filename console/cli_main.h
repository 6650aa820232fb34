// The console program's main routine: finds the installation folder, declares
// the command line (one sub-command, four options), parses it and then runs
// the example case, prints the version with a hint, or runs the case the
// options name.
#pragma once

#include <string>
#include <vector>

#include "console/run_case.h"

namespace korva::console {

// Name of the environment variable that holds the installation folder.
inline constexpr std::string_view kInstallationVariable = "KORVA_V_2_0_0";

// The 25 help examples, each blank-padded to 104 characters.
std::vector<std::string> help_examples();

// Runs the program once.  Returns after a run, the version hint, or a
// parser error (then it raises the engine stop with status 1); help and
// version requests and the fatal conditions raise the engine stop inside.
// `engine` is the engine entry the run calls (tests record it).
void cli_main(EngineEntry engine = default_engine_entry());

}  // namespace korva::console
