// The message buffer and where a progress line goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/foundation/clock.h"
#include "engine/foundation/message_buffer.h"
#include "engine/foundation/run_log.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;

LocalTime march_sixth() { return {2026, 3, 6, 9, 5, 7, 45}; }
// The long stamp of the fixed time above, with 45 milliseconds padded to 045.
const std::string kStamp = "06.03.2026, 09:05:07,045";

class MessageBuffer : public testing::Test {
 protected:
  void SetUp() override {
    reset_run_log();
    set_clock(march_sixth);
  }
  void TearDown() override {
    // The message and the clock outlive the fixture, so both are reset for the next test.
    set_message("");
    set_clock(nullptr);
  }
  TemporaryWorkingFolder work_;
};

TEST_F(MessageBuffer, HoldsTextWithoutTrailingBlanksCutAt4096) {
  set_message("  Seed 3 finished   ");
  EXPECT_EQ(message_text(), "  Seed 3 finished");
  set_message("ab");
  // The shorter text replaces the longer one completely; nothing of the old text remains behind
  // it.
  EXPECT_EQ(message_text(), "ab");
  set_message(std::string(4000, 'x') + std::string(200, 'y'));
  // 4200 characters are cut to 4096, which keeps all 4000 x and the first 96 y.
  EXPECT_EQ(message_text(), std::string(4000, 'x') + std::string(96, 'y'));
  set_message("      ");
  EXPECT_EQ(message_text(), "");
}

TEST_F(MessageBuffer, ItsOwnTextCanBeSetAgain) {
  set_message("Results written");
  // The new text comes from the buffer's current one: index 8 of "Results written" is where
  // "written" starts.
  set_message(message_text().substr(8));
  EXPECT_EQ(message_text(), "written");
}

struct TargetCase {
  MessageTarget target;
  std::string console;
  std::string log;
};

TEST_F(MessageBuffer, ReportGoesToConsoleAndLogByTarget) {
  // The console shows a line with one blank, then a blank and the text, whose own leading blank is
  // kept. The log puts the stamp and " - " in front.
  const TargetCase cases[] = {
      {MessageTarget::console_and_log, " \n  Analysis started\n", kStamp + " -  Analysis started\n"},
      {MessageTarget::log_only, "", kStamp + " -  Analysis started\n"},
      {MessageTarget::console_only, " \n  Analysis started\n", ""},
  };
  for (const auto& c : cases) {
    // The whole file is compared, so a line from the previous case would spoil the match. For
    // console_only the log must stay empty or absent.
    std::filesystem::remove("KORVA_log.txt");
    CaptureStdout();
    report_message(" Analysis started   ", c.target);
    EXPECT_EQ(GetCapturedStdout(), c.console);
    EXPECT_EQ(read_file("KORVA_log.txt"), c.log);
  }
}

TEST_F(MessageBuffer, ReportWithoutTextUsesTheBuffer) {
  set_message("Seed loop done");
  CaptureStdout();
  report_message();
  EXPECT_EQ(GetCapturedStdout(), " \n Seed loop done\n");
  EXPECT_EQ(read_file("KORVA_log.txt"), kStamp + " - Seed loop done\n");
}

}  // namespace
}  // namespace korva
