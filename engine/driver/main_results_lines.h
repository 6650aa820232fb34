// The lines of the main-results summary, shared by the console summary and
// the results overview file so that both show byte-for-byte the same text.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace korva {

// What the summary shows; row 1 (displacement) of the statistics and of
// the three extreme matrices is printed.
struct MainResultsInput {
  std::int32_t nseeds = 0;
  std::int32_t nr_of_timesteps = 0;                       // NrOfTimesteps
  std::span<const double> seed_statistics;                // 2 x 6, column-major
  std::span<const double> seed_maxima;                    // 10 x nseeds
  std::span<const double> seed_minima;                    // 10 x nseeds
  std::span<const double> seed_abs_maxima;                // 10 x nseeds
  std::span<const std::int32_t> steps_without_convergence;  // nseeds
};

// Appends the summary from "Number of seeds:" to " Currently not
// implemented.", every line ended by '\n' (the progress line "Writing main
// results to ..." is not part of it).  A statistics value missing from a
// short span is written as zero; seed rows stop at the last seed whose
// extremes and counter are all present.
void append_main_results_lines(std::string& out, const MainResultsInput& input);
std::string main_results_lines(const MainResultsInput& input);

}  // namespace korva
