/*
 * Builds the banner and summary in memory and writes them as a fresh overview file.
 */
#include "engine/driver/results_files.h"
#include "engine/driver/results_output.h"
#include "engine/foundation/messages.h"

namespace korva {

bool write_results_overview(const ResultsContext& context) {
  const std::string path = results_overview_path(context);
  std::string text;
  text.reserve(2048 + 96 * static_cast<std::size_t>(context.nseeds > 0 ? context.nseeds : 0));
  append_banner(text);
  results_output::report_progress("Writing main results to file...");
  append_main_results_lines(text, main_results_input(context));
  // Replace mode starts the file anew; the input-data echo is appended afterwards and needs it to
  // exist.
  return write_results_file(context, path, text, results_output::WriteMode::replace);
}

}  // namespace korva
