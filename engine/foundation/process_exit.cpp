/*
 * Raises a stop as an exception, then lets the entry point report it and end the process in two
 * separate steps.
 */
#include "engine/foundation/process_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/foundation/messages.h"
#include "engine/foundation/run_log.h"

namespace korva {

void engine_exit(int status) { throw EngineStop(status, {}, {}); }

void finish_stop(const EngineStop& stop) {
  if (!stop.console_error().empty()) print_error(stop.console_error());
  if (!stop.log_line().empty()) add_to_log(stop.log_line());
  std::cout.flush();
  std::fflush(nullptr);
}

void end_process(int status) {
  std::cout.flush();
  std::fflush(nullptr);
  // std::exit does not unwind the stack, so callers' local objects are not destroyed.
  std::exit(status);
}

}  // namespace korva
