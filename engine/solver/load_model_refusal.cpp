/*
 * Reports refused load input on the console and in the log first, because nothing runs after
 * engine_exit.
 */
#include "engine/solver/load_model_refusal.h"

#include <string>

#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/run_log.h"

namespace korva {

void refuse_load_model_input(std::string_view text) {
  print_error(text);
  add_to_log("Error: " + std::string(text));
  engine_exit(kFatalExitStatus);
}

}  // namespace korva
