/*
 * Checks the closing block that fatal_exit writes before it stops the program, and the status it
 * stops with. The overloads take a reason, a code with or without a message, or just the stream,
 * and the text shrinks accordingly. Most tests pass a stream through run_console, and the last one
 * leaves it out to see the text on standard output.
 */
#include "console/program_exit.h"

#include <gtest/gtest.h>

#include "tests/console/console_test_support.h"
#include "tests/support/engine_stop.h"

namespace korva::console {
namespace {

using console_test::ConsoleRun;
using console_test::run_console;
using console_test::text_of;

TEST(FatalExit, WithAReasonWritesTheClosingBlockAndStopsWithItsCode) {
  struct Case {
    exit_reason reason;
    std::string code_line;
  };
  for (const Case& c : {Case{path_not_found, " Exit code: 3"}, Case{file_not_found, " Exit code: 2"}}) {
    const ConsoleRun run = run_console([&](auto&, auto& out) { fatal_exit(c.reason, out); });
    EXPECT_EQ(run.stop, c.reason.code);
    EXPECT_EQ(run.out, text_of({" ", " ", c.code_line, " " + std::string(c.reason.message), " ",
                                " KORVA is shutting down..."}));
  }
  EXPECT_EQ(path_not_found.message, "The system cannot find the path specified.");
  EXPECT_EQ(file_not_found.message, "The system cannot find the file specified.");
}

TEST(FatalExit, ACodeWithoutMessageAndCodesBeyondThreeColumns) {
  struct Case {
    int code;
    std::string code_line;
  };
  // The code is printed in a field of three characters. 999 and -99 just fit, while 1000 and -100
  // need four and appear as stars. Only the text is affected: the program still stops with the
  // full code. Without a message its line is left out, not printed blank.
  for (const Case& c : {Case{7, " Exit code: 7"}, Case{-99, " Exit code: -99"},
                        Case{999, " Exit code: 999"}, Case{1000, " Exit code: ***"},
                        Case{-100, " Exit code: ***"}}) {
    const ConsoleRun run = run_console([&](auto&, auto& out) { fatal_exit(c.code, out); });
    EXPECT_EQ(run.stop, c.code);
    EXPECT_EQ(run.out, text_of({" ", " ", c.code_line, " ", " KORVA is shutting down..."}));
  }
}

TEST(FatalExit, AMessageLosesItsTrailingBlanks) {
  const ConsoleRun run = run_console([](auto&, auto& out) { fatal_exit(4, "Gone.   ", out); });
  EXPECT_EQ(run.out, text_of({" ", " ", " Exit code: 4", " Gone.", " ", " KORVA is shutting down..."}));
}

TEST(FatalExit, WithoutACodeStopsWithStatusOne) {
  const ConsoleRun run = run_console([](auto&, auto& out) { fatal_exit(out); });
  EXPECT_EQ(run.stop, 1);
  EXPECT_EQ(run.out, text_of({" ", " KORVA is shutting down..."}));
}

TEST(FatalExit, WritesToStandardOutputByDefault) {
  // No stream is passed, so run_console could not collect the text. capture_stop returns both the
  // status and what was written to the console.
  const testing_support::StopOutcome outcome =
      testing_support::capture_stop([] { fatal_exit(path_not_found); });
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.console, text_of({" ", " ", " Exit code: 3",
                                      " The system cannot find the path specified.", " ",
                                      " KORVA is shutting down..."}));
}

}  // namespace
}  // namespace korva::console
