#include "cli/process_arguments.h"

#include <vector>

namespace korva::cli {
namespace {

// Process state: the command line registered by the entry point.  It lives
// as long as the process because the parser may read it at any time after
// start-up (argument 0 at initialisation, the rest at the parse).
struct registered_command_line {
  bool registered = false;
  std::vector<std::string> arguments;  // argv[0] .. argv[argc-1]
};

registered_command_line& command_line() {
  static registered_command_line state;
  return state;
}

}  // namespace

void register_process_arguments(int argc, const char* const* argv) {
  registered_command_line& state = command_line();
  state.arguments.clear();
  for (int i = 0; i < argc && argv != nullptr; ++i) {
    state.arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  }
  state.registered = !state.arguments.empty();
}

int process_argument_count() {
  const registered_command_line& state = command_line();
  if (!state.registered) return 0;
  return static_cast<int>(state.arguments.size()) - 1;
}

std::optional<std::string> process_argument(int index) {
  const registered_command_line& state = command_line();
  if (!state.registered || index < 0 || index > process_argument_count()) return std::nullopt;
  return state.arguments[static_cast<std::size_t>(index)];
}

void reset_process_arguments_for_testing() { command_line() = registered_command_line{}; }

}  // namespace korva::cli
