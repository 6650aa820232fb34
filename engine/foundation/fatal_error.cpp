#include "engine/foundation/fatal_error.h"

#include <string>

#include "engine/foundation/process_exit.h"

namespace korva {

void stop_with_error(std::string_view text) {
  std::string line(text);  // `text` may live in a buffer the log reuses
  std::string log_line = "Error: " + line;
  throw EngineStop(kFatalExitStatus, std::move(line), std::move(log_line));
}

}  // namespace korva
