/*
 * Announces the summary, builds it as one string and writes it to a stream that the caller keeps
 * open.
 */
#include "engine/driver/main_results_screen.h"

#include <string>

#include "engine/foundation/message_buffer.h"

namespace korva {

void write_main_results(std::FILE* out, const MainResultsInput& input) {
  const std::string word = out == stdout ? "screen" : "file";
  report_message("Writing main results to " + word + "...");
  // A null stream still gets its progress line, worded "file", but no summary.
  if (out == nullptr) return;
  const std::string lines = main_results_lines(input);
  std::fwrite(lines.data(), 1, lines.size(), out);
  std::fflush(out);
}

void write_main_results_screen(const MainResultsInput& input) { write_main_results(stdout, input); }

}  // namespace korva
