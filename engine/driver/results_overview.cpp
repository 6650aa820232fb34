#include "engine/driver/results_files.h"
#include "engine/driver/results_output.h"
#include "engine/foundation/messages.h"

namespace korva {

namespace {

// Path of the latest overview file that could not be written (empty when
// the latest one was written).
std::string failed_overview_path;

}  // namespace

namespace results_output {

bool overview_failed(std::string_view path) {
  return !failed_overview_path.empty() && failed_overview_path == path;
}

}  // namespace results_output

bool write_results_overview(const ResultsContext& context) {
  const std::string path = results_overview_path(context);
  std::string text;
  text.reserve(2048 + 96 * static_cast<std::size_t>(context.nseeds > 0 ? context.nseeds : 0));
  append_banner(text);
  results_output::report_progress("Writing main results to file...");
  append_main_results_lines(text, main_results_input(context));
  const bool written = results_output::write_file(path, text, results_output::WriteMode::replace);
  failed_overview_path = written ? std::string() : path;
  return written;
}

}  // namespace korva
