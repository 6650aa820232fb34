#include "engine/foundation/fatal_error.h"

#include <string>

#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/run_log.h"

namespace korva {

void stop_with_error(std::string_view text) {
  const std::string line(text);  // `text` may live in a buffer the log reuses
  print_error(line);
  add_to_log("Error: " + line);
  engine_exit(kFatalExitStatus);
}

}  // namespace korva
