#include "engine/driver/results_files.h"

#include "engine/foundation/number_forms.h"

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

}  // namespace

std::string results_overview_path(const ResultsContext& context) {
  return results_path(context, "_ResultsOverview.txt");
}

std::string wave_current_data_path(const ResultsContext& context) {
  return results_path(context, "_WaveCurrentData.txt");
}

std::string seed_results_path(const ResultsContext& context, std::int32_t seed) {
  std::string path = results_path(context, "_Results_Seed_");
  path += std::to_string(seed);
  path += ".txt";
  return path;
}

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

bool write_results_files(const ResultsContext& context) {
  if (context.results_mode != RESULTS_DETAILED && context.results_mode != RESULTS_OVERVIEW) return true;
  // The echo appends to the overview: after a failed overview (reported
  // already) it has nothing to append to.
  bool written = write_results_overview(context) && write_input_data_echo(context);
  if (context.results_mode != RESULTS_DETAILED) return written;
  written = write_wave_current_data(context) && written;
  written = write_seed_results(context) && written;
  return written;
}

}  // namespace korva
