/*
 * Derives the file paths of a results set, maps them to staged paths when a staging prefix is
 * given, and runs the writers in the order the results mode asks for. The writers pass final paths
 * around; the change to a staged path happens only at the moment of writing, so error lines can
 * name the final file.
 */
#include "engine/driver/results_files.h"

#include "engine/foundation/number_forms.h"
#include "engine/foundation/results_names.h"

namespace korva {

namespace {

std::string results_path(const ResultsContext& context, std::string_view suffix) {
  std::string path;
  path.reserve(context.results_folder.size() + context.job_name.size() + suffix.size() + 16);
  path += context.results_folder;
  path += context.job_name;
  path += suffix;
  return path;
}

// The path a writer opens for the file whose final path is `path`.
std::string staged_path(const ResultsContext& context, const std::string& path) {
  if (context.staging_prefix.empty()) return path;
  std::string staged(context.staging_prefix);
  // Swaps the folder and job name for the staging prefix by cutting off their combined length, so
  // the path must begin with exactly those two. With folder "out/" and job "A", five characters go
  // and "_ResultsOverview.txt" remains. A path shorter than that makes substr throw.
  staged += std::string_view(path).substr(context.results_folder.size() + context.job_name.size());
  return staged;
}

}  // namespace

std::string results_overview_path(const ResultsContext& context) {
  return results_path(context, kOverviewSuffix);
}

std::string wave_current_data_path(const ResultsContext& context) {
  return results_path(context, kWaveCurrentSuffix);
}

std::string seed_results_path(const ResultsContext& context, std::int32_t seed) {
  return results_path(context, seed_results_suffix(seed));
}

bool write_results_file(const ResultsContext& context, const std::string& path, std::string_view text,
                        results_output::WriteMode mode) {
  return results_output::write_file(path, staged_path(context, path), text, mode);
}

bool report_incomplete_results(const ResultsContext& context, const std::string& path) {
  return results_output::report_incomplete_data(path, !context.staging_prefix.empty());
}

// The spans are copied as views, not their elements, so the result is valid only while the
// context's underlying data lives.
MainResultsInput main_results_input(const ResultsContext& context) {
  MainResultsInput input;
  input.nseeds = context.nseeds;
  input.nr_of_timesteps = context.nr_of_timesteps;
  input.seed_statistics = context.seed_statistics;
  input.seed_maxima = context.seed_maxima;
  input.seed_minima = context.seed_minima;
  input.seed_abs_maxima = context.seed_abs_maxima;
  input.steps_without_convergence = context.steps_without_convergence;
  return input;
}

bool writes_results_files(std::int32_t results_mode) {
  return results_mode == RESULTS_DETAILED || results_mode == RESULTS_OVERVIEW;
}

bool write_results_files(const ResultsContext& context) {
  // A mode without files counts as success, which keeps false reserved for a failed write.
  if (!writes_results_files(context.results_mode)) return true;
  // A set is written whole or not at all: after the first failure (reported
  // already) the rest would only be discarded.
  const bool overview = write_results_overview(context) && write_input_data_echo(context);
  // Covers two exits: a failure returns false, and the overview mode returns true once its file
  // and echo are complete. Only the detailed mode goes on.
  if (!overview || context.results_mode != RESULTS_DETAILED) return overview;
  return write_wave_current_data(context) && write_seed_results(context);
}

}  // namespace korva
