// The console program KORVA: registers the process arguments, runs the main
// routine and ends the process, here and nowhere else, with the status of
// the run or of the stop raised inside it, once its output is known to be
// written.
#include <cstdio>
#include <exception>
#include <new>

#include "cli/process_arguments.h"
#include "console/cli_main.h"
#include "console/program_exit.h"
#include "engine/foundation/process_exit.h"

int main(int argc, char** argv) {
  korva::cli::register_process_arguments(argc, argv);
  try {
    korva::console::cli_main();
  } catch (const korva::EngineStop& stop) {
    korva::finish_stop(stop);
    korva::end_process(korva::console::checked_exit_status(stop.status()));
  } catch (const std::bad_alloc&) {
    std::fputs(" ERROR: Not enough memory to go on. KORVA is shutting down.\n", stdout);
    korva::end_process(korva::console::checked_exit_status(korva::kFatalExitStatus));
  } catch (const std::exception& e) {
    std::fprintf(stdout, " ERROR: %s. KORVA is shutting down.\n", e.what());
    korva::end_process(korva::console::checked_exit_status(korva::kFatalExitStatus));
  } catch (...) {
    std::fputs(" ERROR: An unexpected failure. KORVA is shutting down.\n", stdout);
    korva::end_process(korva::console::checked_exit_status(korva::kFatalExitStatus));
  }
  korva::end_process(korva::console::checked_exit_status(0));
}
