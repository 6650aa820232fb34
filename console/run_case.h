// The console's run routine: one case file and the command-line options
// turned into exactly one call of the engine.  It reads the case, lets the
// options override conflicting case settings (or stops when a setting needs
// an option that was not given), derives the sample counts, reads the
// series file if any, reconciles the case with it, and calls the engine.
#pragma once

#include <cstdint>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "console/engine_call.h"

namespace korva::console {

// Tstorm / delta_t_plot x seeds above which a run may run out of memory.
inline constexpr double MEMORY_WARNING_LIMIT = 23400000.0;

// Marker of the two reserved case integers that flips a reserved switch.
inline constexpr std::int32_t kReservedSwitchMarker = 999888777;

// What the main program hands to a run.  An absent text was not given; a
// present one may be empty (`-o ""`: the working folder).
struct RunArguments {
  std::string case_file = {};
  std::optional<std::string> results_folder = std::nullopt;
  std::optional<std::string> results_prefix = std::nullopt;
  std::optional<std::string> wave_file = std::nullopt;
  std::optional<std::string> load_file = std::nullopt;
  bool verbose = false;
};

// Number of samples from 0 to `span` at spacing `step`, both ends included,
// and whether the last one is a partial step (the span no whole multiple
// of the step).  Defined for every input: a quotient that is NaN or beyond
// the 32-bit range, and a negative one, give an empty count (0, partial 1).
struct StepCount {
  std::int32_t count = 0;
  std::int32_t partial = 0;
};
StepCount step_count(double span, double step);

// The settings the conflict rules may change.
struct ConflictSettings {
  std::int32_t results_mode = 0;
  std::int32_t hydromodel = 0;
  std::int32_t GenerateRegularWave = 0;
  std::int32_t waves_from_file = 2;
};

// The three conflict rules in their order (results, loads, waves): a
// warning line and the option's setting where they disagree, or the error
// line and the stop (status 3 or 2) where the case needs a missing option.
void warn_option_conflicts(const RunArguments& run, ConflictSettings& settings,
                           std::ostream& out = std::cout);

// Runs the case: reads, reconciles, packs and calls `entry` once.  Stops
// (status 1, 2 or 3) on the failures of the readers and the rules.
void run_case(const RunArguments& run, EngineEntry entry = default_engine_entry(),
              std::istream& in = std::cin, std::ostream& out = std::cout);

}  // namespace korva::console
