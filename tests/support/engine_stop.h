// Tests of refusals below the entry points: the statement must raise the
// engine stop; its lines are then shown and logged as an entry point would,
// and the console text (standard output) is returned for matching.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/foundation/process_exit.h"

namespace korva::testing_support {

struct StopOutcome {
  std::optional<int> status;  // empty: no stop was raised
  std::string console;        // standard output while running and reporting
};

// Runs `body`; catches the engine stop and finishes it as an entry does.
template <class Body>
StopOutcome capture_stop(Body&& body) {
  StopOutcome outcome;
  ::testing::internal::CaptureStdout();
  try {
    std::forward<Body>(body)();
  } catch (const EngineStop& stop) {
    finish_stop(stop);
    outcome.status = stop.status();
  }
  outcome.console = ::testing::internal::GetCapturedStdout();
  return outcome;
}

}  // namespace korva::testing_support

// Expects `statement` to raise the engine stop with status 1 and the console
// text (everything printed up to and including the stop) to match `regex`.
#define KORVA_EXPECT_STOP(statement, regex)                                        \
  do {                                                                             \
    const ::korva::testing_support::StopOutcome korva_stop_ =                      \
        ::korva::testing_support::capture_stop([&] { statement; });                \
    EXPECT_EQ(korva_stop_.status, std::optional<int>(1)) << korva_stop_.console;   \
    EXPECT_THAT(korva_stop_.console, ::testing::ContainsRegex(regex));             \
  } while (false)
