// Test helpers for the interface: the documented example interface, a run
// that captures both standard streams, and a guard that leaves no process
// arguments registered behind a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line_interface.h"
#include "cli/process_arguments.h"
#include "engine/foundation/fixed_text.h"
#include "tests/support/engine_stop.h"

namespace korva::cli::testing {

// Registers `arguments` (argument 0 first) for one test and forgets them after.
class registered_arguments {
 public:
  explicit registered_arguments(std::vector<std::string> arguments) : texts_(std::move(arguments)) {
    std::vector<const char*> pointers;
    for (const std::string& text : texts_) pointers.push_back(text.c_str());
    register_process_arguments(static_cast<int>(pointers.size()), pointers.data());
  }
  ~registered_arguments() { reset_process_arguments_for_testing(); }
  registered_arguments(const registered_arguments&) = delete;
  registered_arguments& operator=(const registered_arguments&) = delete;

 private:
  std::vector<std::string> texts_;
};

// What a run printed on the two standard streams, and the stop it raised.
struct captured_run {
  std::optional<int> stop_status;  // empty: no stop raised
  std::string out;                 // standard output
  std::string err;                 // standard error
};

inline captured_run capture_streams(const std::function<void()>& body) {
  captured_run run;
  ::testing::internal::CaptureStderr();
  const testing_support::StopOutcome outcome = testing_support::capture_stop(body);
  run.err = ::testing::internal::GetCapturedStderr();
  run.stop_status = outcome.status;
  run.out = outcome.console;
  return run;
}

// The lines of `text`, split at line feeds (a text without one is one line).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// The documented example: program prog, version 1.0, two examples of one
// length, an epilog, the main command with a required "--input"/"-i" and an
// optional "--level"/"-l" (default 1, choices 1,2,3), and the sub-command
// "run" without options.  Not parsed.
inline void declare_example(command_line_interface& cli) {
  cli.init_interface({.program_name = "prog",
                      .version = "1.0",
                      .description = "Converts data files.",
                      .examples = std::vector<std::string>{"prog -i a.txt", padded("prog run", 13)},
                      .epilog = "See the manual for details."});
  cli.add_option({.switch_text = "--input", .abbreviation = "-i", .help = "Input file",
                  .required = true});
  cli.add_option({.switch_text = "--level", .abbreviation = "-l", .help = "Detail level",
                  .default_value = "1", .choices = "1,2,3"});
  cli.add_group({.description = "Runs the job", .group = "run"});
}

// The example after a parse of "-i a.txt", which adds the built-in options.
inline void declare_parsed_example(command_line_interface& cli) {
  declare_example(cli);
  std::int32_t error = -99;
  cli.parse_command_line({}, "-i a.txt", &error);
  ASSERT_EQ(error, 0);
}

// `a` followed by `b`.
inline std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Lines 6 to 24 of the main command's help of the documented example.
inline const std::vector<std::string> kExampleOptionLines = {
    "Required switches:",
    "   --input value, -i value",
    "    Input file",
    "",
    "Optional switches:",
    "   --level value, -l value, value in: `1,2,3`",
    "    default value 1",
    "    Detail level",
    "   --help, -h",
    "    Print this help message",
    "   --version, -v",
    "    Print version",
    "",
    "Commands:",
    "  run",
    "          Runs the job",
    "",
    "For more detailed commands help try:",
    "  prog run -h,--help",
};


}  // namespace korva::cli::testing
